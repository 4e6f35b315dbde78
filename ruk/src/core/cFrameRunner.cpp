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
    cSpriteManager* sprites = cSpriteManager::getSingletonPtr();
    if (sprites && draw != DRAW_NOTHING)
        sprites->allowPartialDraw(draw == DRAW_CHANGES);
    // The frame's events as Root::renderOneFrame fires them, with a length measured here:
    // OGRE's own measure keeps queues of event times that take memory every few dozen frames.
    const tClock::time_point now = tClock::now();
    Ogre::FrameEvent event;
    if (dt < 0)
        dt = m_lastFrame == tClock::time_point() ? 0 : std::chrono::duration<Float>(now - m_lastFrame).count();
    m_lastFrame = now;
    event.timeSinceLastFrame = event.timeSinceLastEvent = dt;
    if (!m_root->_fireFrameStarted(event))
        return false;
    const Bool queued =
        draw != DRAW_NOTHING ? m_root->_updateAllRenderTargets(event) : m_root->_fireFrameRenderingQueued(event);
    return queued && m_root->_fireFrameEnded(event);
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
