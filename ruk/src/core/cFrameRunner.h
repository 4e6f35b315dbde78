#pragma once
#include "core/rukTypes.h"
#include <chrono>

namespace Ogre { class Root; }

namespace ruk
{
// Runs the frames of the main loop. Every frame runs the frame listeners (the game's
// work). With "draw changes only" a frame is drawn only when its picture would differ
// from the one on screen, when the window has asked for a new picture, when a debug
// overlay shows, or at the latest once a second as a safety net for a texture whose
// content changed under the same sprite. A menu that stands still then costs its logic,
// not a full redraw by a software rasterizer sixty times a second. With partial draws,
// a frame whose changes lie in a part of the window draws only that part.
class cFrameRunner
{
public:
    explicit cFrameRunner(Ogre::Root* root);

    // Off (the default): every frame is drawn.
    void setDrawChangesOnly(Bool on) { m_drawChangesOnly = on; }
    // Only for windows whose picture stays as it is between frames. Off by default.
    void setPartialDraws(Bool on) { m_partialDraws = on; }
    // The window's picture was lost or its size changed: the next frame is drawn.
    void invalidate() { m_mustDraw = true; }
    // Runs a frame of the measured length, or of dt seconds when dt is not negative.
    // False when a frame listener asked to stop.
    Bool run(Float dt = -1);

private:
    enum eDraw
    {
        DRAW_NOTHING,
        // The part that changed; the sprite pass finds it when it draws.
        DRAW_CHANGES,
        DRAW_WHOLE
    };
    eDraw whatToDraw() const;
    static Bool isAnyOverlayShown();

    typedef std::chrono::steady_clock tClock;

    Ogre::Root* m_root;
    Bool m_drawChangesOnly;
    Bool m_partialDraws;
    Bool m_mustDraw;
    UInt m_framesSinceWholeDraw;
    // The start of the last frame; none before the first.
    tClock::time_point m_lastFrame;
};
}
