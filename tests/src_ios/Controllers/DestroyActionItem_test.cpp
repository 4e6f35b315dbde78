/*
 * Follows a demolition from its start, which borrows men, charges money for waste and locks the
 * unit, to its end, which removes the unit, returns the men and pays out for a house. demolish()
 * asks the controller and then looks the action up by kind, so it gives an empty pointer when the
 * request was refused. The tests advance time and compare resources, unit state, goals, awards and
 * logged errors. The last ones cover what an ending sets off: the deck left by a sand platform,
 * the clearing of a linked disaster and the search for a tutorial house.
 */
#include "Controllers/DestroyActionItem.h"
#include "Controllers/RemoveDisasterAction.h"
#include "UI/Hud/cHousePanel.h"
#include "cFieldActionFixture.h"

using namespace ruk;

namespace
{
class Demolition : public cFieldActionFixture
{
protected:
    boost::shared_ptr<DestroyActionItem> demolish(const cUnitPtr& unit)
    {
        controller().destroyUnit(unit);
        return running<DestroyActionItem>(AT_DESTROY);
    }
};

TEST_F(Demolition, AHouseLendsItsMenAndPaysOutWhileGarbageCostsMoneyAndPaysNothing)
{
    // The expected balance while the demolition runs and after it ends, from a fresh 1000 money
    // and 5 men for each type. The Shack pays out 1100 - 1000 = 100 at the end; the others lose 50
    // at the start and get nothing back.
    struct sCase
    {
        const char* type;
        Int money_during;
        Int men_during;
        Int money_after;
        Int icon;
    };
    // Shack: 2 of 4 men, half of 200 paid out; Rubbish: half of 100 taken, 1 of 2 men.
    const std::vector<sCase> cases = {{"Shack", 1000, 3, 1100, 1},
                                      {"Rubbish", 950, 4, 950, 1},
                                      {"Ruin", 950, 4, 950, 1},
                                      {"Junk", 950, 4, 950, 1},
                                      {"PlatformSand", 950, 4, 950, 12}};
    for (const sCase& c : cases)
    {
        m_level->m_resources.addItem(RES_MONEY, 1000);
        m_level->m_resources.addItem(RES_MEN, 5);
        m_hud.m_bars.clear();
        cUnitPtr unit = working(c.type, Vector2(1, 1));
        boost::shared_ptr<DestroyActionItem> action = demolish(unit);
        ASSERT_TRUE(action) << c.type;
        EXPECT_EQ(money(), c.money_during) << c.type;
        EXPECT_EQ(men(), c.men_during) << c.type;
        EXPECT_EQ(unit->getState(), US_DESTROY) << c.type;
        EXPECT_EQ(unit->m_locked_by, AT_DESTROY) << c.type;
        ASSERT_EQ(m_hud.m_bars.size(), 1u) << c.type;
        EXPECT_EQ(m_hud.m_bars[0]->m_icon, c.icon) << c.type;
        // Tearing down takes half the time of the unit's current upgrade.
        EXPECT_FLOAT_EQ(action->getTimeLeft(), unit->currentUpgrade()->m_upgrade_time * 0.5f) << c.type;

        seconds(action->getTimeLeft());
        EXPECT_FALSE(action->isRunning()) << c.type;
        EXPECT_FALSE(onField(unit)) << c.type;
        EXPECT_TRUE(unit->isDestroyed()) << c.type;
        EXPECT_EQ(money(), c.money_after) << c.type;
        EXPECT_EQ(men(), 5) << c.type;
        EXPECT_TRUE(m_hud.m_bars[0]->m_discarded) << c.type;
        controller().Stop();
        // The sand platform leaves a deck on the lot; it is removed so that nothing of this case
        // remains on the field.
        if (cUnitPtr deck = find("Platform"))
            deck->destroy();
    }
    EXPECT_EQ(errors(), 0u);
    // The litter and the rubbish are small waste; a disaster and a platform count for nothing.
    EXPECT_EQ(m_awards.stats, (std::map<int, int>{{AW_SMALL_WASTE_CLEARED, 2}}));
}

TEST_F(Demolition, TheFeaturesFadeInTheFirstQuarterThenTheDemolitionLookRunsDown)
{
    boost::shared_ptr<DestroyActionItem> action = demolish(working("Shack", Vector2(1, 1)));
    // 2 s in all: the features fade over 0.5 s, the demolition look over 1.5 s.
    const std::vector<std::pair<int, DestroyActionItem::sLook>> at = {
        {2, {true, 0.5f}}, {4, {true, 0}}, {5, {false, 1.375f / 1.5f}}, {10, {false, 0.75f / 1.5f}},
        {15, {false, 0.125f / 1.5f}}};
    // Traced at 1/8 s a frame: frame 2 is 0.25 s, half of the 0.5 s fade, so 0.5; frame 4 ends the
    // fade at 0. Frame 5 is 0.625 s, with 1.375 s of the remaining 1.5 s left, and frame 10 is
    // 1.25 s, with 0.75 s left.
    int done = 0;
    for (const auto& step : at)
    {
        // The frame numbers in the table count from the start, so only the difference to the
        // previous step is run.
        frames(step.first - done);
        done = step.first;
        EXPECT_EQ(action->look().hiding, step.second.hiding) << "frame " << done;
        EXPECT_FLOAT_EQ(action->look().value, step.second.value) << "frame " << done;
        // The bar ignores the two phases and rises evenly over the whole 2 s: frame 10 gives 1.25
        // / 2 = 0.625.
        EXPECT_FLOAT_EQ(m_hud.m_bars[0]->m_current, done * FRAME / 2) << "frame " << done;
    }

    controller().Stop();
    // Without a fade the demolition look gets the full 2 s, so after one frame 1.875 s of it are
    // left.
    config().hide_features_time_k = 0;
    action = demolish(working("Shack", Vector2(2, 2)));
    frame();
    EXPECT_FALSE(action->look().hiding) << "nothing to fade";
    EXPECT_FLOAT_EQ(action->look().value, 1.875f / 2);
}

TEST_F(Demolition, ADamagedUnitTakesOnlyItsEcologyAwayAndTheGoalsAndFlagHearOfIt)
{
    m_level->m_goals.m_goals.resize(2);
    m_level->m_goals.m_goals[0].type = GOAL_DESTROYED;
    m_level->m_goals.m_goals[0].number = 3;
    m_level->m_goals.m_goals[1].type = GOAL_NO_FREE_LOT;
    m_level->m_goals.m_goals[1].recount = false;
    // A non-zero value, since otherwise the check that damage brings the change to 0 would prove
    // nothing.
    type("Shack")->m_upgrades[0]->m_ppl_value = 3;
    cUnitPtr house = working("Shack", Vector2(1, 1));
    boost::shared_ptr<DestroyActionItem> action = demolish(house);
    const DestroyActionItem::sParamsChange whole = action->paramsChange();
    // The change is what the level loses, so it is the unit's value with the sign turned.
    EXPECT_EQ(whole.ppl, -house->pplValue(true));
    EXPECT_NE(whole.ppl, 0);
    // The change is worked out anew at each call, so damage during the demolition counts at once:
    // people and power drop to 0 and the ecology part stays as it was.
    house->m_damaged = true;
    const DestroyActionItem::sParamsChange damaged = action->paramsChange();
    EXPECT_EQ(damaged.eco, whole.eco);
    EXPECT_EQ(damaged.ppl, 0);
    EXPECT_EQ(damaged.power, 0);

    // The flag is raised by the end of the demolition and not by its start.
    EXPECT_FALSE(m_game.unit_destroyed);
    seconds(2);
    EXPECT_EQ(m_level->m_goals.m_goals[0].progress, 1);
    EXPECT_TRUE(m_level->m_goals.m_goals[1].recount);
    EXPECT_TRUE(m_game.unit_destroyed);
}

TEST_F(Demolition, CancelGivesEverythingBackAndRestoresTheStateDestroyGivesNothingBack)
{
    cUnitPtr rubbish = working("Rubbish", Vector2(1, 1));
    // A state other than idle, so that a cancel which merely fell back to idle would be noticed.
    rubbish->setState(US_UPGRADE, true);
    boost::shared_ptr<DestroyActionItem> action = demolish(rubbish);
    frames(4);
    std::vector<unsigned char> saved_in_cancel;
    // Saves from inside the level's callback, to show that the action has left the table before
    // the level is told of the cancel.
    level().m_onFinished = [&] { saved_in_cancel = section(); };
    m_hud.m_bars[0]->pressCancel();
    level().m_onFinished = nullptr;
    EXPECT_EQ(saved_in_cancel, std::vector<unsigned char>(4, 0)) << "a save the cancel brings lists no action";
    EXPECT_EQ(money(), 1000);
    EXPECT_EQ(men(), 5);
    EXPECT_EQ(rubbish->getState(), US_UPGRADE) << "the exact previous state, after the damage refresh";
    EXPECT_EQ(rubbish->m_locked_by, 0);
    EXPECT_TRUE(onField(rubbish));
    EXPECT_TRUE(action->isCancelled());
    EXPECT_EQ(level().m_finished, 1);
    EXPECT_TRUE(controller().getStartedActions().empty());

    demolish(rubbish);
    frames(4);
    // Stop() keeps the 50 money and the lent man, but the unit still gets back its earlier state
    // and loses its lock.
    controller().Stop();
    EXPECT_EQ(money(), 950);
    EXPECT_EQ(men(), 4);
    EXPECT_EQ(rubbish->getState(), US_UPGRADE);
    EXPECT_EQ(rubbish->m_locked_by, 0);
}

TEST_F(Demolition, ADemolitionThatCannotPayOrFindsItsUnitLockedTakesNothing)
{
    cUnitPtr rubbish = working("Rubbish", Vector2(1, 1));
    // Clearing the rubbish costs 50, so 40 is not enough. The refusal must come before the men are
    // lent and the unit is locked.
    m_level->m_resources.addItem(RES_MONEY, 40);
    demolish(rubbish);
    EXPECT_TRUE(controller().getStartedActions().empty());
    EXPECT_EQ(money(), 40);
    EXPECT_EQ(men(), 5);
    EXPECT_EQ(rubbish->getState(), US_IDLE);
    EXPECT_EQ(rubbish->m_locked_by, 0);

    cUnitPtr house = working("Shack", Vector2(2, 2));
    // The unit is held by another kind of action. The refused demolition must leave that lock
    // alone, or the other action would lose its hold.
    house->m_locked_by = AT_SELL_UNIT;
    demolish(house);
    EXPECT_TRUE(controller().getStartedActions().empty());
    EXPECT_EQ(house->m_locked_by, AT_SELL_UNIT);
    EXPECT_EQ(men(), 5);
    EXPECT_TRUE(m_hud.m_bars.empty());
    EXPECT_EQ(errors(), 2u);
}

TEST_F(Demolition, TheCancelButtonIsHiddenWhileTheDemolitionTipsShow)
{
    // Tips 12 and 28 hide the button; their neighbour 13 does not.
    const std::vector<std::pair<Int, bool>> cases = {{-1, true}, {12, false}, {28, false}, {13, true}};
    Float x = 0;
    for (const auto& c : cases)
    {
        m_tutorial.tip = c.first;
        m_hud.m_bars.clear();
        // Stop() does not return lent men, so they are set again for each pass. A house costs no
        // money to tear down, so the money needs no refill.
        m_level->m_resources.addItem(RES_MEN, 5);
        demolish(working("Shack", Vector2(x++, 1)));
        ASSERT_EQ(m_hud.m_bars.size(), 1u);
        EXPECT_EQ(m_hud.m_bars[0]->m_cancel_shown, c.second) << "tip " << c.first;
        controller().Stop();
    }
}

TEST_F(Demolition, ASandPlatformLeavesADryDeckListingEachCellOnce)
{
    m_level->m_level = 1;
    // This counter is shared by the whole program, so it is cleared before use to keep earlier
    // tests out of the result.
    s_destroyCount = 0;
    m_tutorial.houseTipDone = true;
    cUnitPtr platform = working("PlatformSand", Vector2(2, 3));
    const Vector2 first = platform->getCellMin();
    cUnitPtr listed = m_level->getCell(first);
    // One of the four cells is already listed and marked as changed, so a careless append would
    // make the list 5 long.
    m_level->addCell(listed);
    listed->setChanged(true);
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j)
            m_level->getCell(first + Vector2(Float(i), Float(j)))->setFlooded(true);
    demolish(platform);
    seconds(1);

