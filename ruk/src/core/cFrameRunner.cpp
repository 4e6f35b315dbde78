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
// The longest run of frames without a whole draw: a second at sixty frames. Nothing in
// the game changes a texture in place, so this only guards against what might.
const UInt MOST_UNDRAWN_FRAMES = 60;
}

cFrameRunner::cFrameRunner(Ogre::Root* root)
    : m_root(root), m_drawChangesOnly(false), m_partialDraws(false), m_mustDraw(true), m_framesSinceWholeDraw(0)
{
}

Bool cFrameRunner::run(Float dt)
{
    const eDraw draw = whatToDraw();
    if (draw == DRAW_WHOLE)
    {
        m_mustDraw = false;
        m_framesSinceWholeDraw = 0;
    }
    else
        ++m_framesSinceWholeDraw;
    if (draw != DRAW_NOTHING)
    {
        if (cSpriteManager* sprites = cSpriteManager::getSingletonPtr())
            sprites->allowPartialDraw(draw == DRAW_CHANGES);
        return dt < 0 ? m_root->renderOneFrame() : m_root->renderOneFrame(dt);
    }
    if (dt < 0)
        return m_root->_fireFrameStarted() && m_root->_fireFrameRenderingQueued() && m_root->_fireFrameEnded();
    Ogre::FrameEvent event;
    event.timeSinceLastFrame = event.timeSinceLastEvent = dt;
    return m_root->_fireFrameStarted(event) && m_root->_fireFrameRenderingQueued(event) &&
           m_root->_fireFrameEnded(event);
}

cFrameRunner::eDraw cFrameRunner::whatToDraw() const
{
    const cSpriteManager* sprites = cSpriteManager::getSingletonPtr();
    if (!m_drawChangesOnly || m_mustDraw || m_framesSinceWholeDraw + 1 >= MOST_UNDRAWN_FRAMES || !sprites ||
        isAnyOverlayShown())
        return DRAW_WHOLE;
    cChangedAreas<Int> parts;
    switch (sprites->findChanges(parts))
    {
    case cSpriteSnapshot::SAME:
        return DRAW_NOTHING;
    case cSpriteSnapshot::AREA:
        return m_partialDraws ? DRAW_CHANGES : DRAW_WHOLE;
    default:
        return DRAW_WHOLE;
    }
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
