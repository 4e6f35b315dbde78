#pragma once
// What the parts of building by drag and drop share: the mode and the tutorial's tips.
#include "Tutorial/TutorialTips.h"
#include "Config/cGameConfig.h"
#include "core/rukTypes.h"

namespace drag_building
{
// Zoom mode: the house is picked up, put down and confirmed with its build buttons.
inline ruk::Bool isZoomMode()
{
    const cGameConfig* config = cGameConfig::getSingletonPtr();
    return config && config->m_use_zoom;
}

// The lock value of the dragged house and of the build hint: locked, so the action
// panel offers nothing for them.
const ruk::Int GHOST_LOCK = 15;

// Tips that end when the house is built, and those whose arrow shows the build hint.
const ruk::Int TIPS_ENDED_BY_BUILD[] = {TIP_BUILD_HOUSE, TIP_DRAG_HOUSE, TIP_BUILD_GARDEN, TIP_BUILD_GENERATOR,
                                        TIP_PLATFORM_HOUSE};
const ruk::Int TIPS_WITH_BUILD_PLACE[] = {TIP_BUILD_HOUSE, TIP_BUILD_GARDEN, TIP_BUILD_GENERATOR, TIP_PLATFORM_HOUSE};
// Houses on level 1 after which the tip asking for more is not needed.
const ruk::Int ENOUGH_HOUSES = 6;

template <size_t N>
ruk::Bool isOneOf(ruk::Int tip, const ruk::Int (&tips)[N])
{
    for (ruk::Int one : tips)
        if (one == tip)
            return true;
    return false;
}
}
