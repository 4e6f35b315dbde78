#pragma once
#include "core/rukTypes.h"
#include <OgreImageCodec.h>

namespace ruk
{
// Decodes the engine's own uncompressed image format ("rawimage" files): an 8-byte
// header ("RAW", a pixel-format code, 16-bit width and height) followed by the pixels.
// Decoding only; the format cannot be written.
class cRAWImageCodec : public Ogre::ImageCodec
{
public:
    cRAWImageCodec();

    using Ogre::ImageCodec::decode;
    using Ogre::ImageCodec::encode;
    using Ogre::ImageCodec::encodeToFile;

    Ogre::DataStreamPtr encode(const Ogre::Any& input) const override;
    void encodeToFile(const Ogre::Any& input, const String& outFileName) const override;
    // output holds the Ogre::Image* to fill.
    void decode(const Ogre::DataStreamPtr& input, const Ogre::Any& output) const override;
    String getType() const override;
    String magicNumberToFileExt(const char* magicNumberPtr, size_t maxbytes) const override;

    // The pixel format that a header's format code names.
    static Ogre::PixelFormat formatFromCode(Ogre::uint8 code);

    // Registers the one codec with OGRE; shutdown unregisters and deletes it.
    static void startup();
    static void shutdown();

private:
    String m_type;
    static cRAWImageCodec* ms_instance;
};
}
