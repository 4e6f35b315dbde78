#include "Controllers/BuildActionItem.h"
#include "GameStatics.h"
#include "UI/cGameUI.h"
#include "Units/cUnitsConfig.h"
#include "cGameBase.h"
#include "cGameConfig.h"
#include "core/cEngine.h"
#include "support/cLogCapture.h"
#include "support/cScreenshot.h"
#include "support/cUiTestEngine.h"
#include "support/xmlText.h"
#include "ui/utils/uiScavenger.h"
#include "ui/views/cPicture.h"
#include <OgreRenderWindow.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>

// A shipped cottage built on a small level of lots in a 1024 x 768 window, where one
// virtual-screen unit is one pixel: its build look under the progress ring and the dust,
// then its finished look alone.
namespace
{
using namespace ruk;

// Pixels that differ between the pictures in the box of that half size around the centre.
int changed(const cScreenshot& a, const cScreenshot& b, const Vector2& centre, int half_w, int half_h)
{
    return changedPixels(a, b, int(centre.x), int(centre.y), half_w, half_h);
}

TEST(BuildInAWindow, AHouseIsBuiltUnderItsRingAndDustAndThenStandsAlone)
{
    cLogCapture log;
    cUiTestEngine engine{"common"};
    std::unique_ptr<cGameConfig> config(new cGameConfig());
    std::unique_ptr<cUnitsConfig> units(new cUnitsConfig());
    std::unique_ptr<cGameBase> level(new cGameBase());
    level->m_cell_offset_right = Vector2(32, 16);
    level->m_cell_offset_down = Vector2(-32, 16);
    level->m_field_offset = Vector2(512, 300);
    std::string lots;
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y)
            lots += "<C Type='LotCell' Pos='" + std::to_string(x) + " " + std::to_string(y) + "'/>";
    auto map = xmlDocument("<Level><Cells>" + lots + "</Cells></Level>", "Levels/n1.xml");
    level->loadStaticMap(map.get());
    // The effects go under a plain view standing for the HUD.
    cPicture* hud = new cPicture(nullptr);
    hud->show();
    hud->enable();
    std::unique_ptr<cGameUI> factory(new cGameUI());
    factory->setLevelUI(hud);
    level->m_resources.addItem(RES_MONEY, 5000);
    level->m_resources.addItem(RES_MEN, 20);
    // A short build, so the test waits little; the dust comes at its usual share of it.
    units->getUnitType(units->unitIntType("Cottage"))->m_upgrades[0]->m_upgrade_time = 1.5f;
    ASSERT_TRUE(config->UsePyro);
    log.clear();

    const Vector2 site = level->cellCenterPoint(Vector2(1, 1));
    cUnitPtr house = level->buildUnit("Cottage", Vector2::ZERO, site);
    level->m_controller.buildUnit(house, cUnitPtr());
    auto action = boost::dynamic_pointer_cast<BuildActionItem>(level->m_controller.getStartedActions().begin()->second);
    ASSERT_TRUE(action);
    cTestApplication& app = engine.app();
    const auto tick = [&] {
        level->m_controller.Update();
        return false;
    };
    ASSERT_TRUE(app.runUntil([&] { return tick() || action->getDust().isStarted(); }, 10));
    EXPECT_EQ(action->getDust().getViews().size(), 1u) << "one picture over the cottage's one cell";
    app.runUntil([&] { return tick() || action->getElapsed() > 1.0f; }, 10);
    const cScreenshot during(app.engine()->mWindow);
    ASSERT_TRUE(during.ok());
    ASSERT_TRUE(app.runUntil([&] { return tick() || !action->isRunning(); }, 10));
    app.frames(3);
    const cScreenshot after(app.engine()->mWindow);
    ASSERT_TRUE(after.ok());

    EXPECT_EQ(house->getState(), US_IDLE);
    EXPECT_GT(changed(during, after, site + house->m_progressOffset, 24, 24), 100) << "the ring is gone";
    EXPECT_GT(changed(during, after, site + Vector2(0, -30), 40, 40), 200) << "the build look and dust are gone";
    EXPECT_EQ(changed(during, after, Vector2(100, 650), 50, 50), 0) << "nothing else changed";
    EXPECT_EQ(log.problems(), "");

    level->m_controller.Stop();
    house.reset();
    level.reset();
    factory.reset();
    cScavenger::discard(hud);
    app.frames(2);
}
}
