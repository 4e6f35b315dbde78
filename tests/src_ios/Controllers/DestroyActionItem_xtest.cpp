/*
 * Puts one heap of shipped litter on a small level in a window, waits out its fade, then pulls it
 * down, comparing screenshots taken on the way. Each stage polls the running action or the unit's
 * alpha instead of counting frames, and the next stage starts only when the last action has ended.
 * The picture of the whole litter serves twice: against the half-faded one before it and the
 * half-cleared one after it.
 */
#include "Controllers/CreateDynGarbageAction.h"
#include "Controllers/DestroyActionItem.h"
#include "Units/cViewState.h"
#include "cActionWindowLevel.h"
#include "support/cLogCapture.h"
#include <gtest/gtest.h>

// Shipped litter appearing on a small level of lots, half faded in and then whole; then
// its clearing under the progress ring and the dust, and the free lot after it.
namespace
{
using namespace ruk;

TEST(DemolitionInAWindow, LitterFadesInAndIsClearedUnderItsRingAndDust)
{
    cLogCapture log;
    cActionWindowLevel w;
    w.level->drawGraph(UNIT_TYPE_LOT_CELL);
    // Short times, so the test waits little.
    w.config->waste_show_time = 1;
    w.config->destroy_time_factor = 0.75f;
    ASSERT_TRUE(w.config->UsePyro);
    // Drops what the setup logged, so the check of problems at the end covers only the litter's
    // coming and going.
    log.clear();

    const Vector2 cell(1, 1);
    const Vector2 site = w.level->cellCenterPoint(cell);
    w.level->m_controller.createDynGarbageAction(cell, w.units->getUnitType(w.units->unitIntType("Litter")), site);
    auto appear =
        boost::dynamic_pointer_cast<CreateDynGarbageAction>(w.level->m_controller.getStartedActions().begin()->second);
    ASSERT_TRUE(appear);
    cUnitPtr litter = appear->getUnit();
    ASSERT_TRUE(litter && litter->getCurrentState());
    ASSERT_TRUE(w.runUntil([&] { return litter->getCurrentState()->getAlpha() >= 0.4f; }));
    const cScreenshot fading = w.screenshot();
    ASSERT_TRUE(fading.ok());
    ASSERT_TRUE(w.runUntil([&] { return !appear->isRunning(); }));
    // Lets the finished fade reach the screen before the picture that later ones are compared
    // with.
    w.engine.app().frames(2);
    const cScreenshot whole = w.screenshot();
    ASSERT_TRUE(whole.ok());
    EXPECT_GT(w.changed(fading, whole, site, 24, 16), 50) << "the litter grew solid";
    EXPECT_EQ(litter->m_locked_by, 0);

    // 2 s x 0.75: the ring and the dust for 1.5 s.
    w.level->m_controller.destroyUnit(litter);
    auto demolition =
        boost::dynamic_pointer_cast<DestroyActionItem>(w.level->m_controller.getStartedActions().begin()->second);
    ASSERT_TRUE(demolition);
    EXPECT_EQ(demolition->getDust().getViews().size(), 1u) << "one picture over the litter's one cell";
    // Half of the 1.5 s, so ring and dust are both caught well inside their run.
    ASSERT_TRUE(w.runUntil([&] { return demolition->getElapsed() > 0.75f; }));
    const cScreenshot clearing = w.screenshot();
    ASSERT_TRUE(clearing.ok());
    ASSERT_TRUE(w.runUntil([&] { return !demolition->isRunning(); }));
    w.engine.app().frames(3);
    const cScreenshot cleared = w.screenshot();
    ASSERT_TRUE(cleared.ok());

    EXPECT_TRUE(litter->isDestroyed());
    EXPECT_GT(w.changed(whole, clearing, site + Vector2(0, -30), 40, 40), 200) << "the ring and the dust came";
    EXPECT_GT(w.changed(clearing, cleared, site + Vector2(0, -30), 40, 40), 200) << "the ring, dust and litter went";
    // A patch away from the site is the control: a change here would mean the differences above
    // are not the demolition's alone.
    EXPECT_EQ(w.changed(clearing, cleared, Vector2(100, 650), 50, 50), 0) << "nothing else changed";
    EXPECT_EQ(log.problems(), "");
    litter.reset();
}
}
