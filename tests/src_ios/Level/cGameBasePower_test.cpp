/*
 * Checks how a level shares out its power and sums up its ecology. A power check adds up what is
 * produced and drawn and, in a shortage, goes through the units in a fixed order and switches off
 * those the budget no longer covers. The ecology update combines the level's base value with what
 * the units add, take away and multiply, then passes the result to the goals and the status icons.
 * Both read the state and damage the units have at the time of the call, so the cases set these
 * first.
 */
#include "src_ios/cLevelFixture.h"
#include <vector>

using namespace ruk;

namespace
{
// Blackout gives the order of service in a shortage: lower numbers are served first, and 0 marks a
// unit that is not switched off. Lamp, Mill and Far draw the same 6, so only this number separates
// them. Bulb draws nothing, which shows what happens to a unit that costs the budget nothing.
const char* const POWER_TYPES =
    "<Unit Name='Lamp' Category='industrial' Power='true' Blackout='1' Size='1 1'>"
    "<Upgrades><U PowerConsumption='6'/></Upgrades></Unit>"
    "<Unit Name='Mill' Category='industrial' Power='true' Blackout='2' Size='1 1'>"
    "<Upgrades><U PowerConsumption='6'/></Upgrades></Unit>"
    "<Unit Name='Far' Category='industrial' Power='true' Blackout='1000000' Size='1 1'>"
    "<Upgrades><U PowerConsumption='6'/></Upgrades></Unit>"
    "<Unit Name='Bulb' Category='industrial' Power='true' Blackout='1' Size='1 1'><Upgrades><U/></Upgrades></Unit>"
    "<Unit Name='Booster' Category='industrial' Power='true' Blackout='1' Size='1 1'>"
    "<Upgrades><U PowerConsumption='2' PowerMult='1.5'/></Upgrades></Unit>"
    "<Unit Name='Beacon' Category='special' Power='true' Blackout='0' Size='1 1'>"
    "<Upgrades><U PowerConsumption='3'/></Upgrades></Unit>"
    "<Unit Name='Grove' Category='eco_unit' Ecology='true' Size='1 1'>"
    "<Upgrades><U EcoParam='5' EcoEffect='3.4'/></Upgrades></Unit>"
    "<Unit Name='Cabin' Category='house' Ecology='true' Size='1 1'><Upgrades><U EcoParam='-5'/></Upgrades></Unit>"
    "<Unit Name='Greenhouse' Category='eco_unit' Size='1 1'><Upgrades><U EcoMult='1.5'/></Upgrades></Unit>"
    "<Unit Name='AirControl' Category='eco_unit' Size='1 1'><Upgrades><U/></Upgrades></Unit>"
    "<Unit Name='WaterCleaner' Category='eco_unit' Size='1 1'><Upgrades><U/></Upgrades></Unit>";

class LevelPower : public cLevelFixture
{
protected:
    // The distance of 2 lets a Grove at (0, 0) act on a Cabin at (1, 0).
    LevelPower() : cLevelFixture("eco_effect_distance='2'", POWER_TYPES) {}

