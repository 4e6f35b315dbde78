#pragma once
// Reads one record of a binary save that may be damaged: every read checks that the
// stream still holds its bytes, and a failed read or check throws the engine's
// invalid-parameters exception naming the record and the field.
#include "core/rukTypes.h"
#include <OgreDataStream.h>

class cRecordReader
{
public:
    static const ruk::Int MAX_CELL = 1 << 20;

    cRecordReader(Ogre::DataStream& loader, const ruk::String& record) : m_loader(loader), m_record(record) {}

    ruk::Int readInt(const char* field);
    ruk::Float readFloat(const char* field);
    // A Bool byte that must be 0 or 1.
    ruk::Bool readFlag(const char* field);
    // Two finite floats.
    ruk::Vector2 readVector2(const char* field);
    // A grid position: finite coordinates no farther than MAX_CELL from the origin, so that
    // they convert to whole cells safely.
    ruk::Vector2 readCell(const char* field);
    ruk::String readString(const char* field);
    // A count of entries of entry_size bytes each, that the stream can still hold.
    ruk::Int readCount(const char* field, size_t entry_size);
    // An int32 from min to max.
    ruk::Int readInRange(const char* field, ruk::Int min, ruk::Int max);

    [[noreturn]] void refuse(const char* field, const ruk::String& why) const;

private:
    void need(const char* field, size_t bytes);

    Ogre::DataStream& m_loader;
    ruk::String m_record;
};
