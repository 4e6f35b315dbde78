#include "core/cFrameRunner.h"
#include "render/cSpriteManager.h"
#include <OgreFrameListener.h>
#include <OgreRoot.h>
#include <Overlay/OgreOverlay.h>
#include <Overlay/OgreOverlayManager.h>

namespace ruk
{
namespace
{
// The longest run of frames left undrawn: a quarter of a second at sixty frames.
const UInt MOST_UNDRAWN_FRAMES = 15;
}

cFrameRunner::cFrameRunner(Ogre::Root* root)
    : m_root(root), m_drawChangesOnly(false), m_mustDraw(true), m_framesSinceDraw(0)
{
}

Bool cFrameRunner::run(Float dt)
{
    if (needsDraw())
    {
        m_mustDraw = false;
        m_framesSinceDraw = 0;
        return dt < 0 ? m_root->renderOneFrame() : m_root->renderOneFrame(dt);
    }
    ++m_framesSinceDraw;
    if (dt < 0)
        return m_root->_fireFrameStarted() && m_root->_fireFrameRenderingQueued() && m_root->_fireFrameEnded();
    Ogre::FrameEvent event;
    event.timeSinceLastFrame = event.timeSinceLastEvent = dt;
    return m_root->_fireFrameStarted(event) && m_root->_fireFrameRenderingQueued(event) &&
           m_root->_fireFrameEnded(event);
}

Bool cFrameRunner::needsDraw() const
{
    const cSpriteManager* sprites = cSpriteManager::getSingletonPtr();
    return !m_drawChangesOnly || m_mustDraw || m_framesSinceDraw + 1 >= MOST_UNDRAWN_FRAMES || !sprites ||
           !sprites->isSameAsLastDraw() || isAnyOverlayShown();
}

Bool cFrameRunner::isAnyOverlayShown()
{
    Ogre::OverlayManager* overlays = Ogre::OverlayManager::getSingletonPtr();
    if (!overlays)
        return false;
    Ogre::OverlayManager::OverlayMapIterator overlay = overlays->getOverlayIterator();
    while (overlay.hasMoreElements())
        if (overlay.getNext()->isVisible())
            return true;
    return false;
}
}
