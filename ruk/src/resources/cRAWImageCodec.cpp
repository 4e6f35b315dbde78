/*
 * Teaches OGRE to read the engine's raw pictures. Startup registers one shared codec, which OGRE
 * can then find by its type name or by the first bytes of a file. Decoding checks the header,
 * reads the pixels into a temporary buffer and only then creates the image, so a refused or
 * truncated file leaves the caller's image untouched. Each failure while decoding is reported by
 * an exception.
 */
#include "resources/cRAWImageCodec.h"
#include "core/log.h"
#include "resources/pictureHeader.h"
#include "resources/textureLimit.h"
#include <OgreDataStream.h>
#include <OgreImage.h>
#include <OgrePixelFormat.h>
#include <cstring>
#include <vector>

namespace ruk
{
namespace
{
// Reads the pixels in bounded chunks: the size a stream reports is not trusted (an
// archive entry may claim any size), so a header claiming more pixels than the file holds
// never makes a buffer of the claimed size.
Bool readPixels(const Ogre::DataStreamPtr& input, std::vector<Ogre::uchar>& pixels, size_t size)
{
    const size_t CHUNK = 1 << 16;
    // Expects pixels to be empty at the start. For 100000 bytes the requests are 65536 and then
    // 34464; a short read just makes the next pass continue where it stopped.
    while (pixels.size() < size)
    {
        const size_t start = pixels.size();
        pixels.resize(start + std::min(CHUNK, size - start));
        const size_t got = input->read(pixels.data() + start, pixels.size() - start);
        // Cuts off the part of the chunk that was not filled, so that the vector's size is always
        // the number of bytes really read.
        pixels.resize(start + got);
        // Nothing more comes from the stream although bytes are still wanted; without this exit
        // the loop would never end.
        if (got == 0)
            return false;
    }
    return true;
}

// Refuses the file with one error line naming it.
[[noreturn]] void refuse(const Ogre::DataStreamPtr& input, const String& why)
{
    logError("the RAW image '" + input->getName() + "' is refused: " + why);
    OGRE_EXCEPT(Ogre::Exception::ERR_INVALIDPARAMS, "RAW image " + input->getName() + " is refused: " + why,
                "cRAWImageCodec::decode");
}

[[noreturn]] void failCorrupted(const Ogre::DataStreamPtr& input)
{
    logError("the RAW image '" + input->getName() + "' is refused: it holds fewer pixels than its header claims");
    OGRE_EXCEPT(Ogre::Exception::ERR_INTERNAL_ERROR, "Corrupted RAW image file", "cRAWImageCodec::decode");
}
}

cRAWImageCodec* cRAWImageCodec::ms_instance = nullptr;

cRAWImageCodec::cRAWImageCodec() : m_type("rawimage") {}

Ogre::DataStreamPtr cRAWImageCodec::encode(const Ogre::Any&) const
{
    OGRE_EXCEPT(Ogre::Exception::ERR_NOT_IMPLEMENTED, "RAWImage encoding not supported", "cRAWImageCodec::encode");
}

void cRAWImageCodec::encodeToFile(const Ogre::Any&, const String&) const
{
    OGRE_EXCEPT(Ogre::Exception::ERR_NOT_IMPLEMENTED, "RAWImage encoding not supported",
                "cRAWImageCodec::encodeToFile");
}

// Several codes share a layout, so a code can't be recovered from the format. Code 4 gives
// PF_UNKNOWN, which decode refuses for an image with pixels; 0 and codes above 8 fall to the
// default.
Ogre::PixelFormat cRAWImageCodec::formatFromCode(Ogre::uint8 code)
{
    switch (code)
    {
    case 1:
        return Ogre::PF_R5G6B5;
    case 2:
    case 6:
        return Ogre::PF_A4R4G4B4;
    case 3:
    case 7:
        return Ogre::PF_A1R5G5B5;
    case 4:
        return Ogre::PF_UNKNOWN;
    case 5:
    case 8:
        return Ogre::PF_R8G8B8A8;
    default:
        return Ogre::PF_A8B8G8R8;
    }
}

void cRAWImageCodec::decode(const Ogre::DataStreamPtr& input, const Ogre::Any& output) const
{
    Ogre::uint8 header[PICTURE_HEADER_SIZE];
    if (input->read(header, PICTURE_HEADER_SIZE) < PICTURE_HEADER_SIZE)
        OGRE_EXCEPT(Ogre::Exception::ERR_INTERNAL_ERROR, "Can't read raw image header", "cRAWImageCodec::decode");

    const Ogre::PixelFormat format = formatFromCode(header[3]);
    const Ogre::uint32 width = readUInt16(header + 4);
    const Ogre::uint32 height = readUInt16(header + 6);
    // Checked before any size is calculated, which also bounds the products of width and height
    // below.
    if (!fitsTexture(width, height))
        refuse(input, std::to_string(width) + " x " + std::to_string(height) + " pixels exceed the largest texture, " +
                          std::to_string(getLargestTextureSide()) + " pixels a side");
    // A texture of such an image would be made of its size in some other layout.
    if (format == Ogre::PF_UNKNOWN && width * height > 0)
        refuse(input, "its format code " + std::to_string(header[3]) + " names no pixel layout");

    // The size follows from the format: 16 x 16 pixels of code 1 take 2 bytes each, 512 in all. An
    // image without pixels needs none and passes with an empty buffer.
    const size_t size = Ogre::PixelUtil::getMemorySize(width, height, 1, format);
    std::vector<Ogre::uchar> pixels;
    if (!readPixels(input, pixels, size))
        failCorrupted(input);
    // The cast throws when output holds anything but an Ogre::Image pointer.
    Ogre::Image* image = Ogre::any_cast<Ogre::Image*>(output);
    // Allocates the image's own buffer, which the copy below fills; it must have the same format
    // and size as the calculation above.
    image->create(format, width, height);
    if (size > 0)
        std::memcpy(image->getData(), pixels.data(), size);
}

String cRAWImageCodec::getType() const { return m_type; }

String cRAWImageCodec::magicNumberToFileExt(const char* magicNumberPtr, size_t maxbytes) const
{
    // Three bytes are compared, so at least three must be available.
    if (maxbytes > 2 && std::memcmp(magicNumberPtr, "RAW", 3) == 0)
        return m_type;
    // An empty result tells OGRE that this codec doesn't recognise the data.
    return String();
}

void cRAWImageCodec::startup()
{
    logMessage("RAWImage codec registering");
    ms_instance = new cRAWImageCodec();
    // OGRE keeps the pointer without owning it, so the instance must live until shutdown.
    Ogre::Codec::registerCodec(ms_instance);
}

void cRAWImageCodec::shutdown()
{
    // Makes a shutdown without a startup, or a second one, do nothing.
    if (!ms_instance)
        return;
    // Unregistering comes before the delete, or OGRE would be left with a dangling codec.
    Ogre::Codec::unregisterCodec(ms_instance);
    delete ms_instance;
    ms_instance = nullptr;
}
}
