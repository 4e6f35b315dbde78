/*
 * Keeps a render texture of the window's size and lets the sprite pass draw into it in the middle
 * of the window's own draw. Each begin() needs a matching end(), or later draws would go on
 * landing in the picture.
 */
#include "render/cLastingPicture.h"
#include <OgreHardwarePixelBuffer.h>
#include <algorithm>
#include <OgreRenderSystem.h>
#include <OgreRenderTexture.h>
#include <OgreTextureManager.h>
#include <OgreViewport.h>

namespace ruk
{
void cLastingPicture::begin(Ogre::RenderSystem* renderSystem, Ogre::Viewport* window)
{
    // At least one pixel, as a window without area still needs a valid texture.
    const Ogre::uint32 width = Ogre::uint32(std::max(window->getActualWidth(), 1));
    const Ogre::uint32 height = Ogre::uint32(std::max(window->getActualHeight(), 1));
    if (!m_texture || m_texture->getWidth() != width || m_texture->getHeight() != height)
    {
        // The old texture must leave the manager first, because the new one is created under the
        // same name.
        release();
        m_texture = Ogre::TextureManager::getSingleton().createManual(
            m_name, Ogre::RGN_INTERNAL, Ogre::TEX_TYPE_2D, width, height, 0, Ogre::PF_BYTE_RGBA, Ogre::TU_RENDERTARGET);
        Ogre::RenderTexture* target = m_texture->getBuffer()->getRenderTarget();
        // Drawn only here, never by OGRE's update of every target.
        target->setAutoUpdated(false);
        m_viewport = target->addViewport(window->getCamera());
        m_viewport->setClearEveryFrame(false);
        m_viewport->setOverlaysEnabled(false);
    }
    renderSystem->_setViewport(m_viewport);
    renderSystem->clearFrameBuffer(Ogre::FBT_COLOUR | Ogre::FBT_DEPTH | Ogre::FBT_STENCIL,
                                   window->getBackgroundColour());
}

void cLastingPicture::end(Ogre::RenderSystem* renderSystem, Ogre::Viewport* window)
{
    renderSystem->_setViewport(window);
}

Bool cLastingPicture::isUpsideDown() const
{
    return m_texture && m_texture->getBuffer()->getRenderTarget()->requiresTextureFlipping();
}

void cLastingPicture::release()
{
    // Dropped first, as the viewport goes when the texture's render target is destroyed.
    m_viewport = nullptr;
    if (m_texture)
        Ogre::TextureManager::getSingleton().remove(m_texture);
    m_texture.reset();
}
}
