// The storms of the shipped levels come spaced, as a disaster that the player can see coming
// and answer: on a level left running with its own draws (a fixed seed each run), while a
// player repairs every building a storm strikes at once, no storm strikes within a minute
// of the last, and no building is struck again within a minute and a half of its repair.
#include "Units/cUnit.h"
#include "cShippedGameFixture.h"
#include <cstdlib>
#include <map>

using namespace ruk;

namespace
{
// The least game time between two storms.
const Float STORM_SPACING = 60;
// The least game time a building repaired at once is spared after its repair.
const Float SPARED_AFTER_REPAIR = 90;
// The frame of the level's clock, and the runs of each level (their seeds).
const Float FRAME = 0.1f;
const unsigned RUNS = 3;

class ShippedStorms : public cShippedGameFixture, public testing::WithParamInterface<Int>
{
protected:
    // Level `level` loaded, its start effect over and its clock running.
    cGame& runningLevel(Int level)
    {
        cGame& game = makeGame(level);
        loadSteps();
        game.onLoadFinish();
        for (int frame = 0; frame < 1000 && game.m_level_state < LEVEL_READY; ++frame)
            m_frames.frame(FRAME);
        game.runLevel();
        return game;
    }
};

TEST_P(ShippedStorms, StrikeAMinuteApartAndSpareABuildingJustRepaired)
{
    const Int level = GetParam();
    const Float silver = Float(cGameConfig::getSingletonPtr()->silverTime(level));
    for (unsigned seed = 1; seed <= RUNS; ++seed)
    {
        SCOPED_TRACE("level " + std::to_string(level) + ", seed " + std::to_string(seed));
        std::srand(seed);
        cGame& game = runningLevel(level);
        ASSERT_EQ(game.m_level_state, LEVEL_RUNNING);
        // The buildings damaged before, with the game time their repair ends; the buildings
        // repaired, with the time it ended.
        std::map<cUnit*, Float> damaged, repaired;
        for (const cUnitPtr& unit : game.m_units)
            if (unit->isDamaged())
                damaged[unit.get()] = 0;
        Float last_strike = -STORM_SPACING;
        int strikes = 0;
        // The level's silver time, frame by frame; a level that stops its clock ends the run.
        const int frames = int(silver / FRAME);
        for (int frame = 0; frame < frames && game.m_level_state == LEVEL_RUNNING; ++frame)
        {
            m_frames.frame(FRAME);
            const Float now = game.m_level_time;
            for (const cUnitPtr& unit : game.m_units)
            {
                if (!unit->isDamaged() || damaged.count(unit.get()))
                    continue;
                ++strikes;
                EXPECT_GE(now - last_strike, STORM_SPACING) << "a storm at " << now << " s";
                const auto before = repaired.find(unit.get());
                if (before != repaired.end())
                {
                    EXPECT_GE(now - before->second, SPARED_AFTER_REPAIR)
                        << unit->getId() << ", repaired at " << before->second << " s, struck at " << now << " s";
                }
                last_strike = now;
                damaged[unit.get()] = now + unit->repairTime();
            }
            // A repair started at the strike ends after the building's repair time.
            for (auto it = damaged.begin(); it != damaged.end();)
            {
                if (it->second > 0 && it->second <= now)
                {
                    it->first->setDamaged(false);
                    repaired[it->first] = now;
                    it = damaged.erase(it);
                    game.onActionFinished();
                }
                else
                    ++it;
            }
        }
        const Vector2 delay = game.m_no_damage_delay;
        if (delay.y > 0)
        {
            EXPECT_GT(strikes, 0) << "the level's storms strike";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryShippedLevel, ShippedStorms, testing::Range<Int>(1, cShippedGameFixture::LEVELS + 1));
} // namespace
