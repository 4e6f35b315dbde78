/*
 * Checks the money side of units: prices, repair and demolition costs, rent, sales and purchases,
 * with the power, dimming and problem flags beside them. The fixture starts each test with a fresh
 * level, 100 money and price factors of 1, and a test then changes only the factors it is about.
 * Results are read from the unit itself, from the level's money and goals, and from recorders that
 * collect the sounds and HUD effects the units start.
 */
#include "../cLevelFixture.h"
#include "Controllers/RentActionItem.h"
#include "UI/Hud/iHudEffects.h"
#include "Config/cGameSounds.h"
#include "support/cPlayedSounds.h"
#include "utils/cTime.h"
#include <vector>

using namespace ruk;

namespace
{
// The numbers are chosen so that a sum shows its parts. The villa's upgrades cost 5 and 20 money
// and take 4 and 6 time, and its people values 3, 1, 10 and 100 can't be mixed up in a total. The
// hut states no upgrades, bonuses or worker places, so it is the plain case.
const char* const ECONOMY_TYPES =
    "<Unit Name='Villa' Category='house' Rent='true' Trade='true' Size='1 1'>"
    "<Upgrades><U PplValue='3' UpgradeTime='4'><ResUp><R Name='Money' Count='5'/><R Name='Men' Count='5'/></ResUp>"
    "</U><U UpgradeTime='6'><ResUp><R Name='Money' Count='20'/><R Name='Men' Count='1'/></ResUp></U></Upgrades>"
    "<EcoUps><E PplValue='1'/><E PplValue='10'/><E PplValue='100'/></EcoUps></Unit>"
    "<Unit Name='Dump' Category='waste' Size='1 1'><Upgrades><U><ResUp><R Name='Money' Count='100'/></ResUp></U>"
    "</Upgrades></Unit>"
    "<Unit Name='Bank' Category='commercial' Size='1 1'>"
    "<Upgrades><U BankBonus='1' RentBonus='0.5' EcoBonus='0.1' PplMax='2'/></Upgrades></Unit>"
    "<Unit Name='Hut' Category='industrial' Size='1 1'/>";

// Records the HUD effects the units start.
class cEffectsLog : public iHudEffects
{
public:
    // The log receives effects for as long as it lives; the destructor clears the receiver, or
    // later effects would reach a destroyed object.
    cEffectsLog() { install(this); }
    ~cEffectsLog() override { install(nullptr); }
    void startChangeResourcesEffect(const Vector2&, const cGameResources& res, Bool inc) override
    {
        // Only the money part is kept, with its sign: a purchase for 5 is recorded as -5.
        changes.push_back((inc ? 1 : -1) * res.getItemValue("Money"));
    }
    void showFlyRentText(const Vector2&, const Vector2&, const UTFString& text) override { texts.push_back(text); }
    std::vector<Int> changes;
    std::vector<UTFString> texts;
};

class UnitEconomy : public cLevelFixture
{
protected:
    // The sound list has to be on disk before cGameSounds is created from it. With each factor at
    // 1 a villa at its first level is priced at the 5 money invested in it, and the money limit
    // lies far above the sums used here.
    UnitEconomy() : cLevelFixture("eco_effect_distance='2'", ECONOMY_TYPES)
    {
        write("GameSounds.xml", "<GameSounds><Sounds><S id='buy_sell' path='coin.ogg'/>"
                                "<S id='unit_power_off' path='off.ogg'/><S id='rent_cycle' path='rent.ogg'/>"
                                "</Sounds></GameSounds>");
        m_sounds = new cGameSounds();
        cGameConfig& c = config();
        c.sell_price_k = 1;
        c.buy_price_k = 1;
        c.buy_waste_price_k = 1;
        c.sell_fast_price_k = 1;
        c.houses_rent_kk = 1;
        c.max_money_value = 100000;
        m_level->m_resources.addItem("Money", 100);
    }
    // The level is a member of the base class and would outlive this body, so it is released by
    // hand first; its units are then gone before the sounds they play through.
    ~UnitEconomy() override
    {
        m_level.reset();
        delete m_sounds;
    }
    static cGameConfig& config() { return *cGameConfig::getSingletonPtr(); }
    Int money() const { return m_level->getMoney(); }
    // The recount mark starts out false, so a true one found later was set by the operation under
    // test.
    void goals(std::initializer_list<eGoalType> types)
    {
        for (eGoalType type : types)
        {
            sGoal goal;
            goal.type = type;
            goal.recount = false;
            m_level->m_goals.m_goals.push_back(goal);
        }
    }
    // Gives the first goal of the type and throws for one that was not added, so a mistyped check
    // can't pass on an empty goal.
    const sGoal& goal(eGoalType type) const
    {
        for (const sGoal& g : m_level->m_goals.m_goals)
            if (g.type == type)
                return g;
        throw std::runtime_error("no goal");
    }
    // A unit of another owner offered for sale.
    cUnitPtr onSale(const char* type_name)
    {
        cUnitPtr unit = build(type_name, Vector2(0, 0));
        unit->setPlayer(false);
        unit->setSellState(0);
        return unit;
    }