    // The deck is a new unit that takes over the cell of the removed platform, belongs to the
    // player and is idle at once.
    cUnitPtr deck = find("Platform");
    ASSERT_TRUE(deck);
    EXPECT_EQ(deck->getCellPos(), platform->getCellPos());
    EXPECT_EQ(deck->getPosition(), m_level->cellCenterPoint(platform->getCellPos()));
    EXPECT_TRUE(deck->getPlayer());
    EXPECT_EQ(deck->getState(), US_IDLE);
    EXPECT_EQ(m_level->m_changed_cells.size(), 4u) << "the listed cell is not appended again";
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j)
        {
            cUnitPtr cell = m_level->getCell(first + Vector2(Float(i), Float(j)));
            EXPECT_FALSE(cell->isFlooded());
            EXPECT_TRUE(cell->isChanged());
        }
    EXPECT_EQ(s_destroyCount, 0) << "the build-platform tip is done";
}

TEST_F(Demolition, OnLevelOneTheDeckWaitsForTheBuildPlatformTip)
{
    struct cPlatformTipPending : cCurrentTip
    {
        // Every tip counts as done except 29.
        ruk::Bool isTipDone(ruk::Int t) const override { return t != 29; }
    } tutorial;
    iTutorialManager::install(&tutorial);
    s_destroyCount = 0;
    // Two platforms come down, one on each level, and the count ends at 1. With the tip done, as
    // in the test before, even level 1 adds nothing.
    for (Int level : {2, 1})
    {
        m_level->m_level = level;
        demolish(working("PlatformSand", Vector2(Float(level), 1)));
        seconds(1);
    }
    EXPECT_EQ(s_destroyCount, 1);
    s_destroyCount = 0;
    // The installed manager is a local object that ends with this test, so the fixture's own must
    // be put back first.
    iTutorialManager::install(&m_tutorial);
}

