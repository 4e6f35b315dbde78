#pragma once
#include "core/rukTypes.h"
#include "utils/cRect.h"
#include <OgreMesh.h>
#include <OgreResource.h>
#include <OgreTexture.h>

namespace ruk
{
class iXml;

// The look of a control: its texture or atlas region, the frame sheet laid over it, the
// nine-slice offsets, and the mesh and animation resource of a 3D control. It listens to
// its texture so that a texture loaded after it was assigned still gets its rectangle.
class cState : public Ogre::Resource::Listener
{
public:
    cState();
    cState(const cState& other);
    cState& operator=(const cState&) = delete;
    ~cState() override;

    void loadingComplete(Ogre::Resource* resource) override;
    void preparingComplete(Ogre::Resource*) override {}
    void unloadingComplete(Ogre::Resource*) override {}

    virtual void loadXML(iXml* xml);
    virtual Ogre::TexturePtr getTexture() const { return m_texture; }
    virtual void setMesh(const Ogre::MeshPtr& mesh) { m_mesh = mesh; }
    virtual void setAnimation(const Ogre::ResourcePtr& animation) { m_animation = animation; }
    virtual void setPlayAnimation(Bool play) { m_playAnimation = play; }

    void setTexture(const Ogre::TexturePtr& texture);
    void setTextureByName(const String& name);
    const String& getTextureName() const;

    const cRect& getTextureRect() const { return m_textureRect; }
    void setTextureRect(const cRect& rect);
    const cRect& getTexturePadding() const { return m_texturePadding; }
    void setTexturePadding(const cRect& padding);
    const Vector2& getImageSize() const { return m_imageSize; }

    Ogre::MeshPtr getMesh() const { return m_mesh; }
    Ogre::ResourcePtr getAnimation() const { return m_animation; }
    Bool getPlayAnimation() const { return m_playAnimation; }
    Bool getAnimLoop() const { return m_animLoop; }
    void setAnimLoop(Bool loop) { m_animLoop = loop; }

    // The frame sheet. The setters refuse values that leave no frame to show (a count
    // of 0, a length of 0 or less) and keep the current one; they mark changed.
    Float getAnimLength() const { return m_animLength; }
    void setAnimLength(Float seconds);
    UInt getFramesCount() const { return m_framesCount; }
    void setFramesCount(UInt count);
    UInt getAnimColumns() const { return m_animColumns; }
    void setAnimColumns(UInt columns);
    UInt getAnimRows() const { return m_animRows; }
    void setAnimRows(UInt rows);

    Int getStretchMethod() const { return m_stretchMethod; }
    const Vector2& getLUOffset() const { return m_luOffset; }
    const Vector2& getRDOffset() const { return m_rdOffset; }
    void setLUOffset(const Vector2& offset);
    void setRDOffset(const Vector2& offset);
    // LUOffset or RDOffset is non-zero: the control is drawn as nine parts.
    Bool isSliced() const { return m_sliced; }

    void assignState(const cState& other);
    Bool operator!=(const cState& other) const;

    // Set by every change that needs the sprites rebuilt; cleared by the rebuild.
    void markChanged() { m_changed = true; }
    Bool isChanged() const { return m_changed; }

protected:
    Float m_animLength;
    UInt m_framesCount;
    UInt m_animColumns;
    UInt m_animRows;
    cRect m_textureRect;
    cRect m_texturePadding;
    Vector2 m_imageSize;
    Bool m_playAnimation;
    Bool m_animLoop;
    Bool m_changed;
    Ogre::ResourcePtr m_animation;
    Ogre::MeshPtr m_mesh;
    Ogre::TexturePtr m_texture;
    Bool m_sliced;
    Int m_stretchMethod;
    Vector2 m_luOffset;
    Vector2 m_rdOffset;

private:
    void updateSliced();
    // Lets the sprite pass look at the loaded texture once (a wholly transparent one draws nothing).
    void noteTexture();
    // Reads a frame-sheet count; 0 is refused with an error naming the file.
    void readCount(iXml* xml, const String& attribute, UInt& value);
};
}
