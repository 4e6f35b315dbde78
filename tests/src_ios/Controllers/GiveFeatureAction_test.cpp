/*
 * Checks how a unit is given a power or an eco feature, from the price taken at the start to the
 * level, sounds, goals and awards at the end. Tests start the action through the controller,
 * advance time with seconds() or frame(), and read the outcome from the unit, the resources and
 * the fake hud. For a house the run has two stages, a new look at half time and the new level at
 * the end, and several checks stand on either side of that point. Cancels and refusals are checked
 * for leaving money, workers and lock as they were.
 */
#include "Controllers/GiveFeatureAction.h"
#include "cRepairFixture.h"

using namespace ruk;

namespace
{
class FeatureAction : public cRepairFixture
{
protected:
    // Goes through the controller as a command would, then looks the action up by its type, so the
    // result is empty when no such action is running.
    boost::shared_ptr<GiveFeatureAction> featuring(const cUnitPtr& unit, Bool power)
    {
        controller().giveUnitFeature(unit, power);
        return running<GiveFeatureAction>(AT_GIVE_FEATURE);
    }
};

TEST_F(FeatureAction, TheFirstPowerFeatureIsPricedByLevel0AndShowsThePowerBalanceChange)
{
    // The goals must exist before the feature ends, because progress is counted at that moment.
    goals({GOAL_POWER_FEATURE, GOAL_POWER_LEVEL_UNITS, GOAL_IMPROVED});
    cUnitPtr house = unit("Shack", Vector2(1, 1));
    auto action = featuring(house, true);
    ASSERT_TRUE(action);
    // The level starts with 1000, so the first rate is 50.
    EXPECT_EQ(money(), 950) << "the build money over the first rate";
    EXPECT_EQ(men(), 4);
    ASSERT_EQ(m_hud.m_bars.size(), 1u);
    EXPECT_EQ(m_hud.m_bars[0]->m_icon, 5);
    EXPECT_TRUE(m_hud.m_bars[0]->m_cancel_shown);
    EXPECT_EQ(house->getState(), US_UPGRADE);
    EXPECT_EQ(house->m_locked_by, AT_GIVE_FEATURE);
    EXPECT_EQ(action->getTilesCount(), 16u);

    // Half of the 10 s: the look has changed, but level, lock and workers still wait for the
    // second half.
    seconds(5);
    EXPECT_TRUE(action->isVisualDone());
    EXPECT_EQ(house->getState(), US_IDLE) << "the new feature's look";
    EXPECT_EQ(house->m_power_up_level, -1) << "the level itself waits for the end";

    seconds(5);
    EXPECT_FALSE(running<GiveFeatureAction>(AT_GIVE_FEATURE));
    EXPECT_EQ(house->m_power_up_level, 0);
    EXPECT_EQ(house->getState(), US_IDLE);
    EXPECT_EQ(house->m_locked_by, 0);
    EXPECT_EQ(men(), 5);
    EXPECT_EQ(money(), 950);
    EXPECT_EQ(played(), std::vector<String>{"power_upgrade.ogg"});
    // The third text is the power balance. Using 1 instead of 3 leaves 2 more, so it reads +2.
    EXPECT_EQ(flyingTexts(), (std::vector<String>{"", "", "+2"})) << "consumption 3 down to 1";
    EXPECT_EQ(goal(GOAL_POWER_FEATURE).progress, 1);
    // Two ways of counting: the feature goal moves on by one, while the goal about unit levels is
    // only marked for a recount.
    EXPECT_TRUE(goal(GOAL_POWER_LEVEL_UNITS).recount);
    EXPECT_EQ(goal(GOAL_IMPROVED).progress, 1);
    EXPECT_EQ(statOf(AW_POWER_FEATURES), 1);
    EXPECT_EQ(statOf(AW_ECO_FEATURES), 0);
    EXPECT_EQ(errors(), 0u);
}

TEST_F(FeatureAction, EcoFeaturesArePricedAndIconedByTheLevelTheyLeadTo)
{
    goals({GOAL_ECO_FEATURE, GOAL_ECO_LEVEL_UNITS, GOAL_IMPROVED});
    cUnitPtr house = unit("Shack", Vector2(1, 1));
    featuring(house, false);
    EXPECT_EQ(m_hud.m_bars.back()->m_icon, 2);
    EXPECT_EQ(money(), 950);
    seconds(10);
    EXPECT_EQ(house->m_eco_up_level, 0);
    // The eco change takes the first text, where a power feature fills the third.
    EXPECT_EQ(flyingTexts(), (std::vector<String>{"+3", "", ""}));
    EXPECT_EQ(played(), std::vector<String>{"unit_upgraded.ogg"});
    EXPECT_EQ(goal(GOAL_ECO_FEATURE).progress, 1);
    EXPECT_TRUE(goal(GOAL_ECO_LEVEL_UNITS).recount);
    EXPECT_EQ(goal(GOAL_IMPROVED).progress, 1);
    EXPECT_EQ(statOf(AW_ECO_FEATURES), 1);

    // The second feature starts from level 0 and leads to level 1, so both icon and price move on:
    // 950 - 100 = 850.
    featuring(house, false);
    EXPECT_EQ(m_hud.m_bars.back()->m_icon, 3);
    EXPECT_EQ(money(), 850) << "the second rate";
    EXPECT_EQ(men(), 3);
}

TEST_F(FeatureAction, AHotelReachingItsThirdEcoLevelCountsItsOwnAward)
{
    struct sCase
    {
        Int from;
        Int hotel_awards;
    };
    // Levels count from 0, so the third is level 2. Going from 0 to 1 earns no hotel award, going
    // from 1 to 2 earns one.
    for (const sCase& c : {sCase{0, 0}, sCase{1, 1}})
    {
        cUnitPtr hotel = unit("Hotel", Vector2(4, 4));
        hotel->setEcoUpLevel(c.from);
        // The statistics keep growing from pass to pass, so each pass compares with its own
        // starting values.
        const Int eco_before = statOf(AW_ECO_FEATURES);
        const Int hotel_before = statOf(AW_ECO_HOTEL);
        featuring(hotel, false);
        // Five seconds are enough for the hotel to reach its level, where the Shack takes ten.
        seconds(5);
        EXPECT_EQ(hotel->m_eco_up_level, c.from + 1);
        EXPECT_EQ(statOf(AW_ECO_FEATURES), eco_before + 1) << c.from;
        EXPECT_EQ(statOf(AW_ECO_HOTEL), hotel_before + c.hotel_awards) << c.from;
        // Clears the cell, which the next pass uses again.
        hotel->destroy();
    }
}

TEST_F(FeatureAction, GardensParksAndReservesGetTheirFeatureWithoutTilesAtTheEndOfTheTime)
{
    for (const char* type : {"ForestReserve", "Garden_G"})
    {
        cUnitPtr garden = unit(type, Vector2(1, 1));
        auto action = featuring(garden, false);
        ASSERT_TRUE(action) << type;
        EXPECT_TRUE(action->isWithoutTiles()) << type;
        EXPECT_FLOAT_EQ(action->getTime(), 4) << type;
        // The 4 s take 32 frames of 0.125 s. The loop checks the first 31, in which the unit must
        // stay in the upgrade state with no half-time change of look.
        for (int i = 1; i < 32; ++i)
        {
            frame();
            ASSERT_TRUE(action->getTiles().empty()) << type;
            ASSERT_EQ(garden->getState(), US_UPGRADE) << type << " at frame " << i;
        }
        EXPECT_TRUE(running<GiveFeatureAction>(AT_GIVE_FEATURE)) << type;
        // Frame 32 brings the time to exactly 4 s, and the action must end on it and not one frame
        // later.
        frame();
        EXPECT_FALSE(running<GiveFeatureAction>(AT_GIVE_FEATURE)) << type << ": at exactly 4 s";
        EXPECT_EQ(garden->m_eco_up_level, 0) << type;
        EXPECT_EQ(garden->m_locked_by, 0) << type;
        garden->destroy();
    }
}

TEST_F(FeatureAction, ACancelKeepsTheLevelRestoresTheLookAndGivesEverythingBack)
{
    // One cancel before the half-time change of look at 5 s and one after it.
    for (Float after : {2.0f, 6.0f})
    {
        cUnitPtr house = unit("Shack", Vector2(1, 1));
        // A look that the action never sets by itself. Were the house idle, a restored look could
        // not be told from the new one of the second stage.
        house->setState(US_HIDDEN, true);
        featuring(house, true);
        seconds(after);
        // Cancels through the bar's button, the way a player would.
        m_hud.m_bars.back()->pressCancel();
        EXPECT_FALSE(running<GiveFeatureAction>(AT_GIVE_FEATURE)) << after;
        EXPECT_EQ(house->m_power_up_level, -1) << after;
        EXPECT_EQ(house->getState(), US_HIDDEN) << after;
        EXPECT_EQ(house->m_locked_by, 0) << after;
        EXPECT_EQ(money(), 1000) << after;
        EXPECT_EQ(men(), 5) << after;
        house->destroy();
    }
}

TEST_F(FeatureAction, AFeatureThatCannotGoOnTakesNothingAndShowsNothing)
{
    struct sCase
    {
        const char* what;
        Int power_level;
        Int money;
        Int lock;
    };
    // The price is 50, so 45 is just too little. In the last case the lock belongs to a repair and
    // has to survive the refusal.
    const std::vector<sCase> cases = {{"no next power level", 0, 1000, 0},
                                      {"without the money", -1, 45, 0},
                                      {"locked by a repair", -1, 1000, AT_REPAIR}};
    for (const sCase& c : cases)
    {
        cUnitPtr house = unit("Shack", Vector2(1, 1));
        house->setPowerUpLevel(c.power_level);
        house->m_locked_by = c.lock;
        // The amount replaces the balance here: after 45 the test expects 45 and not 1045.
        m_level->m_resources.addItem(RES_MONEY, c.money);
        // Emptied for each case, so that the single error counted below comes from this refusal.
        m_log.clear();
        controller().giveUnitFeature(house, true);
        EXPECT_TRUE(controller().getStartedActions().empty()) << c.what;
        EXPECT_EQ(money(), c.money) << c.what;
        EXPECT_EQ(men(), 5) << c.what;
        EXPECT_EQ(house->m_locked_by, c.lock) << c.what;
        EXPECT_EQ(house->getState(), US_IDLE) << c.what;
        EXPECT_TRUE(m_hud.m_bars.empty()) << c.what << ": no bar";
        EXPECT_EQ(errors(), 1u) << c.what;
        house->destroy();
    }
}
}
