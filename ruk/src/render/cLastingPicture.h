#pragma once
#include "core/rukTypes.h"
#include <OgreColourValue.h>
#include <OgreTexture.h>

namespace Ogre
{
class RenderSystem;
class Viewport;
}

namespace ruk
{
// A picture of a window's size in a render texture of its own. What is drawn into it
// lasts until it is drawn again, whereas a window's back buffer holds nothing a program
// may rely on after a swap. It is drawn into in the middle of the window's own draw:
// begin() binds it in place of the window, end() gives the window back.
class cLastingPicture
{
public:
    explicit cLastingPicture(const String& name) : m_name(name) {}
    ~cLastingPicture() { release(); }
    cLastingPicture(const cLastingPicture&) = delete;
    cLastingPicture& operator=(const cLastingPicture&) = delete;

    // Binds the picture at the window viewport's size (made anew when that changed) and
    // clears it to the viewport's background, depth and stencil included.
    void begin(Ogre::RenderSystem* renderSystem, Ogre::Viewport* window);
    // Binds the window viewport again.
    static void end(Ogre::RenderSystem* renderSystem, Ogre::Viewport* window);

    // Null before the first draw and after release().
    const Ogre::TexturePtr& texture() const { return m_texture; }
    // The texture's rows run from the bottom of the picture up (OpenGL's render textures).
    Bool isUpsideDown() const;
    void release();

private:
    String m_name;
    Ogre::TexturePtr m_texture;
    // Owned by the texture's render target.
    Ogre::Viewport* m_viewport = nullptr;
};
}
