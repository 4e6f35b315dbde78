/*
 * Fills and queries a bitmap of solid pixels. OGRE's load call ends in loadImpl, which picks the
 * source by the resource's name: a mask file is checked and its bits copied whole, while a picture
 * is decoded and tested pixel by pixel. Both paths set the size first, because the writes that
 * follow are checked against the buffer it allocates. Reads and single-pixel writes share one
 * index calculation, so they agree on bit order and bounds.
 */
#include "resources/cMask.h"
#include "core/log.h"
#include "resources/pictureHeader.h"
#include "resources/textureLimit.h"
#include <OgreDataStream.h>
#include <OgreImage.h>
#include <OgrePixelFormat.h>
#include <OgreResourceGroupManager.h>
#include <cstring>

namespace ruk
{
namespace
{
Bool isMaskFileName(const String& name)
{
    String lower = name;
    Ogre::StringUtil::toLowerCase(lower);
    // The name is already in lower case, so the comparison needs no case handling of its own;
    // "Door.MASK" counts as a mask file.
    return Ogre::StringUtil::endsWith(lower, "mask", false);
}
}

// The base class is always told that the resource is not manual, so loading goes through loadImpl
// whatever the caller passed.
cMask::cMask(Ogre::ResourceManager* creator, const String& name, Ogre::ResourceHandle handle, const String& group,
             Bool, Ogre::ManualResourceLoader* loader)
    : Ogre::Resource(creator, name, handle, group, false, loader), m_width(0), m_height(0)
{
    createParamDictionary("Mask");
}

// Unloading has to happen here: once the base destructor runs, the overrides of this class can no
// longer be reached.
cMask::~cMask() { unload(); }

// Returns false, leaving index unset or unusable, when the pixel has no bit. Callers must test the
// result before using index.
Bool cMask::bitIndex(UInt x, UInt y, size_t& index) const
{
    if (x >= m_width || y >= m_height)
        return false;
    // Widened to size_t before multiplying, so that large sizes don't overflow UInt.
    index = size_t(x) + size_t(y) * m_width;
    return index / 8 < m_data.size();
}

Bool cMask::isOpaque(UInt x, UInt y) const
{
    size_t index;
    // In a mask 10 pixels wide, pixel (3, 1) has index 13: byte 1, bit mask 0x80 >> 5 = 0x04.
    return bitIndex(x, y, index) && (m_data[index / 8] & (0x80 >> (index % 8))) != 0;
}

void cMask::setOpaque(UInt x, UInt y, Bool value)
{
    size_t index;
    if (!bitIndex(x, y, index))
        return;
    const Ogre::uint8 bit = Ogre::uint8(0x80 >> (index % 8));
    if (value)
        m_data[index / 8] |= bit;
    else
        m_data[index / 8] &= Ogre::uint8(~bit);
}

void cMask::setSize(UInt width, UInt height)
{
    if (width == m_width && height == m_height)
        return;
    // The extra byte makes room for a last, partly used one: 10 x 3 pixels are 30 bits, and 30 / 8
    // + 1 gives 4 bytes.
    m_data.resize(size_t(width) * height / 8 + 1, 0);
    m_width = width;
    m_height = height;
}

void cMask::copyData(const Ogre::uint8* data, size_t count)
{
    if (count <= m_data.size() && count > 0)
        std::memcpy(m_data.data(), data, count);
}

size_t cMask::calculateSize() const { return m_data.size() + 8; }

void cMask::loadImpl()
{
    if (isMaskFileName(mName))
        loadMaskFile();
    else
        generateFromTexture();
}

void cMask::loadMaskFile()
{
    Ogre::DataStreamPtr stream = Ogre::ResourceGroupManager::getSingleton().openResource(mName, mGroup, this);
    Ogre::MemoryDataStream file(stream);
    const Ogre::uint8* bytes = file.getPtr();
    // A file that is no mask must not count as a loaded, empty mask.
    if (file.size() < PICTURE_HEADER_SIZE || std::memcmp(bytes, "MASK", 4) != 0)
        refuse("Mask " + mName + " has invalid header");
    const UInt width = readUInt16(bytes + 4), height = readUInt16(bytes + 6);
    if (!fitsTexture(width, height))
        refuse("Mask " + mName + " of " + std::to_string(width) + " x " + std::to_string(height) +
               " pixels exceeds the largest texture, " + std::to_string(getLargestTextureSide()) + " pixels a side");
    const size_t payload = file.size() - PICTURE_HEADER_SIZE;
    // Rounded up to whole bytes: 30 pixels need 4 bytes of payload. The product is taken in
    // size_t.
    if (payload < (size_t(width) * height + 7) / 8)
        refuse("Mask " + mName + " holds fewer bits than its " + std::to_string(width) + " x " +
               std::to_string(height) + " pixels");
    setSize(width, height);
    copyData(bytes + PICTURE_HEADER_SIZE, payload);
}

void cMask::refuse(const String& message)
{
    logError(message);
    OGRE_EXCEPT(Ogre::Exception::ERR_INVALIDPARAMS, message, "cMask::loadImpl()");
}

void cMask::generateFromTexture()
{
    logWarning("Mask " + mName + " is generated from texture");
    Ogre::Image image;
    image.load(mName, RESOURCE_GROUP_GAME_DATA);

    const Ogre::PixelFormat format = image.getFormat();
    int bits[4] = {0, 0, 0, 0};
    Ogre::PixelUtil::getBitDepths(format, bits);
    // The depths come in the order red, green, blue, alpha. Alpha decides when the format has any;
    // red is only the fallback.
    const Bool hasAlpha = bits[3] > 0;
    if ((bits[0] == 0 && !hasAlpha) || Ogre::PixelUtil::isCompressed(format))
    {
        logError("Mask texture " + mName + " has unsupported format. Mast be alpha or red chanel");
        return;
    }

    const Ogre::PixelBox box = image.getPixelBox();
    setSize(UInt(box.getWidth()), UInt(box.getHeight()));
    for (UInt y = 0; y < m_height; ++y)
        for (UInt x = 0; x < m_width; ++x)
        {
            const Ogre::ColourValue colour = box.getColourAt(x, y, 0);
            // Any visible trace counts as solid: the smallest non-zero 8-bit value, 1 / 255, is
            // about 0.0039 and passes.
            if ((hasAlpha ? colour.a : colour.r) > 0.001f)
                setOpaque(x, y, true);
        }
}
}
