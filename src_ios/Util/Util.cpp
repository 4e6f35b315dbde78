/*
 * Writes and reads the plain values of a binary save, and turns numbers into prices, random draws
 * and short texts. The save records carry neither name nor type, so a reader has to call the load
 * functions in the order in which the writer called the save functions. Ints and floats share the
 * two four-byte helpers, and a string record starts with an Int. The rounding and text functions
 * depend on their arguments alone, while the random draws all go through Ogre's RangeRandom.
 */
#include "Util/Util.h"
#include "core/callStack.h"
#include <OgreException.h>
#include <OgreMath.h>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>

using namespace ruk;

namespace
{
void writeLittleEndian(Ogre::DataStream& saver, uint32_t bits)
{
    // Shifts pick the bytes by value, so the record is the same on a machine of either byte order:
    // 258 is written as 2, 1, 0, 0.
    unsigned char bytes[4] = {static_cast<unsigned char>(bits), static_cast<unsigned char>(bits >> 8),
                              static_cast<unsigned char>(bits >> 16), static_cast<unsigned char>(bits >> 24)};
    saver.write(bytes, sizeof(bytes));
}

// False when the stream ends before four bytes.
bool readLittleEndian(Ogre::DataStream& loader, uint32_t& bits)
{
    unsigned char bytes[4];
    if (loader.read(bytes, sizeof(bytes)) != sizeof(bytes))
        return false;
    // Each byte is widened to unsigned before its shift; as a plain int, a top byte of 128 or more
    // would be shifted into the sign bit.
    bits = uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
    return true;
}
}

void saveInt(Ogre::DataStream& saver, Int value) { writeLittleEndian(saver, static_cast<uint32_t>(value)); }

void saveBool(Ogre::DataStream& saver, Bool value)
{
    unsigned char byte = value ? 1 : 0;
    saver.write(&byte, 1);
}

Int loadInt(Ogre::DataStream& loader, Int value)
{
    uint32_t bits;
    return readLittleEndian(loader, bits) ? static_cast<Int>(bits) : value;
}

Bool loadBool(Ogre::DataStream& loader, Bool value)
{
    unsigned char byte;
    if (loader.read(&byte, 1) != 1)
        return value;
    return byte != 0;
}

void saveFloat(Ogre::DataStream& saver, Float value)
{
    uint32_t bits;
    // The bits are copied, not converted, so fractions and special values come back exactly as
    // they were saved.
    std::memcpy(&bits, &value, sizeof(bits));
    writeLittleEndian(saver, bits);
}

Float loadFloat(Ogre::DataStream& loader, Float value)
{
    uint32_t bits;
    if (!readLittleEndian(loader, bits))
        return value;
    Float result;
    std::memcpy(&result, &bits, sizeof(result));
    return result;
}

// The sizes are unsigned, so the subtraction is made only when the end lies ahead; otherwise it
// would wrap to a huge count.
size_t bytesLeft(Ogre::DataStream& loader) { return loader.size() > loader.tell() ? loader.size() - loader.tell() : 0; }

void saveString(Ogre::DataStream& saver, const String& str)
{
    RUK_TRY
    saveInt(saver, static_cast<Int>(str.size()));
    if (!str.empty())
        saver.write(str.data(), str.size());
    RUK_CATCH("void saveString( DataStream& saver, const String& str )")
}

String loadString(Ogre::DataStream& loader)
{
    RUK_TRY
    Int length = loadInt(loader);
    // A damaged save must not make us allocate whatever its bytes say.
    size_t remaining = bytesLeft(loader);
    if (length < 0 || static_cast<size_t>(length) > remaining)
        OGRE_EXCEPT(Ogre::Exception::ERR_INVALIDPARAMS,
                    "Damaged string record: length " + std::to_string(length) + " with " +
                        std::to_string(remaining) + " bytes left",
                    "loadString");
    String result(static_cast<size_t>(length), '\0');
    // If the stream delivers fewer bytes than asked for, the string shrinks to what was read.
    if (length > 0)
        result.resize(loader.read(&result[0], static_cast<size_t>(length)));
    return result;
    RUK_CATCH("ruk::UTFString loadString( DataStream& loader )")
}

