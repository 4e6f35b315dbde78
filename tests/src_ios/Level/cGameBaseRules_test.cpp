/*
 * Checks the rules a level recomputes when something changes: side effects on houses, people and
 * workers, rent, rent cycles and free plots. The values depend on one another, so order matters:
 * power decides which units work, side effects change what a house yields, and people and rent are
 * added up from the result. Most cases call one update alone and prepare what it reads; one runs
 * the whole chain through onActionFinished and records its hooks. Results stay stored in the units
 * and the level until the next update.
 */
#include "src_ios/cLevelFixture.h"
#include <string>
#include <vector>

using namespace ruk;

namespace
{
// The numbers are chosen so that each sum shows which units took part. Home pays rent, draws
// power, pollutes and houses people all at once, so one house is enough to follow a shortage
// through the whole chain.
const char* const RULE_TYPES =
    "<Unit Name='Home' Category='house' Rent='true' Power='true' Blackout='1' Ecology='true' Population='true' "
    "Size='1 1'><Upgrades><U RentValue='100' PowerConsumption='4' EcoParam='-3' PplValue='7'/></Upgrades></Unit>"
    "<Unit Name='Source' Category='industrial' Population='true' Size='1 1'>"
    "<Upgrades><U PplValue='10'/></Upgrades></Unit>"
    "<Unit Name='Grove' Category='eco_unit' Size='1 1'>"
    "<Upgrades><U EcoSideEffect='0.2' EcoSellBuyBonus='0.1'/></Upgrades></Unit>"
    "<Unit Name='Heap' Category='waste' Size='1 1'>"
    "<Upgrades><U EcoSideEffect='-0.3' EcoSellBuyBonus='-0.2'/></Upgrades></Unit>"
    "<Unit Name='Shop' Category='commercial' Size='1 1'><Upgrades><U PplSideEffect='0.5'/></Upgrades></Unit>"
    "<Unit Name='Office' Category='commercial' Size='1 1'><Upgrades><U PplMax='4'/></Upgrades></Unit>"
    "<Unit Name='Store' Category='commercial' Rent='true' Size='1 1'><Upgrades><U RentValue='50'/></Upgrades></Unit>"
    "<Unit Name='Bank' Category='commercial' Rent='true' Size='1 1'><Upgrades><U RentBonus='0.1'/></Upgrades>"
    "</Unit>"
    "<Unit Name='Loss' Category='commercial' Rent='true' Size='1 1'><Upgrades><U RentValue='-20'/></Upgrades>"
    "</Unit>"
    "<Unit Name='Lamp' Category='industrial' Power='true' Blackout='1' Size='1 1'>"
    "<Upgrades><U PowerConsumption='6'/></Upgrades></Unit>";

// A level that records the hooks the rules call through.
class cRecordingLevel : public cGameBase
{
public:
    // Records the new ecology beside the one still stored, which shows that the hook runs before
    // m_eco_value is replaced. The base method is not called, unlike in the two hooks below, which
    // call it first so that they record finished values.
    void updateAmbientSounds(Int new_eco) override
    {
        calls.push_back("ambient " + std::to_string(new_eco) + " after " + std::to_string(m_eco_value));
    }
    void updatePplValue() override
    {
        cGameBase::updatePplValue();
        calls.push_back("people " + std::to_string(m_ppl_value));
    }
    void updateUI() override
    {
        cGameBase::updateUI();
        calls.push_back("ui rent " + std::to_string(m_total_rent));
    }
    std::vector<std::string> calls;
};

class LevelRules : public cLevelFixture
{
protected:
    LevelRules() : cLevelFixture("eco_effect_distance='2'", RULE_TYPES) {}
};

TEST_F(LevelRules, EcoSourcesAndGarbageAddUpOnTheHousesInTheirAreas)
{
    // The house at (2, 2) is within reach of both sources: 0.2 - 0.3 = -0.1 for the rent and 0.1 -
    // 0.2 = -0.1 for the price. The heap counts although it is not the player's.
    cUnitPtr grove = build("Grove", Vector2(0, 0));
    cUnitPtr heap = build("Heap", Vector2(1, 1));
    heap->setPlayer(false);
    cUnitPtr near = working("Home", Vector2(2, 2));
    cUnitPtr far = working("Home", Vector2(5, 5));
    // Stale values from an earlier pass go.
    far->setEcoSideRent(0.7f);
    // Each pass starts the sums from zero. Otherwise the far house would keep its 0.7, and the
    // near one would add the same sources again on the next pass.
    m_level->updateSideEffects();
    EXPECT_FLOAT_EQ(near->getEcoSideRent(), -0.1f);
    EXPECT_FLOAT_EQ(near->getEcoSidePrice(), -0.1f);
    EXPECT_EQ(far->getEcoSideRent(), 0.0f);
    EXPECT_EQ(grove->getEcoSideRent(), 0.0f) << "only houses take side effects";
    // 100 lowered by a tenth.
    EXPECT_EQ(near->rentValue(true), 90);

    // A demolished eco unit gives nothing; garbage always does.
    grove->setState(US_DESTROY, true);
    m_level->updateSideEffects();
    EXPECT_FLOAT_EQ(near->getEcoSideRent(), -0.3f);
}

TEST_F(LevelRules, AShopAddsRoundedPeopleToNearbyHouses)
{
    cUnitPtr shop = working("Shop", Vector2(0, 0));
    cUnitPtr home = working("Home", Vector2(1, 0));
    // Must run before updatePplValue, which adds the stored side value of 4 to the house's own 7.
    m_level->updateSideEffects();
    EXPECT_FLOAT_EQ(home->getPplSideK(), 0.5f);
    EXPECT_EQ(home->getPplSideValue(), 4) << "int(3.5 + 0.5)";
    m_level->updatePplValue();
    EXPECT_EQ(m_level->m_ppl_value, 11);

    // An unpowered shop gives no people side effect.
    shop->setPowerOn(false);
    m_level->updateSideEffects();
    EXPECT_EQ(home->getPplSideValue(), 0);
}

TEST_F(LevelRules, PeopleComeFromPoweredUndamagedSourcesThatStandOrChange)
{
    // Ownership plays no part, as the source is not the player's. A unit being demolished still
    // gives its people, unlike an eco unit, whose side effect ends at that point.
    const struct
    {
        eUnitState state;
        bool powered;
        bool damaged;
        Int people;
    } cases[] = {{US_IDLE, true, false, 10},  {US_UPGRADE, true, false, 10}, {US_DESTROY, true, false, 10},
                 {US_BUILD, true, false, 0},  {US_IDLE, false, false, 0},    {US_IDLE, true, true, 0}};
    for (const auto& c : cases)
    {
        newLevel();
        cUnitPtr source = build("Source", Vector2(0, 0));
        source->setPlayer(false);
        source->setDamaged(c.damaged);
        source->setState(c.state, true);
        source->setPowerOn(c.powered);
        m_level->updatePplValue();
        EXPECT_EQ(m_level->m_ppl_value, c.people) << c.state << c.powered << c.damaged;
    }
}

TEST_F(LevelRules, PeopleGoToWorkingUnitsInListOrder)
{
    working("Source", Vector2(0, 0));
    std::vector<cUnitPtr> offices;
    for (int i = 1; i <= 4; ++i)
        offices.push_back(working("Office", Vector2(Float(i), 0)));
    // The 10 people are handed out 4 at a time. The unpowered office is passed over with 0, so the
    // third gets 4 and the last the 2 that remain.
    offices[1]->setPowerOn(false);
    // An unneeding unit keeps what it had.
    cUnitPtr shop = working("Shop", Vector2(6, 0));
    shop->setWorkers(9);
    m_level->updatePplValue();
    std::vector<Int> got;
    for (const cUnitPtr& office : offices)
        got.push_back(office->getWorkers());
    EXPECT_EQ(got, (std::vector<Int>{4, 0, 4, 2}));
    EXPECT_EQ(shop->getWorkers(), 9);
}

TEST_F(LevelRules, RentAddsHousesOthersAndEachBonusRoundedOnItsOwn)
{
    // The house and the store give 100 + 50 = 150, and each working bank adds a tenth of that, 15.
    // Two banks make 180; bonuses applied one upon the other would give 181.5.
    const struct
    {
        int banks;
        Int total;
    } cases[] = {{0, 150}, {1, 165}, {2, 180}};
    for (const auto& c : cases)
    {
        newLevel();
        working("Home", Vector2(0, 0));
        working("Store", Vector2(1, 0));
        working("Loss", Vector2(2, 0));
        // Not working: no rent and no bonus.
        build("Bank", Vector2(3, 0));
        for (int i = 0; i < c.banks; ++i)
            working("Bank", Vector2(Float(4 + i), 0));
        sGoal goal;
        goal.type = GOAL_RENT;
        m_level->m_goals.m_goals.push_back(goal);
        // Returns the sum and stores its two parts, but leaves the goals alone, so it can be
        // called for a figure without reporting progress.
        EXPECT_EQ(m_level->updateCommonRent(), c.total);
        EXPECT_EQ(m_level->m_house_rent, 100);
        EXPECT_EQ(m_level->m_other_rent, 50) << "the negative rent counts 0";
        EXPECT_EQ(m_level->m_goals.m_goals[0].progress, 0) << "only updateRent reports";
        m_level->updateRent();
        EXPECT_EQ(m_level->m_total_rent, c.total);
        EXPECT_EQ(m_level->m_goals.m_goals[0].progress, c.total);
    }
}

TEST_F(LevelRules, AShortageTakesAHousesPeopleAndRentInOneRecomputeAndTheHooksRunInOrder)
{
    // The recording level replaces the fixture's own, so it has to be made before any unit is
    // placed.
    cRecordingLevel& level = newLevel<cRecordingLevel>();
    level.m_base_power = 4;
    level.m_base_ecology = 10;
    cUnitPtr home = working("Home", Vector2(0, 0));
    sGoal owned;
    owned.type = GOAL_OWNED_UNITS;
    // Cleared so that finding it set afterwards proves that the finished action asked for the
    // recount.
    owned.recount = false;
    level.m_goals.m_goals.push_back(owned);
    level.onActionFinished();
    EXPECT_EQ(level.calls, (std::vector<std::string>{"ambient 7 after 0", "people 7", "ui rent 100"}));
    EXPECT_TRUE(level.m_goals.m_goals[0].recount);

    // Another owner's lamp is served first and leaves nothing for the house.
    cUnitPtr lamp = working("Lamp", Vector2(3, 0));
    // The lamp takes 6 of the 4 available, which leaves -2 before the house is reached, so the
    // house goes off. People and rent drop to 0 in the same call because power is settled before
    // they are added up. The ecology stays at 10 - 3 = 7, since polluting needs no power.
    lamp->setPlayer(false);
    level.calls.clear();
    level.onActionFinished();
    EXPECT_FALSE(home->isPowerOn());
    EXPECT_EQ(level.calls, (std::vector<std::string>{"ambient 7 after 7", "people 0", "ui rent 0"}))
        << "the house keeps polluting";
}

TEST_F(LevelRules, ResourceChangesRefreshTheRentAndUnitsCanBeMarkedChanged)
{
    working("Home", Vector2(0, 0));
    m_level->m_resources.addItem("Money", 250);
    // No rent update is called here: telling the level that its resources changed is enough to
    // refresh the total.
    m_level->m_resources.changed();
    EXPECT_EQ(m_level->m_total_rent, 100);
    EXPECT_EQ(m_level->getMoney(), 250);
    m_level->setUnitsChanged(true);
    EXPECT_TRUE(m_level->m_units.front()->isChanged());
}

TEST_F(LevelRules, RentCyclesStartForThePlayersRentUnitsOnce)
{
    // Only the Home gets a cycle. The Store pays rent but belongs to another owner, and the Shop's
    // type has no rent.
    working("Home", Vector2(0, 0));
    working("Store", Vector2(1, 0))->setPlayer(false);
    working("Shop", Vector2(2, 0));
    m_level->startRentActions();
    EXPECT_EQ(m_level->m_controller.getStartedActions().size(), 1u);
}

TEST_F(LevelRules, FreePlotsAreTheUnheldLotsAHouseCanTakeSoAFloodedPlotDoesNotCount)
{
    loadCells(lots(0, 0, 2, 0) + "<C Type='RoadCell' Pos='3 0'/>");
    EXPECT_EQ(m_level->freeCellsNumber(), 3);
    build("Home", Vector2(0, 0));
    // Of the three lots one is now held and one flooded, which leaves 1. Road cells are not
    // counted, flooded or not.
    m_level->getCell(Vector2(1, 0))->setFlooded(true);
    m_level->getCell(Vector2(3, 0))->setFlooded(true);
    EXPECT_EQ(m_level->freeCellsNumber(), 1);
    build("Home", Vector2(2, 0));
    EXPECT_EQ(m_level->freeCellsNumber(), 0) << "the flooded plot is no place to build";
}

TEST_F(LevelRules, ASideEffectAreaTakesFootprintsTouchingItOnAnyEdge)
{
    // The area 0..4 by 0..4 once truncated; the footprints are truncated too.
    const struct
    {
        Vector2 min, max;
        bool inside;
    } cases[] = {{{0, 0}, {0, 0}, true},       {{4, 4}, {4, 4}, true},      {{4.9f, 2}, {4.9f, 2}, true},
                 {{5, 2}, {5, 2}, false},      {{-1, 2}, {-1, 2}, false},   {{2, -1}, {2, -1}, false},
                 {{2, 5}, {2, 5}, false},      {{-0.5f, 2}, {-0.5f, 2}, true}, {{-3, -3}, {6, 6}, true}};
    cUnitPtr source = make("Grove", Vector2(0, 0));
    source->setSideAreaMin(Vector2(0, 0));
    source->setSideAreaMax(Vector2(4.5f, 4));
    cUnitPtr other = make("Home", Vector2(0, 0), "h");
    for (const auto& c : cases)
    {
        other->setCellMin(c.min);
        other->setCellMax(c.max);
        EXPECT_EQ(source->inSideEffectArea(other), c.inside) << c.min.x << "," << c.min.y;
    }
    // Not symmetric: the other way round the small area of the footprint is asked.
    other->setCellMin(Vector2(0, 0));
    // The source's area holds the footprint at (0, 0), but the other unit's area of 10 to 12 does
    // not hold the source. Callers must therefore ask the unit that gives the effect, not the one
    // that receives it.
    other->setCellMax(Vector2(0, 0));
    other->setSideAreaMin(Vector2(10, 10));
    other->setSideAreaMax(Vector2(12, 12));
    source->setCellMin(Vector2(0, 0));
    source->setCellMax(Vector2(0, 0));
    EXPECT_TRUE(source->inSideEffectArea(other));
    EXPECT_FALSE(other->inSideEffectArea(source));
}
}
