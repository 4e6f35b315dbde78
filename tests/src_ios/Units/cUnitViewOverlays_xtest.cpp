#include "UI/Hud/cGameUI.h"
#include "UI/Hud/cIconTextExt.h"
#include "UI/Hud/cUnitProgress.h"
#include "Units/cUnit.h"
#include "Units/cUnitsConfig.h"
#include "Units/cViewState.h"
#include "Level/cGameBase.h"
#include "Config/cGameConfig.h"
#include "cUnitViewFixture.h"
#include "core/cEngine.h"
#include "support/cLogCapture.h"
#include "support/cScreenshot.h"
#include "support/cUiTestEngine.h"
#include "ui/views/core/cPicture.h"
#include <OgreRenderWindow.h>
#include <gtest/gtest.h>
#include <memory>

// The shipped units and HUD effects in a 1024 x 768 window, where one virtual-screen unit
// is one pixel: a selected park marks the town houses around it, a damaged cottage under
// the pointer shows its status icon and its eco bar.
namespace
{
using namespace ruk;

// The number of pixels that differ between two pictures in the box around centre.
int changed(const cScreenshot& a, const cScreenshot& b, const Vector2& centre, int half_w, int half_h)
{
    return changedPixels(a, b, int(centre.x), int(centre.y), half_w, half_h);
}

// The summed channels of the picture of a 2 x 2 house standing at pos.
cScreenshot::sPixel houseSum(const cScreenshot& shot, const Vector2& pos)
{
    cScreenshot::sPixel sum{0, 0, 0};
    for (int y = int(pos.y) - 60; y < int(pos.y) + 10; ++y)
        for (int x = int(pos.x) - 30; x < int(pos.x) + 30; ++x)
        {
            const cScreenshot::sPixel p = shot.at(x, y);
            sum.r += p.r;
            sum.g += p.g;
            sum.b += p.b;
        }
    return sum;
}

TEST(UnitOverlaysInAWindow, ASelectedParkMarksTheHousesAroundAndACottageShowsItsStatusAndBar)
{
    cLogCapture log;
    cUiTestEngine engine{"common"};
    std::unique_ptr<cGameConfig> config(new cGameConfig());
    // Everything at once, for one screenshot.
    config->show_bubble_time = 0;
    config->feature_show_time = 0;
    config->eco_rent_show_time = 0;
    config->eco_effect_distance = 2;
    std::unique_ptr<cUnitsConfig> units(new cUnitsConfig());
    std::unique_ptr<cGameUI> factory(new cGameUI());
    cPicture* hud = new cPicture(nullptr);
    hud->show();
    hud->enable();
    factory->setLevelUI(hud);
    cRecordingGame game;
    std::unique_ptr<cGameBase> level(new cGameBase());
    level->m_cell_offset_right = Vector2(40, 20);
    level->m_cell_offset_down = Vector2(-40, 20);
    level->m_field_offset = Vector2(512, 150);
    auto place = [&](const char* type, const Vector2& cell) {
        cUnitPtr unit = level->buildUnit(type, Vector2::ZERO, level->cellCenterPoint(cell));
        unit->setPlayer(true);
        unit->setState(US_IDLE, true);
        unit->setPowerOn(true);
        return unit;
    };
    cUnitPtr park = place("Park", Vector2(5, 5));
    std::vector<cUnitPtr> marked = {place("TownHouse", Vector2(2, 5)), place("TownHouse", Vector2(7, 3)),
                                    place("TownHouse", Vector2(5, 8))};
    cUnitPtr reference = place("TownHouse", Vector2(12, 12));
    cUnitPtr cottage = place("Cottage", Vector2(10, 2));
    cottage->setEcoUpLevel(1);
    log.clear();
    cTestApplication& app = engine.app();
    app.frames(3);
    const cScreenshot before(app.engine()->mWindow);
    ASSERT_TRUE(before.ok());

    park->setSelected(true);
    park->showNeighboursSideEffects(park);
    cottage->showDamagedIcon(true);
    cottage->updateDimmish();
    cottage->setSelected(true);
    app.frames(3);
    const cScreenshot after(app.engine()->mWindow);
    ASSERT_TRUE(after.ok());

    for (const cUnitPtr& house : marked)
    {
        SCOPED_TRACE(house->getId());
        ASSERT_TRUE(house->m_ecoRentIcon);
        EXPECT_EQ(house->m_ecoRentIcon->m_text.asUTF8(), "+5") << "a tenth of the rent of 45";
        const Vector2 badge = house->getPosition() + house->m_ecoRentOffset;
        EXPECT_GT(changed(before, after, badge, 44, 16), 60) << "the badge is drawn";
        // Green tint: red and blue fall against the same house untinted.
        const cScreenshot::sPixel tinted = houseSum(after, house->getPosition());
        const cScreenshot::sPixel plain = houseSum(after, reference->getPosition());
        EXPECT_LT(tinted.r, plain.r * 0.85) << "red " << tinted.r << " against " << plain.r;
        EXPECT_GT(tinted.g, plain.g * 0.9) << "green " << tinted.g << " against " << plain.g;
    }
    EXPECT_FALSE(reference->m_ecoRentIcon) << "out of range";

    const Vector2 status = cottage->getPosition() + cottage->m_statusOffset;
    EXPECT_GT(changed(before, after, status, 16, 16), 300) << "the status icon is drawn";
    ASSERT_TRUE(cottage->m_ecoProgress);
    EXPECT_TRUE(cottage->m_ecoProgress->isVisible());
    const Vector2 bar = cottage->getPosition() + cottage->m_ecoOffset;
    EXPECT_GT(changed(before, after, bar, 22, 5), 30) << "the eco bar is drawn";

    std::string problems;
    for (const std::string& line : log.lines())
        if (line.find("Error: ") != std::string::npos || line.find("Warning: ") != std::string::npos)
            problems += line + "\n";
    EXPECT_EQ(problems, "");

    // The units go first, while the HUD stands, as in the game.
    level.reset();
    park.reset();
    marked.clear();
    reference.reset();
    cottage.reset();
    app.frames(2);
    factory->setLevelUI(nullptr);
    cScavenger::discard(hud);
    app.frames(2);
}
} // namespace
