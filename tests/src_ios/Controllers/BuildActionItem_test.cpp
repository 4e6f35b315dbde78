/*
 * Follows a build from its start, which takes the price and men and locks the unit, to its end,
 * which returns the men, puts the unit to work and starts its rent cycle. building() sends the
 * unit through the controller and picks the new action out of the started table by its kind. The
 * fixture starts with 1000 money and 5 men; a Cottage costs 300, borrows 2 men and takes 10 s, and
 * one frame is 1/8 s. Other tests cover the endings by cancel and by Stop(), the refused build,
 * the dust, the effect on neighbours' rent and the drained cells.
 */
#include "Controllers/BuildActionItem.h"
#include "Controllers/RentActionItem.h"
#include "cUnitActionFixture.h"

using namespace ruk;

namespace
{
class BuildAction : public cUnitActionFixture
{
protected:
    // A unit the player dropped on the cell: on the field, not yet the player's.
    cUnitPtr dropped(const std::string& type_name = "Cottage", const Vector2& cell = Vector2(2, 2))
    {
        return build(type_name, cell);
    }
    // Gives an empty pointer when no build is running. The unit must already stand on the field,
    // since the target cell is looked up from the unit's own position.
    boost::shared_ptr<BuildActionItem> building(const cUnitPtr& unit)
    {
        controller().buildUnit(unit, m_level->getCell(unit->getCellMin()));
        return running<BuildActionItem>(AT_BUILD);
    }
    bool onField(const cUnitPtr& unit) const
    {
        return std::find(m_level->m_units.begin(), m_level->m_units.end(), unit) != m_level->m_units.end();
    }
};

TEST_F(BuildAction, StartPaysTheMoneyLendsTheMenAndLocksTheUnitInItsBuildLook)
{
    cUnitPtr house = dropped();
    boost::shared_ptr<BuildActionItem> action = building(house);
    ASSERT_TRUE(action);
    EXPECT_EQ(money(), 700);
    EXPECT_EQ(men(), 3);
    EXPECT_EQ(house->m_locked_by, AT_BUILD);
    EXPECT_EQ(house->getState(), US_BUILD);
    EXPECT_TRUE(house->getPlayer());
    EXPECT_EQ(level().m_started, 1) << "the first command puts the level into play";
    ASSERT_EQ(m_hud.m_bars.size(), 1u);
    EXPECT_EQ(m_hud.m_bars[0]->m_icon, 0);
    EXPECT_TRUE(m_hud.m_bars[0]->m_cancel_shown);
    EXPECT_FLOAT_EQ(action->getTimeLeft(), 10);
}

TEST_F(BuildAction, TheCancelButtonIsHiddenOnlyWhileTheBuildTipsShow)
{
    // Tips 3 and 30 hide the cancel button; -1 and 10 leave it visible.
    const std::vector<std::pair<Int, bool>> cases = {{-1, true}, {3, false}, {30, false}, {10, true}};
    Float x = 0;
    for (const auto& c : cases)
    {
        m_tutorial.tip = c.first;
        m_hud.m_bars.clear();
        // Each pass pays for a new build and gets nothing back from destroy(), so the resources
        // are set afresh.
        m_level->m_resources.addItem(RES_MONEY, 1000);
        m_level->m_resources.addItem(RES_MEN, 5);
        // The column moves on with each pass, so no build lands on the lot of an earlier one.
        boost::shared_ptr<BuildActionItem> action = building(dropped("Cottage", Vector2(x++, 1)));
        ASSERT_EQ(m_hud.m_bars.size(), 1u);
        EXPECT_EQ(m_hud.m_bars[0]->m_cancel_shown, c.second) << "tip " << c.first;
        action->destroy();
        // destroy() leaves the action in the table; without Stop() the next pass could pick up the
        // old one.
        controller().Stop();
    }
}

TEST_F(BuildAction, AtItsTimeTheMenComeBackTheUnitWorksAndItsRentCycleStartsOnTheNextPass)
{
    m_level->m_goals.m_goals.resize(2);
    m_level->m_goals.m_goals[0].type = GOAL_BUILT;
    // Three builds are wanted, so a single one shows as progress 1 without completing the goal.
    m_level->m_goals.m_goals[0].number = 3;
    m_level->m_goals.m_goals[1].type = GOAL_NO_FREE_LOT;
    // Cleared first, so that a true value afterwards can only come from the finished build.
    m_level->m_goals.m_goals[1].recount = false;
    cUnitPtr house = dropped();
    house->setPowerOn(true);
    boost::shared_ptr<BuildActionItem> action = building(house);

    // 79 of the 80 frames that make 10 s, so the bar stands at 9.875 / 10 and nothing has ended
    // yet.
    frames(79);
    EXPECT_EQ(house->getState(), US_BUILD);
    EXPECT_FLOAT_EQ(m_hud.m_bars[0]->m_current, 79 * FRAME / 10);
    EXPECT_EQ(level().m_finished, 0);
    frame();
    EXPECT_FALSE(action->isRunning());
    EXPECT_FALSE(running<BuildActionItem>(AT_BUILD));
    EXPECT_EQ(men(), 5);
    // The men were lent and return; the money was spent and does not.
    EXPECT_EQ(money(), 700);
    EXPECT_EQ(house->getState(), US_IDLE);
    EXPECT_EQ(house->m_locked_by, 0);
    // The finished action lets go of its unit, which from here on belongs to the rent cycle.
    EXPECT_FALSE(action->getUnit());
    EXPECT_TRUE(m_hud.m_bars[0]->m_discarded);
    EXPECT_EQ(level().m_finished, 1);
    EXPECT_EQ(m_level->m_goals.m_goals[0].progress, 1);
    EXPECT_TRUE(m_level->m_goals.m_goals[1].recount);
    EXPECT_EQ(played(), std::vector<String>{"unit_upgraded.ogg"});
    EXPECT_TRUE(m_sounds->isSilent(SND_UNIT_UPGRADED));

    boost::shared_ptr<RentActionItem> rent = running<RentActionItem>(AT_RENT);
    ASSERT_TRUE(rent);
    EXPECT_EQ(house->getRentAction(), rent);
    EXPECT_FLOAT_EQ(rent->getElapsed(), 0) << "registered during the pass, ticked from the next";
    frame();
    EXPECT_FLOAT_EQ(rent->getElapsed(), FRAME);
    // With the frame above this makes 8 frames, or 1 s, the length of the silence.
    frames(7);
    EXPECT_FALSE(m_sounds->isSilent(SND_UNIT_UPGRADED)) << "one second of silence";
}

TEST_F(BuildAction, CancelGivesThePriceBackAndTakesTheUnitOffTheLotDestroyGivesNothingBack)
{
    cUnitPtr house = dropped();
    boost::shared_ptr<BuildActionItem> action = building(house);
    frames(10);
    std::vector<unsigned char> saved_in_cancel;
    // The section is saved from inside the level's callback, the moment at which the action must
    // already be out of the table. Four zero bytes are a count of 0.
    level().m_onFinished = [&] { saved_in_cancel = section(); };
    m_hud.m_bars[0]->pressCancel();
    // The callback refers to a local variable and would overwrite the saved bytes at a later
    // finish, so it is removed once used.
    level().m_onFinished = nullptr;
    EXPECT_EQ(saved_in_cancel, std::vector<unsigned char>(4, 0)) << "a save the cancel brings lists no action";
    EXPECT_EQ(money(), 1000);
    EXPECT_EQ(men(), 5);
    EXPECT_FALSE(onField(house));
    EXPECT_TRUE(house->isDestroyed());
    EXPECT_EQ(house->m_locked_by, 0);
    EXPECT_TRUE(controller().getStartedActions().empty());
    EXPECT_EQ(level().m_finished, 1) << "the level recomputes without the unit";
    EXPECT_TRUE(action->isCancelled());

    cUnitPtr other = dropped("Cottage", Vector2(4, 4));
    action = building(other);
    frames(10);
    // Stop() destroys the build: 300 money and 2 men stay gone and the unit stays on the field,
    // but its lock is released.
    controller().Stop();
    EXPECT_EQ(money(), 700);
    EXPECT_EQ(men(), 3);
    EXPECT_TRUE(onField(other));
    EXPECT_EQ(other->m_locked_by, 0);
}

TEST_F(BuildAction, ABuildThatCannotPayTakesNothingAndTakesItsUnitOffTheField)
{
    // addItem() sets the amount rather than adding to it; 299 is one short of the price.
    m_level->m_resources.addItem(RES_MONEY, 299);
    cUnitPtr house = dropped();
    controller().buildUnit(house, cUnitPtr());
    EXPECT_TRUE(controller().getStartedActions().empty());
    EXPECT_EQ(money(), 299);
    EXPECT_EQ(men(), 5);
    EXPECT_FALSE(onField(house));
    // The unit becomes the player's only when the build has been paid for.
    EXPECT_FALSE(house->getPlayer());
    EXPECT_TRUE(m_hud.m_bars.empty());
    EXPECT_EQ(errors(), 1u);
}

TEST_F(BuildAction, TheBuildLookIsWholeUntilTheDustTimeThenTheDustStarts)
{
    cUnitPtr house = dropped();
    boost::shared_ptr<BuildActionItem> action = building(house);
    // The dust begins halfway through the 10 s build. This stops one frame before that point.
    seconds(5 - FRAME);
    EXPECT_FALSE(action->getDust().isStarted());
    EXPECT_FLOAT_EQ(action->getDust().effect(action->getElapsed()), 0);
    frame();
    EXPECT_TRUE(action->getDust().isStarted());
    seconds(2.5f);
    // The effect grows over what remains of the build: at 7.5 s it is (7.5 - 5) / (10 - 5) = 0.5.
    EXPECT_FLOAT_EQ(action->getDust().effect(action->getElapsed()), 0.5f);
    EXPECT_TRUE(action->getDust().getViews().empty()) << "no pictures without the particle look";

    controller().Stop();
    // A share of 1 moves the start of the dust to the very end, so one frame before the end there
    // is still none.
    config().start_smoke_time_k = 1;
    boost::shared_ptr<BuildActionItem> late = building(dropped("Cottage", Vector2(4, 4)));
    seconds(10 - FRAME);
    EXPECT_FALSE(late->getDust().isStarted());
}

TEST_F(BuildAction, AnEcoUnitChangesTheRentOfTheHousesAroundIt)
{
    cUnitPtr near = working("Cottage", Vector2(1, 1));
    cUnitPtr diagonal = working("Cottage", Vector2(3, 3));
    // Three cells from the garden and so out of its reach; it must be missing from the list.
    working("Cottage", Vector2(5, 5));
    cUnitPtr garden = dropped("Garden", Vector2(2, 2));
    boost::shared_ptr<BuildActionItem> action = building(garden);
    // 0.2 of 100, within one cell of the garden.
    EXPECT_EQ(action->ecoRentChanges(), (BuildActionItem::tRentChanges{{near, 20}, {diagonal, 20}}));

    type("Garden")->m_lvl_eco_side_effect[0] = -0.02f;
    // A change that rounds to 0 is left out of the list altogether, rather than listed as 0.
    EXPECT_TRUE(action->ecoRentChanges().empty()) << "-2 rounds to 0";
    type("Garden")->m_lvl_eco_side_effect[0] = -0.1f;
    EXPECT_EQ(action->ecoRentChanges(), (BuildActionItem::tRentChanges{{near, -10}, {diagonal, -10}}));

    EXPECT_EQ(BuildActionItem::rentChangeText(20), UTFString("+20"));
    EXPECT_EQ(BuildActionItem::rentChangeText(-10), UTFString("-10"));
}

TEST_F(BuildAction, AFinishedDeckDrainsItsCellsAndListsEachOnce)
{
    m_level->m_resources.addItem(RES_MONEY, 1000);
    cUnitPtr deck = dropped("Deck", Vector2(2, 2));
    cUnitPtr listed = m_level->getCell(deck->getCellMin());
    // The deck's first cell is listed and marked beforehand. The deck covers two cells, so a list
    // of 2 shows that the marked one was not appended again.
    m_level->addCell(listed);
    listed->setChanged(true);
    for (const Vector2& at : {Vector2(0, 0), Vector2(1, 0)})
        m_level->getCell(deck->getCellMin() + at)->setFlooded(true);
    building(deck);
    seconds(2);
    EXPECT_EQ(m_level->m_changed_cells.size(), 2u);
    for (const Vector2& at : {Vector2(0, 0), Vector2(1, 0)})
    {
        cUnitPtr cell = m_level->getCell(deck->getCellMin() + at);
        EXPECT_FALSE(cell->isFlooded());
        EXPECT_TRUE(cell->isChanged());
    }
}

TEST_F(BuildAction, TheLevelTwoTutorialHouseIsClickedOnceItWorks)
{
    m_level->m_level = 2;
    // Level 2 with this tip still open makes the finished build look for the tutorial house. There
    // is none here, so the logged error is the proof that the search took place.
    m_tutorial.houseTipDone = false;
    building(dropped());
    seconds(10);
    EXPECT_EQ(errors(), 1u) << "the tutorial house is missing";
}
}
