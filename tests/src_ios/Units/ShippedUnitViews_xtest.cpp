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
#include <OgreImage.h>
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

// Litter must read at the level's scale and lie where the garbage tip points, at the
// middle of its cell: each solid piece of its picture (4-connected opaque pixels) at
// least 8 pixels across, the pieces together around the cell's middle and one on it.
TEST(ShippedUnitViewsInAWindow, LitterIsLargeEnoughToSeeInTheMiddleOfItsCell)
{
    cUiTestEngine engine{"common"};
    for (const char* name : {"textures/units/litter.png", "textures/units/floating_litter.png"})
    {
        SCOPED_TRACE(name);
        Ogre::Image picture;
        picture.load(name, RESOURCE_GROUP_GAME_DATA);
        const int width = int(picture.getWidth()), height = int(picture.getHeight());
        std::vector<char> seen(size_t(width * height), 0);
        const auto solid = [&](int x, int y) { return picture.getColourAt(x, y, 0).a > 0.5f; };
        int left = width, right = -1, top = height, bottom = -1, pieces = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                if (seen[size_t(y * width + x)] || !solid(x, y))
                    continue;
                // One piece by flood fill.
                int x0 = x, x1 = x, y0 = y, y1 = y;
                std::vector<std::pair<int, int>> open{{x, y}};
                seen[size_t(y * width + x)] = 1;
                while (!open.empty())
                {
                    const auto [px, py] = open.back();
                    open.pop_back();
                    x0 = std::min(x0, px), x1 = std::max(x1, px), y0 = std::min(y0, py), y1 = std::max(y1, py);
                    for (const auto& [nx, ny] : {std::make_pair(px + 1, py), std::make_pair(px - 1, py),
                                                 std::make_pair(px, py + 1), std::make_pair(px, py - 1)})
                        if (nx >= 0 && nx < width && ny >= 0 && ny < height && !seen[size_t(ny * width + nx)] &&
                            solid(nx, ny))
                        {
                            seen[size_t(ny * width + nx)] = 1;
                            open.emplace_back(nx, ny);
                        }
                }
                ++pieces;
                EXPECT_GE(std::min(x1 - x0, y1 - y0) + 1, 8) << "a piece at " << x0 << " " << y0;
                left = std::min(left, x0), right = std::max(right, x1), top = std::min(top, y0),
                bottom = std::max(bottom, y1);
            }
        ASSERT_GT(pieces, 0);
        // Where the garbage tip's arrow points.
        EXPECT_TRUE(solid(width / 2, height / 2)) << "no litter in the middle of the cell";
        EXPECT_NEAR((left + right) / 2.0, width / 2.0, 6) << "the litter stands beside its cell's middle";
        EXPECT_NEAR((top + bottom) / 2.0, height / 2.0, 6) << "the litter stands beside its cell's middle";
    }
}
} // namespace
