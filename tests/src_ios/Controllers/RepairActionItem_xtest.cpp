#include "Controllers/RepairActionItem.h"
#include "Config/GameStatics.h"
#include "UI/Hud/cGameUI.h"
#include "Units/cUnitsConfig.h"
#include "Units/cViewState.h"
#include "Level/cGameBase.h"
#include "Config/cGameConfig.h"
#include "core/cEngine.h"
#include "support/cLogCapture.h"
#include "support/cScreenshot.h"
#include "support/cUiTestEngine.h"
#include "support/xmlText.h"
#include "ui/utils/uiScavenger.h"
#include "ui/views/core/cPicture.h"
#include <OgreRenderWindow.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>

// A shipped town house, damaged, on a small level of lots in a 1024 x 768 window, where
// one virtual-screen unit is one pixel: the scaffold half built around it, the left and
// top tiles behind the house and the bottom and right ones in front of it.
namespace
{
using namespace ruk;

TEST(RepairInAWindow, AHalfBuiltScaffoldStandsAroundADamagedHouse)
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
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y)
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

    const Vector2 site = level->cellCenterPoint(Vector2(1, 1));
    cUnitPtr house = level->buildUnit("TownHouse", Vector2::ZERO, site);
    house->setPlayer(true);
    house->setState(US_IDLE, true);
    house->setDamaged(true);
    cTestApplication& app = engine.app();
    app.frames(3);
    const cScreenshot before(app.engine()->mWindow);
    ASSERT_TRUE(before.ok());
    log.clear();

    level->m_controller.repairUnit(house);
    auto action = boost::dynamic_pointer_cast<RepairActionItem>(level->m_controller.getStartedActions().begin()->second);
    ASSERT_TRUE(action);
    ASSERT_EQ(action->getTilesCount(), 24u) << "8 around a 2 x 2 house, 3 rows";
    const auto tick = [&] {
        level->m_controller.Update();
        return false;
    };
    // The clock stands once half the tiles are up.
    ASSERT_TRUE(app.runUntil([&] { return tick() || action->getTiles().size() >= 12; }, 10));
    app.frames(3);
    const cScreenshot during(app.engine()->mWindow);
    ASSERT_TRUE(during.ok());

    const Float house_deep = house->getCurrentState()->getDeep();
    const std::vector<RepairEffect::tTile*>& tiles = action->getTiles();
    ASSERT_EQ(tiles.size(), 12u);
    for (size_t i = 0; i < tiles.size(); ++i)
    {
        const RepairEffect::eTileKind kind = RepairEffect::tileKind(i % 8, 2, 2);
        if (kind == RepairEffect::TILE_LEFT || kind == RepairEffect::TILE_TOP)
            EXPECT_LT(tiles[i]->getDeep(), house_deep) << i << ": behind the house";
        else
            EXPECT_GT(tiles[i]->getDeep(), house_deep) << i << ": in front of the house";
        EXPECT_TRUE(tiles[i]->isVisible()) << i;
    }
    // The bottom corner cell carries bottom and right tiles in front of the house.
    const Vector2 bottom = level->getCell(house->getCellMax())->getPosition();
    EXPECT_GT(changedPixels(before, during, int(bottom.x), int(bottom.y), 24, 12), 50) << "the front tiles";
    EXPECT_EQ(changedPixels(before, during, 100, 650, 50, 50), 0) << "nothing else changed";
    EXPECT_EQ(log.problems(), "");

    level->m_controller.Stop();
    house.reset();
    level.reset();
    factory.reset();
    cScavenger::discard(hud);
    app.frames(2);
}
}