TEST_F(Demolition, TheUnitsDisasterStartsToClearAndAMissingOneIsReported)
{
    cUnitPtr ruin = working("Ruin", Vector2(3, 3));
    // The link is by id: the ruin carries "ruin1" and the house names it as its disaster.
    ruin->setId("ruin1");
    cUnitPtr house = working("Shack", Vector2(1, 1));
    house->setDisasterId("ruin1");
    demolish(house);
    seconds(2);
    // The end of the house's demolition starts this second action, which locks the ruin and puts
    // it in the destroy state in turn.
    boost::shared_ptr<RemoveDisasterAction> removal = running<RemoveDisasterAction>(AT_REMOVE_DISASTER);
    ASSERT_TRUE(removal);
    EXPECT_EQ(removal->getUnit(), ruin);
    EXPECT_EQ(ruin->m_locked_by, AT_REMOVE_DISASTER);
    EXPECT_EQ(ruin->getState(), US_DESTROY);
    EXPECT_EQ(errors(), 0u);

    cUnitPtr other = working("Shack", Vector2(4, 4));
    // No unit has this id, so the search for the disaster fails when the house is gone.
    other->setDisasterId("nowhere");
    demolish(other);
    seconds(2);
    EXPECT_FALSE(onField(other)) << "the demolition finishes without the clearing";
    EXPECT_EQ(errors(), 1u);
    bool named = false;
    // The error must also name the id that was not found, so a single log line has to hold both
    // texts.
    for (const std::string& line : m_log.lines())
        named = named || (line.find("Error: ") != std::string::npos && line.find("nowhere") != std::string::npos);
    EXPECT_TRUE(named);
}

TEST_F(Demolition, OnLevelThreeTheOldCottageLooksForTheTutorialHouse)
{
    struct cOldHouseTipPending : cCurrentTip
    {
        // Only tip 13 is still open, which together with level 3 sets the condition for the
        // search.
        ruk::Bool isTipDone(ruk::Int t) const override { return t != 13; }
    } tutorial;
    iTutorialManager::install(&tutorial);
    m_level->m_level = 3;
    demolish(working("Shack", Vector2(1, 1)));
    seconds(2);
    // A Shack ends under the same level and tip without any search, so the type of the unit
    // decides as well.
    EXPECT_EQ(errors(), 0u) << "only the old cottage";
    demolish(working("OldHouseSmall", Vector2(2, 2)));
    seconds(1);
    // No tutorial house stands on this field, so the logged error shows that the search was made.
    EXPECT_EQ(errors(), 1u) << "the tutorial house is missing";
    iTutorialManager::install(&m_tutorial);
}
}
