#pragma once
// The tutorial's tips around the build panel, by their number in the tutorial.
enum eBuildTips
{
    TIP_MAIN_BUTTON = 1,
    TIP_FIRST_HOUSE = 2,
    TIP_BUILD_HOUSE = 3,
    TIP_PICK_HOUSE = 4,
    TIP_ECO_TAB = 7,
    TIP_ECO_HOUSE = 8,
    TIP_BUILD_GARDEN = 9,
    TIP_INDUSTRY_TAB = 24,
    TIP_INDUSTRY_HOUSE = 25,
    TIP_BUILD_GENERATOR = 26,
    TIP_BUILD_PLATFORM = 29,
    TIP_PLATFORM_HOUSE = 30,
    TIP_MENU_1 = 32,
    TIP_MENU_2 = 33
};

// The kind of tip that points at a control.
const int TIP_KIND_CONTROL = 2;
// The level whose tutorial teaches building.
const int BUILD_TUTOR_LEVEL = 1;
