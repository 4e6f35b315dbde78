#pragma once
// What the parts of building by drag and drop share: the mode and the tutorial's tips.
#include "cGameConfig.h"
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

// Tutorial tips that take part in a drag.
const ruk::Int TIP_BUILD_HERE = 3;
const ruk::Int TIP_MORE_HOUSES = 4;
const ruk::Int TIP_DRAG_HOUSE = 5;
const ruk::Int TIP_PICK_HOUSE = 8;
const ruk::Int TIP_BUILD_THERE = 9;
const ruk::Int TIP_ECO_FEATURE = 10;
const ruk::Int TIP_PLAYER_FEATURE = 13;
const ruk::Int TIP_PICK_OTHER_HOUSE = 25;
const ruk::Int TIP_BUILD_SHOP = 26;
const ruk::Int TIP_PLATFORM = 28;
const ruk::Int TIP_BUILD_PARK = 30;
const ruk::Int TIP_PLACE_HOUSE = 36;
// Tips that end when the house is built, and those whose arrow shows the build hint.
const ruk::Int TIPS_ENDED_BY_BUILD[] = {TIP_BUILD_HERE, TIP_DRAG_HOUSE, TIP_BUILD_THERE, TIP_BUILD_SHOP,
                                        TIP_BUILD_PARK};
const ruk::Int TIPS_WITH_BUILD_PLACE[] = {TIP_BUILD_HERE, TIP_BUILD_THERE, TIP_BUILD_SHOP, TIP_BUILD_PARK};
// How the drag's tips show: the arrow kind.
const ruk::Int TIP_VIEW_ARROW = 2;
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