    // Units of the types in a row of cells, working unless marked "-" (not the player's).
    std::vector<cUnitPtr> units(std::initializer_list<const char*> names)
    {
        std::vector<cUnitPtr> made;
        for (const char* name : names)
        {
            const bool other = name[0] == '-';
            // The number of units made so far is the next x, so each unit of one call gets its own
            // cell. A second call in the same level would start again at cell 0.
            cUnitPtr unit = working(other ? name + 1 : name, Vector2(Float(made.size()), 0));
            unit->setPlayer(!other);
            made.push_back(unit);
        }
        return made;
    }
    static std::vector<bool> powered(const std::vector<cUnitPtr>& units)
    {
        std::vector<bool> on;
        for (const cUnitPtr& unit : units)
            on.push_back(unit->isPowerOn());
        return on;
    }
};

TEST_F(LevelPower, AShortageServesOtherOwnersFirstThenAscendingBlackoutAgainstOneBudget)
{
    // Each unit's draw is taken off the budget, and the unit stays on if the rest is not negative.
    // From 10, the first lamp leaves 4 and the second -2, so the second goes off. Its draw stays
    // subtracted all the same, which is why the Bulb after it meets -2 and goes off too. The
    // failure flag and the free power come from the plain balance without the multiplier: with the
    // Booster all three units stay on, yet 10 - 14 = -4 is reported as a failure.
    const struct
    {
        Int base;
        std::initializer_list<const char*> units;
        std::vector<bool> on;
        bool failure;
        Int free;
    } cases[] = {
        // The later of two equal units goes off.
        {10, {"Lamp", "Lamp"}, {true, false}, true, -2},
        // Not the player's: served first, whatever its priority.
        {10, {"Lamp", "Lamp", "-Mill"}, {false, false, true}, true, -8},
        {12, {"Lamp", "Lamp"}, {true, true}, false, 0},
        // A budget of exactly 0 keeps the unit on; below 0 even a unit drawing nothing goes off.
        {12, {"Lamp", "Lamp", "Mill"}, {true, true, false}, true, -6},
        {10, {"Lamp", "Lamp", "Bulb"}, {true, false, false}, true, -2},
        // The multiplier widens only the budget: int(10 * 1.5 + 0.5) = 15 covers 14.
        {10, {"Booster", "Lamp", "Lamp"}, {true, true, true}, true, -4},
        // Only the priorities that occur are walked.
        {10, {"Far", "Lamp"}, {false, true}, true, -2},
        {10, {"Mill", "Lamp"}, {false, true}, true, -2},
    };
    for (const auto& c : cases)
    {
        // A new level for each case, because units stay in the level and a later balanced check
        // would not clear the failure flag.
        newLevel();
        m_level->m_base_power = c.base;
        const std::vector<cUnitPtr> made = units(c.units);
        m_level->checkPowerBalance();
        SCOPED_TRACE(*c.units.begin() + std::to_string(c.units.size()) + " base " + std::to_string(c.base));
        EXPECT_EQ(powered(made), c.on);
        EXPECT_EQ(m_level->m_power_failure, c.failure);
        EXPECT_EQ(m_level->isPowerOk(), !c.failure);
        EXPECT_EQ(m_level->getFreePower(), c.free);
    }
}

TEST_F(LevelPower, BalanceCountsUndamagedUnitsOutsideBuildAndDemolition)
{
    // Only the damaged lamp and the one being built are left out of the demand. The last booster
    // counts although it is switched off, since an upgrading unit is counted whatever its power
    // flag.
    m_level->m_base_power = 4;
    std::vector<cUnitPtr> made = units({"-Booster", "Lamp", "Lamp", "Lamp", "Booster"});
    made[2]->setDamaged(true);
    made[3]->setState(US_BUILD, true);
    made[4]->setState(US_UPGRADE, true);
    made[4]->setPowerOn(false);
    m_level->updatePowerBalance();
    EXPECT_EQ(m_level->m_produced_power, 4);
    EXPECT_EQ(m_level->m_consumed_power, 2 + 6 + 2) << "the other owner's unit counts";
    // Not working, so only the upgrading booster multiplies.
    EXPECT_FLOAT_EQ(m_level->m_power_mult, 1.5f);

    // A unit that does not count keeps its flag; a balanced check leaves the failure set.
    m_level->m_power_failure = true;
    // Now 20 covers the demand of 10, so the units that count are switched on, the last booster
    // among them. The damaged lamp does not count and stays off.
    m_level->m_base_power = 20;
    made[2]->setPowerOn(false);
    m_level->checkPowerBalance();
    EXPECT_EQ(powered(made), (std::vector<bool>{true, true, false, true, true}));
    EXPECT_TRUE(m_level->m_power_failure);
}

TEST_F(LevelPower, SpareWithAMultiplierRoundsHalfUp)
{
    // The spare is worked out from the stored totals, so these must be up to date before it is
    // asked for. Here (20 - 10) * 1.25 = 12.5, and adding 0.5 before truncating gives 13.
    m_level->m_produced_power = 20;
    m_level->m_consumed_power = 10;
    m_level->m_power_mult = 1.25f;
    EXPECT_EQ(m_level->getFreePower(), 13);
}

TEST_F(LevelPower, ANeverSwitchedOffUnitDrawingPowerStaysOnWithOneWarning)
{
    m_level->m_base_power = 10;
    const std::vector<cUnitPtr> made = units({"Lamp", "Lamp", "Beacon"});
    // Switched off by hand to show that the check turns it on again. The log is cleared next so
    // that only warnings from the two checks are counted.
    made[2]->setPowerOn(false);
    m_log.clear();
    for (int check = 0; check < 2; ++check)
    {
        m_level->checkPowerBalance();
        // 10 - 3 for the beacon leaves one lamp.
        EXPECT_EQ(powered(made), (std::vector<bool>{true, false, true}));
    }
    EXPECT_EQ(m_log.count("Warning: "), 1u);
    EXPECT_EQ(m_log.count("\"Beacon\""), 1u);
}

TEST_F(LevelPower, EcologyAddsWorkingEffectsAndPollutionAndMultipliesAGain)
{
    // The Grove adds 5 and its effect of 3.4 counts as 3, so the first case is 10 + 5 - 2 = 13.
    // The multiplier makes that 13 * 1.5 = 19.5, rounded to 20. It applies to a gain only: -10 + 5
    // - 2 stays at -7.
    const struct
    {
        Int base;
        bool multiplier;
        Int eco;
    } cases[] = {{10, false, 13}, {10, true, 20}, {-10, true, -7}};
    for (const auto& c : cases)
    {
        newLevel();
        m_level->m_base_ecology = c.base;
        working("Grove", Vector2(0, 0));
        build("Cabin", Vector2(1, 0));
        if (c.multiplier)
            working("Greenhouse", Vector2(2, 0));
        sGoal goal;
        goal.type = GOAL_ECOLOGY;
        m_level->m_goals.m_goals.push_back(goal);
        m_level->updateEcoValue();
        EXPECT_EQ(m_level->m_eco_effect, 3) << c.base;
        // The house's -5 is cut to -2 by the effect.
        EXPECT_EQ(m_level->m_eco_value, c.eco) << c.base << " " << c.multiplier;
        EXPECT_EQ(m_level->m_goals.m_goals[0].progress, c.eco);
    }
}

TEST_F(LevelPower, DamagedPollutersKeepPollutingAndDamagedHelpersDropOut)
{
    m_level->m_base_ecology = 10;
    cUnitPtr grove = working("Grove", Vector2(0, 0));
    cUnitPtr cabin = build("Cabin", Vector2(1, 0));
    // Damage takes away both the Grove's 5 and its effect on the Cabin, while the Cabin goes on
    // polluting with its full -5, so 10 becomes 5.
    grove->setDamaged(true);
    cabin->setDamaged(true);
    m_level->updateEcoValue();
    EXPECT_EQ(m_level->m_eco_effect, 0);
    EXPECT_EQ(m_level->m_eco_value, 5);

    // Under construction nothing counts.
    cabin->setState(US_BUILD, true);
    m_level->updateEcoValue();
    EXPECT_EQ(m_level->m_eco_value, 10);
}

TEST_F(LevelPower, WorkingCleanersShowTheBadEcologyIconAtZeroOrBelow)
{
    cUnitPtr air = working("AirControl", Vector2(0, 0));
    cUnitPtr water = working("WaterCleaner", Vector2(1, 0));
    cUnitPtr idle_air = build("AirControl", Vector2(2, 0));
    cUnitPtr grove = working("Grove", Vector2(3, 0));
    for (Int base : {0, -3})
    {
        // The working Grove adds 5, so taking 5 off here makes the ecology exactly the value of
        // the loop. The last step reaches 1 in the same way and shows that the icon is cleared
        // again.
        m_level->m_base_ecology = base - 5;
        m_level->updateEcoValue();
        EXPECT_EQ(air->getStatus(), STATUS_NO_ECO) << base;
        EXPECT_EQ(water->getStatus(), STATUS_NO_ECO) << base;
        EXPECT_EQ(idle_air->getStatus(), STATUS_NONE) << "not working";
        EXPECT_EQ(grove->getStatus(), STATUS_NONE) << "not a cleaner";
    }
    m_level->m_base_ecology = 1 - 5;
    m_level->updateEcoValue();
    EXPECT_EQ(air->getStatus(), STATUS_NONE);
    EXPECT_EQ(water->getStatus(), STATUS_NONE);
}
}
