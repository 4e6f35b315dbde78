/*
 * Checks which actions the controller's commands register, in what order, and whether a command
 * puts the level into play. Commands the player gives run the level on every call but start it
 * only once, while those the world gives itself leave its state alone. Rent is produced only under
 * conditions, and the idle check weighs the time left of running actions against two configured
 * waits.
 */
#include "Controllers/RentActionItem.h"
#include "cActionFixture.h"

using namespace ruk;

namespace
{
typedef cActionFixture GameControllerCommands;

TEST_F(GameControllerCommands, PlayerCommandsRegisterAndStartTheirActionsAndPutTheLevelIntoPlayOnce)
{
    controller().upgradeUnit(unit("House"));
    controller().destroyUnit(unit("House"));
    controller().sellUnit(unit("House"), true);
    EXPECT_EQ(m_level->m_run_calls, 3);
    EXPECT_EQ(m_level->m_started, 1);
    std::vector<Int> kinds;
    for (const auto& entry : controller().getStartedActions())
    {
        EXPECT_TRUE(entry.second->isRunning());
        // Each action is filed under its own id, so walking the entries gives the order in which
        // the commands were given.
        EXPECT_EQ(entry.second->getId(), entry.first);
        kinds.push_back(entry.second->getType());
    }
    EXPECT_EQ(kinds, (std::vector<Int>{AT_UPGRADE, AT_DESTROY, AT_SELL_UNIT}));

    cUnitPtr house = unit("House");
    controller().buildUnit(unit("House"), cUnitPtr());
    controller().repairUnit(house);
    controller().giveUnitFeature(house, false);
    controller().specialDestroy(house);
    // Three commands before and four here make seven runs, yet the start is still the single one
    // from the first command.
    EXPECT_EQ(m_level->m_run_calls, 7);
    EXPECT_EQ(m_level->m_started, 1);
}

TEST_F(GameControllerCommands, WorldCommandsDoNotRunTheLevel)
{
    cUnitPtr cell = unit("Park");
    controller().removeDisaster(cell);
    controller().startVehicles(10, 12);
    controller().startPeds();
    controller().moveVehicle(cell, cell);
    controller().movePed(cell, cell);
    controller().createDynGarbageAction(Vector2(1, 2), type("Park"), Vector2(3, 4));
    controller().createTreasureAction(Vector2(1, 2), Vector2(3, 4));
    controller().destroyTreasure(cell, 5.0f);
    // Eight commands and eight kinds, but not one to one: moveVehicle leaves no entry, while
    // createTreasureAction leaves two.
    std::vector<Int> kinds;
    for (const auto& entry : controller().getStartedActions())
        kinds.push_back(entry.second->getType());
    // A park on no road: the vehicle's mover leaves at once, the walker's walks on. The
    // treasure starts its own life too.
    EXPECT_EQ(kinds, (std::vector<Int>{22, 13, 14, 16, 12, 23, 24, 24}));
    EXPECT_EQ(m_level->m_run_calls, 0);
    EXPECT_EQ(m_level->m_state, 3);
}

TEST_F(GameControllerCommands, RentStartsOnlyForAPlayersEarningUnitWithoutACycle)
{
    controller().produceRent(unit("House", false));
    controller().produceRent(unit("Park"));
    cUnitPtr house = unit("House");
    // This local is the only strong owner of the cycle. The house must not keep it alive, or the
    // reset further down would not end it.
    ActionItemPtr live = boost::make_shared<RentActionItem>(house);
    house->setRentAction(live);
    controller().produceRent(house);
    EXPECT_TRUE(controller().getStartedActions().empty());
    // The refused calls, for a house that is not the player's, a unit that earns nothing and a
    // house with a live cycle, used up no id. The first accepted one therefore gets id 1.
    EXPECT_EQ(controller().getLastId(), 0);

    // A cycle that is gone no longer counts.
    live.reset();
    controller().produceRent(house);
    ASSERT_EQ(controller().getStartedActions().size(), 1u);
    EXPECT_EQ(controller().getStartedActions().at(1)->getType(), AT_RENT);
    EXPECT_EQ(m_level->m_run_calls, 0);
}

// One row: the wait for ordinary actions, the wait for rent, the running actions with the time
// each has left, and whether the player then counts as idle.
struct sIdleCase
{
    Float wait_actions;
    Float wait_rent;
    std::vector<std::pair<ActionTypes, Float>> actions;
    bool idle;
};

TEST_F(GameControllerCommands, IdleWhenNoCountedActionIsCloserToItsEndThanTheWaitTime)
{
    const std::vector<sIdleCase> cases{
        {5, 0, {}, true},
        {5, 5, {{AT_BUILD, 4.9f}}, false},
        {5, 5, {{AT_BUILD, 5.0f}}, true},
        {2000, 0, {{AT_UPGRADE, 1500}}, true},
        {2000, 0, {{AT_UPGRADE, 999}}, false},
        {0, 0, {{AT_RENT, 20}, {AT_DESTROY, 30}}, true},
        {0, 10, {{AT_RENT, 9}}, false},
        {0, 10, {{AT_RENT, 11}, {AT_REMOVE_DISASTER, 0}}, true},
        {10, 0, {{AT_REMOVE_DISASTER, 1}}, false},
        {100, 100, {{AT_SPAWN_VEHICLE, 1}, {AT_SPAWN_PED, 1}, {AT_MOVE, 1}, {AT_MOVE_PED, 1},
                    {AT_CREATE_DYN_GARBAGE, 1}, {AT_CREATE_TREASURE, 1}, {AT_DESTROY_TREASURE, 1}}, true},
    };
    for (size_t i = 0; i < cases.size(); ++i)
    {
        // Clears the previous row's actions, which would otherwise weigh in on this one.
        controller().Stop();
        m_config->wait_actions_time = cases[i].wait_actions;
        m_config->wait_rent_time = cases[i].wait_rent;
        for (const auto& action : cases[i].actions)
            launch(action.first, action.second);
        EXPECT_EQ(controller().isPlayerInIdleState(), cases[i].idle) << "case " << i;
    }
}
}
