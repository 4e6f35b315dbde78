#include "Units/cUnit.h"
#include "cShippedGameFixture.h"

using namespace ruk;

namespace
{
class ShippedLevelLoad : public cShippedGameFixture
{
};

TEST_F(ShippedLevelLoad, EveryLevelLoadsWithoutAWarning)
{
    for (Int level = 1; level <= LEVELS; ++level)
    {
        SCOPED_TRACE("level " + std::to_string(level));
        cGame& game = makeGame(level);
        const int steps = loadSteps();
        EXPECT_LT(steps, 1000);
        EXPECT_FALSE(game.m_units.empty());
        EXPECT_FALSE(game.m_road_tiles.empty());
        EXPECT_FALSE(game.m_goals.m_goals.empty());
        for (const cUnitPtr& unit : game.m_units)
            EXPECT_EQ(unit->getState(), US_IDLE) << unit->getId();
        EXPECT_EQ(warnings(), 0u);
        for (const std::string& line : m_log.lines())
            if (line.find("Warning: ") != std::string::npos || line.find("Error: ") != std::string::npos)
                ADD_FAILURE() << line;
        m_log.clear();
    }
}
}
