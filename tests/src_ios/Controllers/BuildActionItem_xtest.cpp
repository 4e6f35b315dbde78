#include "Controllers/BuildActionItem.h"
#include "cActionWindowLevel.h"
#include "support/cLogCapture.h"
#include <gtest/gtest.h>

// A shipped cottage built on a small level of lots: its build look under the progress
// ring and the dust, then its finished look alone.
namespace
{
using namespace ruk;

TEST(BuildInAWindow, AHouseIsBuiltUnderItsRingAndDustAndThenStandsAlone)
{
    cLogCapture log;
    cActionWindowLevel w;
    // A short build, so the test waits little; the dust comes at its usual share of it.
    w.units->getUnitType(w.units->unitIntType("Cottage"))->m_upgrades[0]->m_upgrade_time = 1.5f;
    ASSERT_TRUE(w.config->UsePyro);
    log.clear();

    const Vector2 site = w.level->cellCenterPoint(Vector2(1, 1));
    cUnitPtr house = w.level->buildUnit("Cottage", Vector2::ZERO, site);
    w.level->m_controller.buildUnit(house, cUnitPtr());
    auto action =
        boost::dynamic_pointer_cast<BuildActionItem>(w.level->m_controller.getStartedActions().begin()->second);
    ASSERT_TRUE(action);
    ASSERT_TRUE(w.runUntil([&] { return action->getDust().isStarted(); }));
    EXPECT_EQ(action->getDust().getViews().size(), 1u) << "one picture over the cottage's one cell";
    w.runUntil([&] { return action->getElapsed() > 1.0f; });
    const cScreenshot during = w.screenshot();
    ASSERT_TRUE(during.ok());
    ASSERT_TRUE(w.runUntil([&] { return !action->isRunning(); }));
    w.engine.app().frames(3);
    const cScreenshot after = w.screenshot();
    ASSERT_TRUE(after.ok());

    EXPECT_EQ(house->getState(), US_IDLE);
    EXPECT_GT(w.changed(during, after, site + house->m_progressOffset, 24, 24), 100) << "the ring is gone";
    EXPECT_GT(w.changed(during, after, site + Vector2(0, -30), 40, 40), 200) << "the build look and dust are gone";
    EXPECT_EQ(w.changed(during, after, Vector2(100, 650), 50, 50), 0) << "nothing else changed";
    EXPECT_EQ(log.problems(), "");
}
}
