#include "Config/GameStatics.h"
#include "Units/cUnit.h"
#include "Units/cUnitsConfig.h"
#include "Units/cViewState.h"
#include "Level/cGameBase.h"
#include "Config/cGameConfig.h"
#include "core/cEngine.h"
#include "support/cLogCapture.h"
#include "support/cScreenshot.h"
#include "support/cUiTestEngine.h"
#include <OgreRenderWindow.h>
#include <gtest/gtest.h>
#include <memory>
#include <set>

// One unit of every shipped type with a view file, drawn from the shipped pictures in a
// 1024 x 768 window, where one virtual-screen unit is one pixel.
namespace
{
using namespace ruk;

TEST(ShippedUnitViewsInAWindow, EveryTypeShowsAColourfulPictureInItsBox)
{
    cLogCapture log;
    cUiTestEngine engine{"common"};
    std::unique_ptr<cGameConfig> config(new cGameConfig());
    std::unique_ptr<cUnitsConfig> units(new cUnitsConfig());
    std::unique_ptr<cGameBase> level(new cGameBase());
    level->m_cell_offset_right = Vector2(32, 16);
    level->m_cell_offset_down = Vector2(-32, 16);
    log.clear();

    struct sShown
    {
        cUnitPtr unit;
        Vector2 at;
    };
    std::vector<sShown> shown;
    for (UnitTypeId id = 0; units->getUnitType(id); ++id)
    {
        cUnitTypePtr type = units->getUnitType(id);
        if (units->isCategoryOf(type->m_category_id, CATEGORY_RES) ||
            units->isCategoryOf(type->m_category_id, CATEGORY_VEHICLE) ||
            units->isCategoryOf(type->m_category_id, CATEGORY_PEDS))
            continue;
        const int k = int(shown.size());
        // Ten a row, six rows: room for 60 types.
        const Vector2 at(70 + (k % 10) * 96, 140 + (k / 10) * 104);
        cUnitPtr unit = cUnit::createUnit(level.get(), type->m_name, id, 0, at);
        unit->setPlayer(true);
        // Some are being built, some damaged, the rest idle.
        eUnitState state = US_IDLE;
        if (k % 4 == 1 && !unit->m_up_table[0][US_BUILD].empty())
            state = US_BUILD;
        else if (k % 4 == 2 && !unit->m_up_table[0][US_DAMAGED].empty())
            state = US_DAMAGED;
        unit->setState(state, true);
        shown.push_back({unit, at});
    }
    ASSERT_GT(shown.size(), 20u);
    ASSERT_LE(shown.size(), 60u) << "more types than the window holds";
    cTestApplication& app = engine.app();
    app.frames(3);
    const cScreenshot shot(app.engine()->mWindow);
    ASSERT_TRUE(shot.ok());

    for (const sShown& s : shown)
    {
        SCOPED_TRACE(s.unit->getId());
        // The box over the unit's cell where every picture stands.
        std::set<int> colours;
        int drawn = 0;
        for (int y = int(s.at.y) - 40; y <= int(s.at.y) + 12; ++y)
            for (int x = int(s.at.x) - 28; x <= int(s.at.x) + 28; ++x)
            {
                const cScreenshot::sPixel p = shot.at(x, y);
                if (p.r + p.g + p.b > 30)
                    ++drawn;
                colours.insert((p.r / 32) * 64 + (p.g / 32) * 8 + p.b / 32);
            }
        EXPECT_GT(drawn, 80) << "the unit is drawn";
        EXPECT_GE(colours.size(), 4u) << "shaded and outlined, no flat square";
    }
    std::string problems;
    for (const std::string& line : log.lines())
        if (line.find("Error: ") != std::string::npos || line.find("Warning: ") != std::string::npos)
            problems += line + "\n";
    EXPECT_EQ(problems, "");

    // The units go at the end of the next frame, as in the game.
    shown.clear();
    level.reset();
    app.frames(2);
}
} // namespace