    cPlayedSounds m_played;
    cGameSounds* m_sounds = nullptr;
    // The clock the tests move by hand, to let the silence window after a sound run out.
    cTime m_time;
};

// The villa's 15 comes from two roundings: 5 x 0.3 = 1.5 gives 2, and 2 x 7 = 14 goes to the
// nearest multiple of 5. Without the first rounding, 10.5 would give 10.
TEST_F(UnitEconomy, PricesRoundAsTheRulesSay)
{
    const struct
    {
        const char* name;
        const char* type;
        Float k;
        Int kk;
        Bool for_sell;
        Int price;
    } cases[] = {
        {"invested 5 at 0.3, times 7: rounded before the multiplier", "Villa", 0.3f, 7, true, 15},
        {"a multiplier of 0 makes every price 0", "Villa", 0.3f, 0, true, 0},
        {"buying back waste takes the waste factor", "Dump", 0.3f, 1, false, 50},
        {"selling waste takes the sale factor", "Dump", 0.3f, 1, true, 30},
    };
    for (const auto& c : cases)
    {
        // The factors differ so that a price made with the wrong one shows. For the dump's 100
        // money the waste factor gives 50 and the sale factor 30, while the ordinary buying factor
        // would give 90.
        config().sell_price_k = c.k;
        config().buy_price_k = 0.9f;
        config().buy_waste_price_k = 0.5f;
        config().houses_rent_kk = c.kk;
        cUnitPtr unit = make(c.type, Vector2(0, 0));
        EXPECT_EQ(unit->sellSlowPrice(c.for_sell, false), c.price) << c.name;
    }
}

TEST_F(UnitEconomy, RepairAndDemolitionCosts)
{
    config().repair_men_factor = 0.5f;
    config().repair_mats_factor = 0.5f;
    config().repair_time_factor = 2;
    config().destroy_resin_k = 0.5f;
    config().destroy_resout_k = 0.1f;
    config().destroy_resout_cracked = 0.3f;
    cUnitPtr villa = make("Villa", Vector2(0, 0));
    EXPECT_EQ(villa->repairMenValue(), 3) << "2.5 rounds half up";
    EXPECT_EQ(villa->repairMoneyValue(), 5) << "2.5 rounds to a multiple of 5";
    EXPECT_EQ(villa->repairTime(), 8);
    // At the second level the times of both upgrades count: (4 + 6) x 2 = 20.
    villa->setUpgradeLevel(1, US_IDLE, true);
    EXPECT_EQ(villa->repairTime(), 20);
    // Although 25 money is invested in the villa by now, this value is 0; for the waste unit it is
    // 100 x 0.5 = 50.
    EXPECT_EQ(villa->destroyInMoney(), 0);
    EXPECT_EQ(make("Dump", Vector2(0, 0))->destroyInMoney(), 50);
    // Both upgrades count here too, 5 + 20 = 25 money: 25 x 0.1 = 2.5 gives 5, and with the factor
    // for damaged units 25 x 0.3 = 7.5 gives 10.
    EXPECT_EQ(villa->destroyOutMoney(), 5);
    villa->m_damaged = true;
    EXPECT_EQ(villa->destroyOutMoney(), 10);
}

TEST_F(UnitEconomy, PeopleCountTheCurrentFeatureOnly)
{
    cUnitPtr villa = make("Villa", Vector2(0, 0));
    villa->setEcoUpLevel(2);
    villa->setPplSideValue(4);
    // The upgrade's 3 and the 100 of feature level 2; adding up the features below it as well
    // would give 114. The side value of 4 joins in only when the argument asks for it.
    EXPECT_EQ(villa->pplValue(false), 103);
    EXPECT_EQ(villa->pplValue(true), 107);
}

TEST_F(UnitEconomy, ProblemBits)
{
    cUnitPtr hut = make("Hut", Vector2(0, 0));
    hut->setPlayer(true);
    hut->setState(US_IDLE, false);
    EXPECT_EQ(hut->getProblem(), 0);
    hut->setPlayer(false);
    hut->m_damaged = true;
    hut->m_power_on = false;
    // Another owner, damage and no power set the three lowest bits, 1 + 2 + 4. The higher bits
    // stay clear, as the hut's type has no worker places or bonuses that could lack something.
    EXPECT_EQ(hut->getProblem(), 7);
    cUnitPtr bank = make("Bank", Vector2(0, 0));
    bank->setPlayer(true);
    bank->setState(US_IDLE, false);
    EXPECT_EQ(bank->getProblem(), 8 + 16 + 32 + 64) << "no workers, no rent, no level rent, no ecology";
    bank->setWorkers(1);
    m_level->m_total_rent = 10;
    m_level->m_eco_value = 1;
    // One worker, some level rent and some ecology clear 8, 32 and 64 from the sum of 120, which
    // leaves the bit for the missing rent.
    EXPECT_EQ(bank->getProblem(), 16);
}

TEST_F(UnitEconomy, BuyingBackPaysAndReportsTheGoals)
{
    cEffectsLog effects;
    goals({GOAL_BOUGHT, GOAL_SOLD, GOAL_OWNED_UNITS, GOAL_POWER_LEVEL_UNITS, GOAL_ECO_LEVEL_UNITS});
    cUnitPtr villa = onSale("Villa");
    EXPECT_TRUE(villa->buy());
    EXPECT_EQ(money(), 95);
    EXPECT_TRUE(villa->getPlayer());
    EXPECT_EQ(villa->getSellState(), cUnit::NOT_FOR_SELL);
    EXPECT_EQ(effects.changes, (std::vector<Int>{-5}));
    EXPECT_EQ(m_played.played, (std::vector<String>{"coin.ogg"}));
    EXPECT_EQ(goal(GOAL_BOUGHT).progress, 1);
    EXPECT_TRUE(goal(GOAL_POWER_LEVEL_UNITS).recount && goal(GOAL_ECO_LEVEL_UNITS).recount);
    // Buying a unit back must not count towards the goal for selling.
    EXPECT_EQ(goal(GOAL_SOLD).progress, 0);
    EXPECT_TRUE(goal(GOAL_OWNED_UNITS).recount) << "by the recompute that the purchase runs";
    // The villa's type is marked for rent, so passing to the player starts one rent action, with
    // no further call from the buyer.
    ASSERT_EQ(m_level->m_controller.getStartedActions().size(), 1u);
    EXPECT_EQ(m_level->m_controller.getStartedActions().begin()->second->getType(), AT_RENT) << "its rent starts";
}

TEST_F(UnitEconomy, ARefusedPurchaseChangesNothing)
{
    cUnitPtr too_dear = onSale("Villa");
    // The factor is raised after the unit was offered and still counts, so the price is worked out
    // at the purchase: 5 x 40 = 200, more than the level's 100 money.
    config().buy_price_k = 40;
    EXPECT_FALSE(too_dear->buy());
    cUnitPtr not_offered = build("Villa", Vector2(1, 0));
    EXPECT_FALSE(not_offered->buy());
    EXPECT_EQ(money(), 100);
    EXPECT_EQ(too_dear->getSellState(), 0) << "still on sale";
    EXPECT_FALSE(too_dear->getPlayer());
    EXPECT_TRUE(m_played.played.empty());
}

TEST_F(UnitEconomy, SalesPayAndReportTheirGoals)
{
    // The fast price, 0.5, rounds to nothing.
    config().sell_fast_price_k = 0.1f;
    const struct
    {
        bool fast;
        Int money;
        bool levels_recounted;
    } cases[] = {{true, 100, false}, {false, 105, true}};
    for (const auto& c : cases)
    {
        m_level->m_goals.m_goals.clear();
        goals({GOAL_SOLD, GOAL_OWNED_UNITS, GOAL_POWER_LEVEL_UNITS, GOAL_ECO_LEVEL_UNITS});
        // addItem sets the amount and does not add to it: each round begins with 100 money, which
        // is why the fast sale, worth nothing, ends at 100 and the slow one at 105.
        m_level->m_resources.addItem("Money", 100);
        cUnitPtr villa = build("Villa", Vector2(0, 0));
        villa->setPlayer(false);
        if (c.fast)
            villa->sellFast();
        else
            villa->sellSlow();
        EXPECT_EQ(money(), c.money) << c.fast;
        EXPECT_EQ(villa->getSellState(), 0) << "offered back";
        EXPECT_EQ(goal(GOAL_SOLD).progress, 1);
        EXPECT_TRUE(goal(GOAL_OWNED_UNITS).recount);
        // Only the slow sale asks for the level goals to be counted again; the owned units are
        // recounted after both.
        EXPECT_EQ(goal(GOAL_POWER_LEVEL_UNITS).recount, c.levels_recounted) << c.fast;
        EXPECT_EQ(goal(GOAL_ECO_LEVEL_UNITS).recount, c.levels_recounted) << c.fast;
        // The sound's silence window runs out.
        m_time.update(1);
        m_sounds->absoluteProcess();
    }
    EXPECT_EQ(m_played.played, (std::vector<String>{"coin.ogg", "coin.ogg"}));
    // The hut's type is not marked for trade, and selling such a unit throws instead of being
    // passed over in silence.
    EXPECT_NE(failure([&] { build("Hut", Vector2(2, 0))->sellFast(); }).find("cannot be sold"), std::string::npos);
}

TEST_F(UnitEconomy, RentIsCollectedOnlyFromARunningCycle)
{
    cEffectsLog effects;
    cUnitPtr villa = build("Villa", Vector2(0, 0));
    villa->setRentForced(true);
    // No rent action runs yet, so the call must leave all as it was, down to the forced mark and
    // the unit's changed flag.
    villa->giveRent();
    EXPECT_EQ(money(), 100);
    EXPECT_TRUE(villa->isRentForced());
    EXPECT_FALSE(villa->isChanged());
    EXPECT_TRUE(effects.texts.empty() && m_played.played.empty());

    villa->setPlayer(true);
    m_level->m_controller.produceRent(villa);
    // The villa has to be given the started action; with it in place the same call as above
    // collects the rent, clears the forced mark and reports with one text and one sound.
    villa->setRentAction(m_level->m_controller.getStartedActions().begin()->second);
    villa->giveRent();
    EXPECT_FALSE(villa->isRentForced());
    EXPECT_TRUE(villa->isChanged());
    EXPECT_EQ(effects.texts.size(), 1u);
    EXPECT_EQ(m_played.played, (std::vector<String>{"rent.ogg"}));
}

TEST_F(UnitEconomy, PowerGoesOffWithOneSoundOnceTheLevelRuns)
{
    cUnitPtr villa = build("Villa", Vector2(0, 0));
    villa->setPlayer(true);
    // State 3 is still too early for the sound and state 4 is not; the power itself goes off in
    // both.
    m_level->m_level_state = 3;
    villa->setPowerOn(false);
    EXPECT_TRUE(m_played.played.empty()) << "no sound before the level runs";

    villa->setPowerOn(true);
    m_level->m_level_state = 4;
    villa->setPowerOn(false);
    EXPECT_FALSE(villa->isPowerOn());
    // Without this step the silence window could swallow a second sound, and the check below would
    // pass even if the unit had asked for one.
    m_time.update(1);
    m_sounds->absoluteProcess();
    villa->setPowerOn(false);
    EXPECT_EQ(m_played.played, (std::vector<String>{"off.ogg"})) << "only the switch from on to off sounds";
}

TEST_F(UnitEconomy, OwnerDamageAndPowerDecideTheDimming)
{
    cUnitPtr villa = build("Villa", Vector2(0, 0));
    villa->setPlayer(false);
    EXPECT_TRUE(villa->isDimmed());
    villa->setPlayer(true);
    EXPECT_FALSE(villa->isDimmed());
    villa->setDamaged(true);
    EXPECT_TRUE(villa->isDimmed());
    // Damage is a flag beside the state: the unit dims, but it stays idle.
    EXPECT_EQ(villa->getState(), US_IDLE);
    villa->setDamaged(false);
    EXPECT_FALSE(villa->isDimmed());

    villa->setPowerOn(false);
    // With the power on, setPlayer(true) lifted the dimming above; with the power off it has to
    // leave the flag alone.
    villa->setDimmed(true);
    villa->setPlayer(true);
    EXPECT_TRUE(villa->isDimmed()) << "an unpowered unit keeps its dimming";
    villa->setPlayer(false);
    villa->setPowerOn(true);
    EXPECT_TRUE(villa->isDimmed()) << "power back does not undim another owner's unit";
}

TEST_F(UnitEconomy, ASpecialUnitOfOneUpgradeShowsItsWholeWay)
{
    cUnitPtr one = make("Hut", Vector2(0, 0));
    // Units are special by default, and then the value follows the upgrade level: 0 for the hut,
    // whose only level is 0, and 1 for the villa at its top.
    EXPECT_EQ(one->specialProgressValue(), 0);
    cUnitPtr villa = make("Villa", Vector2(0, 0));
    villa->setUpgradeLevel(1, US_IDLE, true);
    EXPECT_EQ(villa->specialProgressValue(), 1);
    EXPECT_TRUE(villa->hasMaxUpgrade());
}

TEST_F(UnitEconomy, AUnitBeingPulledDownShowsTheLevelsTakenOff)
{
    cUnitPtr villa = make("Villa", Vector2(0, 0));
    villa->setSpecialBuild(false);
    villa->setUpgradeLevel(1, US_IDLE, true);
    // Without the special flag the value counts down from the top level: 1 - 1 = 0 here, then 1 -
    // 0 = 1 after the step down.
    EXPECT_EQ(villa->specialProgressValue(), 0) << "at its top level nothing is taken off yet";
    villa->setUpgradeLevel(0, US_IDLE, true);
    EXPECT_EQ(villa->specialProgressValue(), 1);
}
}
