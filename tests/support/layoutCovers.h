#pragma once
#include "render/sVirtualScreen.h"
#include "support/shippedData.h"
#include <regex>
#include <string>
#include <vector>

// The window shapes of players' screens, wider, narrower and taller than the UI's 4:3.
inline std::vector<ruk::Vector2> playersWindowShapes()
{
    return {ruk::Vector2(1366, 768),  ruk::Vector2(1920, 1080), ruk::Vector2(2560, 1080),
            ruk::Vector2(1440, 900),  ruk::Vector2(1280, 1024), ruk::Vector2(1024, 768)};
}

// Whether a view of the shipped layout covers the whole of a window of that size: around
// the UI's 4:3 middle a wider or taller window shows what lies under the layout.
inline bool layoutCoversWindow(const std::string& name, const ruk::Vector2& window)
{
    const std::string text = shippedData(name);
    const std::regex view(" Position=\"(-?[0-9.]+) (-?[0-9.]+)\" Size=\"([0-9.]+) ([0-9.]+)\"");
    const ruk::sVirtualScreen screen = ruk::sVirtualScreen::fit(ruk::sVirtualScreen::LAYOUT_SIZE, window);
    for (std::sregex_iterator it(text.begin(), text.end(), view), end; it != end; ++it)
    {
        const float x = std::stof((*it)[1].str()), y = std::stof((*it)[2].str());
        const float half_w = std::stof((*it)[3].str()) / 2, half_h = std::stof((*it)[4].str()) / 2;
        if (x - half_w <= screen.topLeft.x && y - half_h <= screen.topLeft.y && x + half_w >= screen.bottomRight.x &&
            y + half_h >= screen.bottomRight.y)
            return true;
    }
    return false;
}
