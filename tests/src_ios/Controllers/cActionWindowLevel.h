#pragma once
#include "Config/GameStatics.h"
#include "UI/Hud/cGameUI.h"
#include "Units/cUnitsConfig.h"
#include "Level/cGameBase.h"
#include "Config/cGameConfig.h"
#include "core/cEngine.h"
#include "support/cScreenshot.h"
#include "support/cUiTestEngine.h"
#include "support/xmlText.h"
#include "ui/utils/uiScavenger.h"
#include "ui/views/core/cPicture.h"
#include <OgreRenderWindow.h>
#include <memory>
#include <string>

// The shipped configuration and unit types and a level of 3 by 3 lots in a 1024 x 768
// window, where one virtual-screen unit is one pixel, with money and men to spare. The
// HUD effects go under a plain view standing for the HUD.
struct cActionWindowLevel
{
    cActionWindowLevel() : engine{"common"}, config(new cGameConfig()), units(new cUnitsConfig()), level(new cGameBase())
    {
        level->m_cell_offset_right = ruk::Vector2(32, 16);
        level->m_cell_offset_down = ruk::Vector2(-32, 16);
        level->m_field_offset = ruk::Vector2(512, 300);
        std::string lots;
        for (int x = 0; x < 3; ++x)
            for (int y = 0; y < 3; ++y)
                lots += "<C Type='LotCell' Pos='" + std::to_string(x) + " " + std::to_string(y) + "'/>";
        auto map = xmlDocument("<Level><Cells>" + lots + "</Cells></Level>", "Levels/n1.xml");
        level->loadStaticMap(map.get());
        hud = new ruk::cPicture(nullptr);
        hud->show();
        hud->enable();
        factory.reset(new cGameUI());
        factory->setLevelUI(hud);
        level->m_resources.addItem(RES_MONEY, 5000);
        level->m_resources.addItem(RES_MEN, 20);
    }
    // The level goes before the HUD its effects live under.
    ~cActionWindowLevel()
    {
        level->m_controller.Stop();
        level.reset();
        factory.reset();
        ruk::cScavenger::discard(hud);
        engine.app().frames(2);
    }

    // Ticks the level's actions once per frame until the condition holds.
    template <class Condition>
    bool runUntil(Condition condition)
    {
        return engine.app().runUntil(
            [&] {
                level->m_controller.Update();
                return condition();
            },
            10);
    }
    cScreenshot screenshot() { return cScreenshot(engine.app().engine()->mWindow); }
    // Pixels that differ between the pictures in the box of that half size around the centre.
    static int changed(const cScreenshot& a, const cScreenshot& b, const ruk::Vector2& centre, int half_w,
                       int half_h)
    {
        return changedPixels(a, b, int(centre.x), int(centre.y), half_w, half_h);
    }

    // First: the registries read the engine's resources.
    cUiTestEngine engine;
    std::unique_ptr<cGameConfig> config;
    std::unique_ptr<cUnitsConfig> units;
    std::unique_ptr<cGameBase> level;
    ruk::cPicture* hud = nullptr;
    std::unique_ptr<cGameUI> factory;
};
