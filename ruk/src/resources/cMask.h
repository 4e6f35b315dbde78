#pragma once
#include "core/rukTypes.h"
#include <OgreResource.h>
#include <OgreSharedPtr.h>
#include <vector>

namespace ruk
{
// A one-bit-per-pixel picture telling which pixels of a control's picture are solid.
// Read from a "MASK" file (a name ending in "mask") or generated from the alpha or
// red channel of the picture of the same name. Pixel (x, y) is bit x + y * width,
// most significant bit of a byte first, rows not padded.
class cMask : public Ogre::Resource
{
public:
    cMask(Ogre::ResourceManager* creator, const String& name, Ogre::ResourceHandle handle, const String& group,
          Bool isManual = false, Ogre::ManualResourceLoader* loader = nullptr);
    ~cMask() override;

    // Any coordinate may be asked: pixels outside the mask are not solid.
    Bool isOpaque(UInt x, UInt y) const;
    // Pixels outside the mask are ignored.
    void setOpaque(UInt x, UInt y, Bool value);
    void setSize(UInt width, UInt height);
    // Copies count bytes to the start of the bits when they fit; otherwise nothing.
    void copyData(const Ogre::uint8* data, size_t count);

    UInt getWidth() const { return m_width; }
    UInt getHeight() const { return m_height; }

protected:
    void loadImpl() override;
    void unloadImpl() override {}
    size_t calculateSize() const override;

private:
    void loadMaskFile();
    // Logs the message as an error and fails the load: the mask is not loaded.
    [[noreturn]] void refuse(const String& message);
    void generateFromTexture();
    Bool bitIndex(UInt x, UInt y, size_t& index) const;

    std::vector<Ogre::uint8> m_data;
    UInt m_width;
    UInt m_height;
};

typedef Ogre::SharedPtr<cMask> MaskPtr;
}
