// The shipped level 1 in a running engine with its traffic: once the level runs, cars and
// walkers come onto its road, and two pictures a second apart show them moved along it.
#include "../cShippedLevelFixture.h"
#include "Controllers/MoveActionItem.h"
#include "core/cEngine.h"
#include "support/cScreenshot.h"
#include <OgreRenderWindow.h>
#include <boost/pointer_cast.hpp>
#include <gtest/gtest.h>
#include <set>

namespace
{
using namespace ruk;

class ShippedLevelTraffic : public cShippedLevelFixture
{
protected:
    // The traffic units on the field and where they are drawn.
    std::vector<std::pair<cUnitPtr, Vector2>> traffic(ActionTypes type)
    {
        std::vector<std::pair<cUnitPtr, Vector2>> found;
        for (const auto& entry : m_game->m_controller.getStartedActions())
        {
            auto mover = boost::dynamic_pointer_cast<TrafficMoveAction>(entry.second);
            if (entry.second->getType() == type && mover && mover->getUnit())
                found.emplace_back(mover->getUnit(), mover->getUnit()->getPosition());
        }
        return found;
    }
    // The vehicles that wait behind another: the cell each drives to is held by another.
    void noteWaitingVehicles(std::set<cUnitPtr>& waiting)
    {
        for (const auto& entry : m_game->m_controller.getStartedActions())
            if (auto driver = boost::dynamic_pointer_cast<MoveActionItem>(entry.second))
            {
                const cUnitPtr& next = driver->getNextCell();
                if (driver->getUnit() && next && next->getOccupant() && next->getOccupant() != driver->getUnit())
                    waiting.insert(driver->getUnit());
            }
    }
};

TEST_F(ShippedLevelTraffic, CarsAndWalkersMoveAlongTheRoad)
{
    cTestApplication& app = m_engine.app();
    sLevelInfo info;
    info.level = 1;
    info.traffic_density = Vector2(0.3f, 0.6f);
    m_game = new cGame(info, nullptr);
    ASSERT_TRUE(app.runUntil([this] { return m_game->processLoad(); }, 60));
    m_game->onLoadFinish();
    app.frames(3);
    m_game->buyRes(RES_MEN, 1, 0);
    ASSERT_EQ(m_game->m_level_state, LEVEL_RUNNING);
    ASSERT_TRUE(app.runUntil([this] { return !traffic(AT_MOVE).empty() && traffic(AT_MOVE_PED).size() >= 2; }, 60));
    app.frames(2);

    const auto vehicles = traffic(AT_MOVE), walkers = traffic(AT_MOVE_PED);
    const cScreenshot before(app.engine()->mWindow);
    ASSERT_TRUE(before.ok());
    const Float start = m_game->m_level_time;
    // A vehicle that brakes behind another during the second may rightly stand still.
    std::set<cUnitPtr> waited;
    ASSERT_TRUE(app.runUntil(
        [&] {
            noteWaitingVehicles(waited);
            return m_game->m_level_time >= start + 1;
        },
        30));
    const cScreenshot after(app.engine()->mWindow);
    ASSERT_TRUE(after.ok());

    // Each one still there that never waited behind another has moved along the road, and the
    // picture shows it where it went.
    int moved_vehicles = 0, moved_walkers = 0;
    for (const auto& group : {std::make_pair(&vehicles, &moved_vehicles), std::make_pair(&walkers, &moved_walkers)})
        for (const auto& entry : *group.first)
        {
            const cUnitPtr& unit = entry.first;
            if (!unit->isVisible() || waited.count(unit))
                continue;
            const Vector2 now = unit->getPosition();
            EXPECT_GT(now.distance(entry.second), 5) << unit->getId() << " at " << now;
            const int changed = changedPixels(before, after, int(now.x), int(now.y) - 10, 10, 10);
            EXPECT_GT(changed, 15) << unit->getId() << " at " << now;
            ++*group.second;
        }
    EXPECT_GT(moved_vehicles, 0);
    EXPECT_GT(moved_walkers, 0);
    for (const std::string& line : m_log.lines())
        EXPECT_EQ(line.find("Error: "), std::string::npos) << line;
}
}
