// The level's actions against the level clock when frames come slowly.
#include "cRepairFixture.h"
#include <functional>

using namespace ruk;

namespace
{
class SlowFrames : public cRepairFixture
{
protected:
    // A frame of a slow machine, handed to the actions whole.
    void slowFrame(Float dt)
    {
        m_clock->update(dt);
        m_sounds->absoluteProcess();
        controller().Update();
    }
};

// Half-second frames: the level clock counts each as its longest frame, and so does
// every action it runs, so a slow machine finishes nothing sooner against the clock.
TEST_F(SlowFrames, AnActionRunsByTheLevelsFrameTimeNotTheRawOne)
{
    const struct
    {
        const char* action;
        Float duration;
        std::function<ActionItemPtr()> start;
    } cases[] = {
        {"a build", 10,
         [this] {
             cUnitPtr house = build("Cottage", Vector2(0, 0));
             controller().buildUnit(house, m_level->getCell(house->getCellMin()));
             return running<ActionItem>(AT_BUILD);
         }},
        {"an upgrade", 8,
         [this] {
             cUnitPtr tower = working("Tower", Vector2(1, 1));
             tower->setUpgradeLevel(1, US_IDLE, true);
             controller().upgradeUnit(tower);
             return running<ActionItem>(AT_UPGRADE);
         }},
        {"a rent cycle", 5,
         [this] {
             cUnitPtr house = working("Cottage", Vector2(0, 4));
             controller().produceRent(house);
             return house->getRentAction();
         }},
        {"a repair", 10,
         [this] {
             controller().repairUnit(damaged("Shack", Vector2(3, 3)));
             return running<ActionItem>(AT_REPAIR);
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.action);
        const ActionItemPtr action = c.start();
        ASSERT_TRUE(action);
        Float level_clock = 0;
        for (int i = 0; i < 10; ++i)
        {
            slowFrame(0.5f);
            level_clock += levelFrameTime();
        }
        EXPECT_FLOAT_EQ(level_clock, 10 * MAX_LEVEL_FRAME_TIME);
        EXPECT_NEAR(action->getTimeLeft(), c.duration - level_clock, 1e-4f);
        controller().Stop();
    }
}
}