Int roundPrice(Float price)
{
    RUK_TRY
    // Non-finite or huge prices would make the integer conversions undefined.
    if (!std::isfinite(price))
        return 0;
    // The sign of the price truncated toward zero.
    Int sign = price >= 1.0f ? 1 : (price <= -1.0f ? -1 : 0);
    // Works on the absolute value and puts the sign back at the end: 12.5 gives 2.5, then 3 steps
    // and 15; -12.5 gives -15, and 12.4 gives 2 steps and 10.
    Float quotient = std::fabs(price) / 5.0f;
    Float half_up = quotient + 0.5f;
    // The cap on the steps keeps the final multiplication by 5 within the Int range.
    const Int max_steps = std::numeric_limits<Int>::max() / 5;
    Int steps = half_up >= static_cast<Float>(max_steps) ? max_steps : static_cast<Int>(half_up);
    return sign * steps * 5;
    RUK_CATCH("ruk::Int roundPrice( Float price )")
}

Int roundHalfUp(Float value)
{
    const Float shifted = value + 0.5f;
    // Both range tests are negated so that NaN, which fails every comparison, returns the lowest
    // Int here and never reaches the cast.
    if (!(shifted > static_cast<Float>(std::numeric_limits<Int>::min())))
        return std::numeric_limits<Int>::min();
    if (!(shifted < static_cast<Float>(std::numeric_limits<Int>::max())))
        return std::numeric_limits<Int>::max();
    return static_cast<Int>(shifted);
}

Int randomInt(const Int& min, const Int& max)
{
    // The draw covers min to max - 0.01 inclusive, so truncation never reaches max.
    if (max <= min)
        return min;
    const double high = static_cast<double>(max) - static_cast<double>(0.01f);
    return static_cast<Int>(Ogre::Math::RangeRandom(static_cast<Float>(min), static_cast<Float>(high)));
}

Float randomInRange(const Vector2& range) { return Ogre::Math::RangeRandom(range.x, range.y); }

Int randomWhole(const Vector2& range) { return randomInt(static_cast<Int>(range.x), static_cast<Int>(range.y)); }

UTFString toUTFString(Int value) { return UTFString(std::to_string(value)); }

UTFString convertTimeToStr(Int seconds, Bool show_hours)
{
    RUK_TRY
    Int hours = seconds / 3600;
    Int minutes = (seconds % 3600) / 60;
    Int secs = (seconds % 3600) % 60;
    char buffer[512];
    // Without the hours they are dropped, not carried into the minutes: 3725 seconds give
    // "01:02:05" with show_hours and "02:05" without.
    int written = (show_hours && hours != 0)
                      ? std::snprintf(buffer, sizeof(buffer), "%02d:%02d:%02d", hours, minutes, secs)
                      : std::snprintf(buffer, sizeof(buffer), "%02d:%02d", minutes, secs);
    if (written <= 0)
        return UTFString();
    return UTFString(String(buffer));
    RUK_CATCH("UTFString convertTimeToStr( Int seconds )")
}

namespace
{
String oneDecimal(Float value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof(buffer), "%.1f", static_cast<double>(value));
    return buffer;
}
}

UTFString convertGoalParam(const Int& param, Bool use_floor)
{
    RUK_TRY
    const Int v = param;
    // Negative numbers also leave here, written in full.
    if (v < 1000)
        return toUTFString(v);
    if (v < 100000)
    {
        if (use_floor)
        {
            // Cuts to whole tenths so the text never overstates the number: 1290 gives 12.9, then
            // 12 and "1.2k", where the rounding branch below gives "1.3k". A round 1000 reads
            // "1.0k" here.
            Float hundreds = static_cast<Float>(v) / 100.0f;
            Float thousands = std::floor(hundreds) / 10.0f;
            return UTFString(oneDecimal(thousands) + "k");
        }
        Float thousands = static_cast<Float>(v) / 1000.0f;
        Float fraction = thousands - std::floor(thousands);
        // A fraction below about a tenth is left out, so 1050 reads "1k" and 1100 reads "1.1k".
        // Larger ones are rounded, so 1960 reads "2.0k".
        if (static_cast<double>(fraction) < static_cast<double>(0.099f))
            return UTFString(std::to_string(static_cast<Int>(thousands)) + "k");
        return UTFString(oneDecimal(thousands) + "k");
    }
    // From here on whole division drops the rest: 999999 gives "999k" and 1999999 gives "1m".
    if (v < 1000000)
        return UTFString(std::to_string(v / 1000) + "k");
    if (v < 1000000000)
        return UTFString(std::to_string(v / 1000000) + "m");
    return UTFString("---");
    RUK_CATCH("ruk::UTFString convertGoalParam( const Int& param, Bool use_floor )")
}
