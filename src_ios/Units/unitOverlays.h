#pragma once
// Small rules shared by the overlays of a unit view.
#include "core/rukTypes.h"
#include "ui/utils/uiScavenger.h"
#include <algorithm>
#include <limits>

// The alpha gained per second by an overlay that fades in over time seconds; a time of 0
// or less fades in at once.
inline ruk::Float fadeInSpeed(ruk::Float time)
{
    return time > 0 ? 1 / time : std::numeric_limits<ruk::Float>::infinity();
}

// The alpha of a fading-in overlay dt seconds later, never above 1.
inline ruk::Float fadeInStep(ruk::Float alpha, ruk::Float speed, ruk::Float dt)
{
    if (alpha >= 1 || speed == std::numeric_limits<ruk::Float>::infinity())
        return 1;
    return std::min<ruk::Float>(1, alpha + speed * dt);
}

// Takes an overlay away: hidden, disabled, out of its parent and deleted at the end of the
// frame; the owner's pointer is cleared. Nothing happens without one.
template <class T>
void discardOverlay(T*& view)
{
    if (!view)
        return;
    view->hide();
    view->disable();
    view->setParent(nullptr);
    ruk::cScavenger::discard(view);
    view = nullptr;
}
