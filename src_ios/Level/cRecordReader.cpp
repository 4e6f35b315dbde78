/*
 * Each reader makes sure the stream still holds the bytes it wants, takes them, and then tests the
 * value where its type has limits. Every failure goes through refuse, which throws, so a caller
 * that gets a value back needs no error check. The reads move one shared stream forward, so the
 * fields have to be asked for in the order they are stored.
 */
#include "Level/cRecordReader.h"
#include "Util/Util.h"
#include <OgreException.h>
#include <cmath>

using namespace ruk;

void cRecordReader::refuse(const char* field, const String& why) const
{
    OGRE_EXCEPT(Ogre::Exception::ERR_INVALIDPARAMS, "Damaged " + m_record + ": " + field + " " + why, "cRecordReader");
}

void cRecordReader::need(const char* field, size_t bytes)
{
    if (bytesLeft(m_loader) < bytes)
        refuse(field, "is cut short");
}

Int cRecordReader::readInt(const char* field)
{
    need(field, 4);
    return loadInt(m_loader);
}

Float cRecordReader::readFloat(const char* field)
{
    need(field, 4);
    return loadFloat(m_loader);
}

Bool cRecordReader::readFlag(const char* field)
{
    need(field, 1);
    // Read as a plain byte so that a value such as 2 can be refused before it becomes a Bool.
    unsigned char byte = 0;
    m_loader.read(&byte, 1);
    if (byte > 1)
        refuse(field, "is " + std::to_string(byte) + ", not 0 or 1");
    return byte == 1;
}

Vector2 cRecordReader::readVector2(const char* field)
{
    need(field, 8);
    // x is read in a statement of its own because C++ does not fix the order in which arguments
    // are evaluated.
    const Float x = loadFloat(m_loader);
    const Vector2 value(x, loadFloat(m_loader));
    if (!std::isfinite(value.x) || !std::isfinite(value.y))
        refuse(field, "is not a pair of numbers");
    return value;
}

Vector2 cRecordReader::readCell(const char* field)
{
    const Vector2 cell = readVector2(field);
    if (std::fabs(cell.x) > MAX_CELL || std::fabs(cell.y) > MAX_CELL)
        refuse(field, "is " + std::to_string(cell.x) + " " + std::to_string(cell.y) + ", off any level's grid");
    return cell;
}

String cRecordReader::readString(const char* field)
{
    // The length is checked against the bytes left before the text is allocated.
    const Int length = readCount(field, 1);
    String text(static_cast<size_t>(length), '\0');
    if (length > 0)
        m_loader.read(&text[0], text.size());
    return text;
}

Int cRecordReader::readCount(const char* field, size_t entry_size)
{
    const Int count = readInt(field);
    // Nothing is allocated for entries the stream cannot hold.
    if (count < 0 || static_cast<size_t>(count) > bytesLeft(m_loader) / entry_size)
        refuse(field, "gives " + std::to_string(count) + " entries with " + std::to_string(bytesLeft(m_loader)) +
                          " bytes left");
    return count;
}

Int cRecordReader::readInRange(const char* field, Int min, Int max)
{
    const Int value = readInt(field);
    if (value < min || value > max)
        refuse(field, "is " + std::to_string(value) + ", not " + std::to_string(min) + " to " + std::to_string(max));
    return value;
}
