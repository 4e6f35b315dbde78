#pragma once
// A shipped level in the game's window put in full screen under a window manager, as on a
// player's desktop, and where the screen shows the field's points.
#include "src_ios/cShippedLevelFixture.h"
#include "src_ios/plotOnScreen.h"
#include "core/cEngine.h"
#include "core/platform.h"
#include "render/cSpriteManager.h"
#include "support/cWindowManager.h"
#include "utils/cRect.h"
#include "ui/input/uiInputManager.h"
#include <string>

// The window manager comes before the engine's window, as on a player's desktop.
struct cDesktop
{
    cWindowManager m_windowManager;
};

class cFullScreenLevelFixture : public cDesktop, public cShippedLevelFixture
{
protected:
    // The window in full screen, as the options or alt+Return put it.
    bool goFullScreen()
    {
        cTestApplication& app = m_engine.app();
        ruk::cEngine& engine = *app.engine();
        const std::string activate = "windowactivate --sync " + std::to_string(app.windowId());
        if (!m_windowManager.running() || !app.runUntil([&] { return app.xdotool(activate); }, 5))
            return false;
        engine.setFullScreen(true);
        return app.runUntil([&] { return engine.getViewportSize() == ruk::getMonitorSize(); }, 10);
    }
    // The window in full screen, then the level in it, waiting for the player's first command.
    bool startFullScreenLevel(ruk::Int level)
    {
        cTestApplication& app = m_engine.app();
        if (!goFullScreen())
            return false;
        sLevelInfo info;
        info.level = level;
        m_game = new cGame(info, nullptr);
        if (!app.runUntil([this] { return m_game->processLoad(); }, 60))
            return false;
        m_game->onLoadFinish();
        return app.runUntil([this] { return m_game->m_level_state >= LEVEL_READY; }, 20);
    }
    // The window pixel where the screen shows the middle of the cell.
    ruk::Vector2 drawnAt(const ruk::Vector2& cell) const { return windowPixelOf(m_game->cellCenterPoint(cell)); }
    // Whether the point of the UI lies inside the margins of the visible screen, where the
    // field does not scroll, and under no control of the HUD.
    bool reachable(const ruk::Vector2& ui) const
    {
        const ruk::cSpriteManager& sprites = *ruk::cSpriteManager::getSingletonPtr();
        const ruk::Vector2 from = sprites.getScreenTopLeft(), to = sprites.getScreenBottomRight();
        return ui.x >= from.x + m_game->m_left_margin && ui.x <= to.x - m_game->m_right_margin &&
               ui.y >= from.y + m_game->m_top_margin && ui.y <= to.y - m_game->m_bottom_margin &&
               !hudCovers(*m_game, *m_game->getLevelUI(), ui);
    }
    // The window pixel of a point of the UI (its virtual screen).
    static ruk::Vector2 pixelOf(const ruk::Vector2& ui)
    {
        const ruk::cSpriteManager& sprites = *ruk::cSpriteManager::getSingletonPtr();
        return ui * sprites.getViewportScale() + sprites.getViewportOffset();
    }
    bool mouse(const std::string& command) { return m_engine.app().xdotool(command); }
    // The pointer at the window pixel, once the level has seen it there.
    bool pointTo(const ruk::Vector2& pixel)
    {
        if (!mouse("mousemove --window " + std::to_string(m_engine.app().windowId()) + " " + xdotoolPoint(pixel)))
            return false;
        const ruk::Vector2 target = ui(pixel);
        return m_engine.app().runUntil(
            [&] { return (ruk::cInputManagerUI::getSingletonPtr()->getMousePosition() - target).length() < 1.5f; }, 5);
    }
    // The point of the UI (its virtual screen) at the window pixel.
    static ruk::Vector2 ui(const ruk::Vector2& pixel) { return ruk::cSpriteManager::getSingletonPtr()->toVirtual(pixel); }
    // Wheel notches up over the pointer until the field is zoomed in to at least the scale.
    bool zoomIn(ruk::Float scale)
    {
        for (int notch = 0; notch < 10 && cZoomObj::s_scale < scale; ++notch)
        {
            const ruk::Float before = cZoomObj::s_scale;
            if (!mouse("click 4") || !m_engine.app().runUntil([&] { return cZoomObj::s_scale > before; }, 5))
                return false;
        }
        return cZoomObj::s_scale >= scale;
    }
    // The screen's size for the traces of a test's failures, "1366 x 768".
    static std::string screenName()
    {
        const ruk::Vector2 screen = ruk::getMonitorSize();
        return std::to_string(int(screen.x)) + " x " + std::to_string(int(screen.y));
    }
    // Whether the boxes of the UI share more than an edge: its positions carry float rounding.
    static bool overlap(const ruk::cRect& a, const ruk::cRect& b)
    {
        const ruk::Float EDGE = 0.5f;
        return a.left + EDGE < b.right && b.left + EDGE < a.right && a.top + EDGE < b.bottom && b.top + EDGE < a.bottom;
    }
    // "x y" of a window pixel for xdotool.
    static std::string xdotoolPoint(const ruk::Vector2& pixel)
    {
        return std::to_string(int(pixel.x + 0.5f)) + " " + std::to_string(int(pixel.y + 0.5f));
    }
};
