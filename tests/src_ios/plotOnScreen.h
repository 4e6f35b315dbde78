#pragma once
// Where a player at the screen reaches a plot of the running level: the point to which the
// pointer carries a held house for it to cover the plot, inside the margins at which the
// field scrolls and under no shown control of the HUD (the held house's ✓ and ✗ aside).
#include "Config/cGameConfig.h"
#include "Level/cGame.h"
#include "UI/Hud/cLevelUI.h"
#include "UI/Buttons/cUIButton.h"
#include "Util/cZoomObj.h"
#include "render/cSpriteManager.h"
#include <vector>

// The window pixel where the screen shows the field's model point.
inline ruk::Vector2 windowPixelOf(const ruk::Vector2& model)
{
    const ruk::cSpriteManager& sprites = *ruk::cSpriteManager::getSingletonPtr();
    return sprites.getViewportOffset() + (model * cZoomObj::s_scale + cZoomObj::s_offset) * sprites.getViewportScale();
}

// Where the pointer carries the held house for it to cover the cell.
inline ruk::Vector2 pointerFor(const cGame& game, const ruk::Vector2& cell)
{
    const ruk::Vector2 offset = cGameConfig::getSingletonPtr()->units_drag_offset;
    return (game.cellCenterPoint(cell) - offset) * cZoomObj::s_scale + cZoomObj::s_offset;
}

// Whether a shown control of the view's children, or of a view below them, lies under the
// point; the ✓ and ✗ of a held house are not counted.
inline bool hudCovers(const cGame& game, ruk::cView& view, const ruk::Vector2& point)
{
    for (ruk::cView* child : view.getChildren())
    {
        if (!child->isVisible() || child == game.m_start_build_btn || child == game.m_cancel_build_btn)
            continue;
        ruk::cControl* control = dynamic_cast<ruk::cControl*>(child);
        if ((control && control->pointInRect(point)) || hudCovers(game, *child, point))
            return true;
    }
    return false;
}

// The points of a cell a player aims at: its middle first, then towards its neighbours
// along the steps right and down.
inline std::vector<ruk::Vector2> aimPoints(const ruk::Vector2& middle, const ruk::Vector2& right,
                                           const ruk::Vector2& down)
{
    // How far from the cell's middle towards its neighbours the player aims inside it.
    const ruk::Float REACH = 0.3f;
    std::vector<ruk::Vector2> points;
    for (const ruk::Float along_right : {0.0f, -REACH, REACH})
        for (const ruk::Float along_down : {0.0f, -REACH, REACH})
            points.push_back(middle + right * along_right + down * along_down);
    return points;
}

// A point of the cell, its middle first, a click on which puts a held house down on it
// where a player sees the cell; false when the cell has none.
inline bool plotClickPoint(const cGame& game, const ruk::Vector2& cell, ruk::Vector2& point)
{
    const ruk::Vector2 middle = pointerFor(game, cell);
    const ruk::Vector2 right = pointerFor(game, cell + ruk::Vector2(1, 0)) - middle;
    const ruk::Vector2 down = pointerFor(game, cell + ruk::Vector2(0, 1)) - middle;
    const ruk::Vector2& screen = cGameConfig::getSingletonPtr()->m_game_size;
    const ruk::Float s = cZoomObj::s_scale;
    for (const ruk::Vector2& aim : aimPoints(middle, right, down))
    {
        point = aim;
        if (point.x >= game.m_left_margin * s && point.x <= screen.x - game.m_right_margin * s &&
            point.y >= game.m_top_margin * s && point.y <= screen.y - game.m_bottom_margin * s &&
            !hudCovers(game, *game.getLevelUI(), point))
            return true;
    }
    return false;
}
