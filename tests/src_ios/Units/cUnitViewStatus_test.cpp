/*
 * Tests what a unit view shows over its unit: the status icon, the feature bars and the fade that
 * makes it translucent. A unit has a single status icon, reused for whichever status is set; it
 * grows from nothing like a bubble, then stands at the status offset or moves aside from the
 * rectangles in m_game.controls. Time passes through frames(), an eighth of a second each, and
 * needs an installed level object. Tests that change the config do so before the unit is made or
 * the effect started.
 */
#include "cUnitViewOverlaysFixture.h"
#include <cmath>

using namespace ruk;

namespace
{
class UnitViewStatus : public cUnitViewOverlaysFixture
{
protected:
    // Needs a status to have been shown before, as the icon is not made until then.
    static Vector2 iconSize(const cUnitPtr& unit) { return unit->m_statusIcon->getSize(); }
};

TEST_F(UnitViewStatus, ANewStatusReplacesTheShownOneInTheSameIconAndBubblesAgain)
{
    cUnitPtr unit = idle("Home", Vector2(3, 3));
    unit->showDamagedIcon(true);
    ASSERT_TRUE(unit->m_statusIcon);
    cTextAnimButton* icon = unit->m_statusIcon;
    EXPECT_EQ(icon->getParent(), unit.get());
    EXPECT_EQ(iconSize(unit), Vector2::ZERO);
    EXPECT_FALSE(icon->isDeepProcessing());
    frames(4);
    EXPECT_GT(iconSize(unit).x, 0);

    // The first bubble is half grown at this point, so a size of zero afterwards can only come
    // from a restart.
    unit->showNoPowerIcon(true);
    EXPECT_EQ(unit->m_statusIcon, icon) << "the icon object is reused";
    EXPECT_EQ(unit->getStatus(), STATUS_NO_POWER);
    EXPECT_EQ(iconSize(unit), Vector2::ZERO) << "it bubbles up again from nothing";
    EXPECT_TRUE(icon->isVisible());
}

TEST_F(UnitViewStatus, TheSameStatusTwiceDoesNotRestartTheBubble)
{
    cUnitPtr unit = idle("Home", Vector2(3, 3));
    unit->showNoMoneyIcon(true);
    frames(2);
    const Vector2 grown = iconSize(unit);
    unit->showNoMoneyIcon(true);
    // Compared without a frame in between: a restart would have put the size back to zero.
    EXPECT_EQ(iconSize(unit), grown);
    EXPECT_EQ(unit->getStatus(), STATUS_NO_MONEY);
}

TEST_F(UnitViewStatus, HidingAStatusThatIsNotShownLeavesTheIcon)
{
    cUnitPtr unit = idle("Home", Vector2(3, 3));
    unit->hideStatusIcon(STATUS_NONE);
    EXPECT_FALSE(unit->m_statusIcon) << "nothing shown, nothing made";
    EXPECT_EQ(unit->getStatus(), STATUS_NONE);

    unit->showDamagedIcon(true);
    // Hiding names the status it is meant for. The unit shows damage, so taking away the power
    // sign must change neither the icon nor the status.
    unit->showNoPowerIcon(false);
    EXPECT_TRUE(unit->m_statusIcon->isVisible());
    EXPECT_EQ(unit->getStatus(), STATUS_DAMAGED);
    unit->showDamagedIcon(false);
    EXPECT_FALSE(unit->m_statusIcon->isVisible());
    EXPECT_EQ(unit->getStatus(), STATUS_NONE);
}

TEST_F(UnitViewStatus, TheBubbleReachesItsFullSizeWithinOneFrameOfTheBubbleTime)
{
    cUnitPtr unit = idle("Home", Vector2(3, 3));
    unit->showNoEcoIcon(true);
    // Seven frames are 0.875 of the bubble time and eight are all of it. The size in the eighth
    // may pass 32, hence the check with at least, and must then stay as it is.
    frames(7);
    EXPECT_LT(iconSize(unit).x, 32) << "one second at 8 frames a second: not yet";
    frames(1);
    EXPECT_GE(iconSize(unit).x, 32);
    const Vector2 full = iconSize(unit);
    frames(3);
    EXPECT_EQ(iconSize(unit), full) << "growing has stopped";
    EXPECT_FALSE(unit->m_statusIconGrowing);
    const Vector2 place = unit->getPosition() + Vector2(0, -50);
    // Both coordinates are rounded down to whole pixels after the offset of (0, -50) is added.
    EXPECT_EQ(unit->m_statusIcon->getPosition(), Vector2(std::floor(place.x), std::floor(place.y)));
}

// A bubble never covers a control nor sits under a tip: over the buttons of a placement, a
// running action's cancel button or a tip, it moves aside just past them.
TEST_F(UnitViewStatus, TheBubbleMovesAsideOffTheControlsOverTheField)
{
    // Without a bubble time the icon has its full 32 x 32 from the start, so it reaches 16 to each
    // side of its centre. The moves expected below rest on that.
    config().show_bubble_time = 0;
    cUnitPtr unit = idle("Home", Vector2(3, 3));
    unit->setRentStatusIcon(boost::shared_ptr<ActionItem>());
    frames(1);
    const Vector2 home = unit->m_statusIcon->getPosition();
    // The shortest way out wins. For the button whose top is at 4, the bubble's lower edge at 16
    // has to rise by 12. For the two buttons with tops at -5 it rises by 21. For the tip, going up
    // to -10 would take 26, while going right from -16 to its edge at 4 takes 20, so it moves
    // right.
    const struct
    {
        const char* what;
        std::vector<cRect> controls;
        Vector2 moved;
    } cases[] = {
        {"nothing near", {cRect(home + Vector2(100, 100), home + Vector2(130, 130))}, Vector2(0, 0)},
        {"a button under its lower half", {cRect(home + Vector2(-15, 4), home + Vector2(15, 34))}, Vector2(0, -12)},
        {"between a placement's two buttons",
         {cRect(home + Vector2(-30, -5), home + Vector2(-2, 23)), cRect(home + Vector2(4, -5), home + Vector2(32, 23))},
         Vector2(0, -21)},
        {"under a tip reaching over it", {cRect(home + Vector2(-100, -10), home + Vector2(4, 60))}, Vector2(20, 0)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        m_game.controls = c.controls;
        frames(1);
        const Vector2 at = unit->m_statusIcon->getPosition();
        // Measured from the first place and not from the previous case, so moves must not add up
        // from frame to frame.
        EXPECT_EQ(at - home, c.moved);
        const cRect bubble(at - Vector2(16, 16), at + Vector2(16, 16));
        // The comparisons are strict: a bubble that just touches a control does not cover it.
        for (const cRect& control : c.controls)
            EXPECT_FALSE(bubble.left < control.right && control.left < bubble.right && bubble.top < control.bottom &&
                         control.top < bubble.bottom);
    }
}

// Over a unit the pointer clicks through a target, a bubble moves aside only as far as it
// still stands over that unit, lest it be read as a neighbour's: up by its own height at
// most, or sideways within the target. Where no such place is clear it hides, its status
// kept, and comes back at its place when the tip goes.
TEST_F(UnitViewStatus, ABubbleMovesAsideOnlyOverItsOwnUnitAndHidesWhereItCannot)
{
    config().show_bubble_time = 0;
    // The button gives the unit a target 60 wide. A bubble 32 wide can move at most (60 - 32) / 2
    // = 14 sideways and stay within it.
    writeView("Shop", "status_offset='0 -50'",
              matrix({"idle='idle'"}) +
                  states(state("idle", "<P type='abtn' Size='60 60' Visible='true' Enable='true'/>")));
    cUnitPtr unit = idle("Shop", Vector2(3, 3));
    unit->showDamagedIcon(true);
    frames(1);
    const Vector2 home = unit->m_statusIcon->getPosition();
    // The first tip would need 20 to the right, more than 14, so the bubble goes up by 26, less
    // than its height of 32. The second needs 10 to the right, which fits. The third would need 56
    // up or 116 sideways, so the bubble hides.
    const struct
    {
        const char* what;
        cRect tip;
        bool shown;
        Vector2 moved;
    } cases[] = {
        {"a tip reaching over it from the left: up, not off the unit's side",
         cRect(home + Vector2(-100, -10), home + Vector2(4, 60)), true, Vector2(0, -26)},
        {"a tip over its left half: sideways, within the unit", cRect(home + Vector2(-100, -40), home + Vector2(-6, 60)),
         true, Vector2(10, 0)},
        {"a tip wider and taller than the room over the unit", cRect(home + Vector2(-100, -40), home + Vector2(100, 100)),
         false, Vector2(0, 0)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        m_game.controls = {c.tip};
        frames(1);
        EXPECT_EQ(unit->m_statusIcon->isVisible(), c.shown);
        // Hiding for lack of room is not the same as having no status: the status has to survive,
        // as it is what brings the icon back.
        EXPECT_EQ(unit->getStatus(), STATUS_DAMAGED);
        if (c.shown)
            EXPECT_EQ(unit->m_statusIcon->getPosition() - home, c.moved);
        m_game.controls.clear();
        frames(1);
        EXPECT_TRUE(unit->m_statusIcon->isVisible());
        EXPECT_EQ(unit->m_statusIcon->getPosition(), home);
    }
    // A sign hidden meanwhile stays hidden when the tip goes.
    m_game.controls = {cases[2].tip};
    frames(1);
    // The icon is already invisible because of the tip. Dropping the status now must be
    // remembered, or clearing the tip would bring back a sign that no longer applies.
    unit->showDamagedIcon(false);
    m_game.controls.clear();
    frames(1);
    EXPECT_FALSE(unit->m_statusIcon->isVisible());
}

TEST_F(UnitViewStatus, WithoutABubbleTimeTheIconShowsAtFullSizeAtOnce)
{
    // Zero and a negative time both have to skip the growth, and the size is right before a frame
    // has run.
    for (Float time : {0.0f, -1.0f})
    {
        config().show_bubble_time = time;
        cUnitPtr unit = idle("Home", Vector2(3, 3));
        unit->showDamagedIcon(true);
        EXPECT_EQ(iconSize(unit), Vector2(32, 32)) << time;
        EXPECT_FALSE(unit->m_statusIconGrowing) << time;
        frames(1);
        EXPECT_EQ(iconSize(unit), Vector2(32, 32)) << time;
    }
}

TEST_F(UnitViewStatus, WithoutALevelObjectTheViewDoesNothingMoreEachFrame)
{
    cUnitPtr unit = idle("Home", Vector2(3, 3));
    unit->showDamagedIcon(true);
    unit->startPowerOffEffect();
    unit->startFadeEffect();
    // Three effects are under way when the level object goes. The values checked are those they
    // started with: size zero, one second of flicker and a quarter second of waiting.
    iGame::install(nullptr);
    frames(20);
    EXPECT_EQ(iconSize(unit), Vector2::ZERO);
    EXPECT_FLOAT_EQ(unit->m_powerOffTime, 1);
    EXPECT_FLOAT_EQ(unit->m_fadeDelay, 0.25f);
    EXPECT_FLOAT_EQ(unit->getCurrentState()->getAlpha(), 1);
}

TEST_F(UnitViewStatus, FeatureBarsShowTheFeaturesBoughtOnlyForTypesWithThem)
{
    cUnitPtr villa = idle("Villa", Vector2(3, 3));
    ASSERT_TRUE(villa->m_powerProgress);
    EXPECT_FALSE(villa->m_ecoProgress) << "its first eco feature is not available yet";
    EXPECT_EQ(villa->m_powerProgress->getParent(), m_hud);
    EXPECT_FLOAT_EQ(villa->m_powerProgress->getCurrent(), 0) << "no feature yet";
    villa->setPowerUpLevel(1);
    // The bar takes its value when updateDimmish runs, so a change of level has to be followed by
    // it. The same call makes or removes bars after a change of the type's flags.
    villa->updateDimmish();
    EXPECT_FLOAT_EQ(villa->m_powerProgress->getCurrent(), 2);

    cUnitPtr home = idle("Home", Vector2(6, 6));
    EXPECT_FALSE(home->m_powerProgress);
    EXPECT_FALSE(home->m_ecoProgress);

    // A type that loses its flag loses its bar.
    cUnitProgress* bar = villa->m_powerProgress;
    type("Villa")->m_power = false;
    villa->updateDimmish();
    EXPECT_FALSE(villa->m_powerProgress);
    EXPECT_TRUE(cScavenger::isInGarbage(bar));
    EXPECT_EQ(bar->getParent(), nullptr);
    // The flag belongs to the type and not to this villa, so it is put back at the end.
    type("Villa")->m_power = true;
}

TEST_F(UnitViewStatus, FeatureBarsFadeInWhileSelectedAndGoAtOnceOnLeaving)
{
    cUnitPtr villa = idle("Villa", Vector2(3, 3));
    cUnitProgress* bar = villa->m_powerProgress;
    frames(1);
    EXPECT_FALSE(bar->isVisible());
    villa->setSelected(true);
    frames(2);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_FLOAT_EQ(bar->getAlpha(), 0.5f) << "a quarter second of half a second";
    frames(2);
    EXPECT_FLOAT_EQ(bar->getAlpha(), 1);
    frames(1);
    EXPECT_FLOAT_EQ(bar->getAlpha(), 1);
    villa->setSelected(false);
    frames(1);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_FLOAT_EQ(villa->m_featuresAlpha, 0);
    // Leaving set the alpha to zero, so one frame gives 0.125 / 0.5 = 0.25 instead of going on
    // from full.
    villa->setSelected(true);
    frames(1);
    EXPECT_FLOAT_EQ(bar->getAlpha(), 0.25f) << "back again from nothing";
}

TEST_F(UnitViewStatus, WithoutAShowTimeTheBarsShowAtFullAlphaAtOnce)
{
    config().feature_show_time = 0;
    cUnitPtr villa = idle("Villa", Vector2(3, 3));
    villa->setSelected(true);
    // No time passes in this call, so the alpha has to come from the missing show time and not
    // from growth.
    villa->processFeaturesAlpha(0);
    EXPECT_FLOAT_EQ(villa->m_powerProgress->getAlpha(), 1);
}

TEST_F(UnitViewStatus, BarsTakeTheDimColourUnlessAPreviewTintsTheUnit)
{
    cUnitPtr villa = idle("Villa", Vector2(3, 3));
    EXPECT_EQ(villa->m_powerProgress->getColor(), Color::White);
    villa->setPlayer(false);
    EXPECT_EQ(villa->m_powerProgress->getColor(), config().dimmish_color);
    EXPECT_EQ(villa->getCurrentState()->getControlColor(), config().enemy_color);

    // The preview is imitated by setting the flag and a colour by hand. While the flag is set, a
    // change of owner must leave both the unit's and the bar's colour as they are, which is why
    // the bar keeps the dim colour for a player's unit.
    villa->m_sideEffectTint = true;
    villa->getCurrentState()->setControlColor(Color(0, 1, 0, 1));
    villa->setPlayer(true);
    EXPECT_EQ(villa->m_powerProgress->getColor(), config().dimmish_color);
    EXPECT_EQ(villa->getCurrentState()->getControlColor(), Color(0, 1, 0, 1));
}

TEST_F(UnitViewStatus, AFadeWaitsThenFallsToTheFadeAlphaInTheFadeTimeAndStays)
{
    cUnitPtr unit = idle("Home", Vector2(3, 3));
    unit->showDamagedIcon(true);
    unit->startFadeEffect();
    frames(1);
    EXPECT_FLOAT_EQ(unit->getCurrentState()->getAlpha(), 1) << "still waiting";
    // The wait ends in the second frame, which already fades: 1 per second from there.
    frames(2);
    // The wait of 0.25 seconds ends with frame 2, which takes off the first 0.125. Frame 3 brings
    // the alpha to 0.75 and frame 5 to 0.5, where it stops.
    EXPECT_FLOAT_EQ(unit->getCurrentState()->getAlpha(), 0.75f);
    frames(2);
    EXPECT_FLOAT_EQ(unit->getCurrentState()->getAlpha(), 0.5f);
    frames(4);
    EXPECT_FLOAT_EQ(unit->getCurrentState()->getAlpha(), 0.5f) << "it stays translucent";
    EXPECT_FLOAT_EQ(unit->m_statusIcon->getAlpha(), 0.5f);

    unit->stopFadeEffect();
    EXPECT_FLOAT_EQ(unit->getCurrentState()->getAlpha(), 1);
    // The icon follows the alpha of the state in both directions, so stopping the fade has to
    // restore the two together.
    EXPECT_FLOAT_EQ(unit->m_statusIcon->getAlpha(), 1);
    EXPECT_FLOAT_EQ(unit->m_fadeDelay + unit->m_fadeTimer, 0);
}
}
