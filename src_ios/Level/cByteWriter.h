#pragma once
// A write-only data stream that appends to a byte string in memory, so that a save can
// be built whole before it goes to the disk.
#include "core/rukTypes.h"
#include <OgreDataStream.h>

class cByteWriter : public Ogre::DataStream
{
public:
    cByteWriter() : Ogre::DataStream(Ogre::DataStream::WRITE) {}

    size_t write(const void* buf, size_t count) override
    {
        m_bytes.append(static_cast<const char*>(buf), count);
        return count;
    }
    size_t read(void*, size_t) override { return 0; }
    void skip(long) override {}
    void seek(size_t) override {}
    size_t tell() const override { return m_bytes.size(); }
    bool eof() const override { return true; }
    void close() override {}

    const ruk::String& bytes() const { return m_bytes; }
    ruk::String& bytes() { return m_bytes; }

private:
    ruk::String m_bytes;
};
