/*
 * Checks how cGameConfig turns its XML into values: defaults, warnings for absent keys, refused
 * ranges, indexed lists and the road table. makeConfig takes the root's attributes and,
 * optionally, its child elements, builds the configuration and returns it; failure runs a call and
 * gives back the error text to search. The configuration is a singleton, so a test that needs a
 * second one deletes the first. Engine flags come from a cGameConstants object that has to be
 * filled before the configuration is built.
 */
#include "src_ios/cGameConstants.h"
#include "src_ios/cGameDataFixture.h"
#include <functional>

using namespace ruk;

namespace
{
typedef cGameDataFixture GameConfig;

TEST_F(GameConfig, ReadsOneValueOfEachKind)
{
    // The first argument holds attributes of the root element and the second its children. The
    // values differ from the defaults, so a key that is not read shows up as a mismatch.
    cGameConfig& config = makeConfig(
        "levels_number='12' disable_tutor_tips='yes' sell_price_k='0.6' max_unit_size='3' max_money_value='900'"
        " gold_rep='3' show_worker_param_lvl='4'",
        "<UI UsePyro='true' fade_time='0.25' dimmish_color='0.5 0.25 1 0.75' units_drag_offset='3 -4'"
        " repair_rows='2'/>"
        "<EcoRates><r value='-1'/><r/></EcoRates>"
        "<EcoUpgradeK><k value='3'/><k value='1.5'/></EcoUpgradeK>"
        "<BuyMenTable><o amount='5' price='100'/><o amount='10'/></BuyMenTable>"
        "<Timings><l t1='100' t2='200'/><l t1='110' t2='220'/><l t1='120' t2='240'/></Timings>"
        "<MCoins><l g='30' s='20' n='10' fb='5' tw='6'/><l g='40' s='25' n='12' tw='7'/></MCoins>"
        "<BuyTime time='60' coins='10'/>"
        "<Treasures wait_rent_time='3' wait_actions_time='4' player_min_money='150' next_gen_time='45'/>");
    EXPECT_EQ(config.levels_number, 12);
    EXPECT_TRUE(config.disable_tutor_tips);
    EXPECT_EQ(config.sell_price_k, 0.6f);
    EXPECT_EQ(config.max_unit_size, 3u);
    EXPECT_EQ(config.gold_rep, 3);
    EXPECT_TRUE(config.UsePyro);
    EXPECT_EQ(config.fade_time, 0.25f);
    EXPECT_EQ(config.dimmish_color, Color(0.5f, 0.25f, 1, 0.75f));
    EXPECT_EQ(config.units_drag_offset, Vector2(3, -4));
    EXPECT_EQ(config.repair_rows, 2);
    // An entry without a value is stored as 0 and not dropped, so the entries after it keep their
    // indexes.
    EXPECT_EQ(config.m_eco_rates, (std::vector<Float>{-1, 0}));
    // Upgrade factors are indexed from 0, while the timing and coin rows below are asked for by
    // level, starting at 1.
    EXPECT_EQ(config.ecoUpgradeK(0), 3.0f);
    EXPECT_EQ(config.ecoUpgradeK(1), 1.5f);
    ASSERT_EQ(config.m_buy_men_table.size(), 2u);
    EXPECT_EQ(config.m_buy_men_table[0].amount, 5);
    EXPECT_EQ(config.m_buy_men_table[0].price, 100);
    EXPECT_EQ(config.m_buy_men_table[1].price, 0);
    // goldTime reads t1 and silverTime reads t2 of the level's row: level 1 gives 100 from the
    // first row, level 3 gives 240 from the third.
    EXPECT_EQ(config.goldTime(1), 100);
    EXPECT_EQ(config.silverTime(3), 240);
    EXPECT_EQ(config.mcoins(1).fb, 5);
    EXPECT_EQ(config.mcoins(2).g, 40);
    // The second row has no fb attribute and reads as 0; it does not inherit the 5 of the row
    // before.
    EXPECT_EQ(config.mcoins(2).fb, 0);
    EXPECT_EQ(config.mcoins(2).tw, 7);
    EXPECT_EQ(config.time, 60);
    EXPECT_EQ(config.coins, 10);
    EXPECT_EQ(config.wait_actions_time, 4.0f);
    EXPECT_EQ(config.next_gen_time, 45.0f);
    EXPECT_FALSE(config.m_use_zoom);
    EXPECT_FALSE(config.isJournalOn());
    config.setJournalOn(true);
    EXPECT_TRUE(config.isJournalOn());
}

TEST_F(GameConfig, AbsentValuesKeepTheirDefaultsAndMissingRequiredOnesAreNamed)
{
    cGameConfig& config = makeConfig("max_workers_value='50'");
    EXPECT_EQ(config.levels_number, 48);
    EXPECT_FALSE(config.UsePyro);
    EXPECT_EQ(config.dimmish_color, Color::White);
    EXPECT_EQ(config.red_unit_color, Color::White);
    EXPECT_EQ(config.fade_time, 0.0f);
    EXPECT_EQ(config.shake_freq, 0.0f);
    EXPECT_EQ(config.initial_coins, 0);
    EXPECT_EQ(config.wait_rent_time, 0.0f);
    EXPECT_TRUE(config.m_eco_upgrades_k.empty());
    EXPECT_TRUE(config.m_lvl_timings.empty());
    // These keys fall back to a value as well, but their absence is logged with the element that
    // lacks them.
    for (const char* key : {"\"UI\" lacks \"shake_freq\"", "\"UI\" lacks \"tutor_zoom_effect_time\"",
                            "the root lacks \"initial_coins\"", "the root lacks \"show_buy_help_lvl\"",
                            "the root lacks \"gold_rep\""})
        EXPECT_TRUE(m_log.contains(String("Warning: GameConfig.xml: ") + key)) << key;
    // The attribute was given, so it is not reported; a required key is named only when it is
    // absent.
    EXPECT_FALSE(m_log.contains("lacks \"max_workers_value\""));
    EXPECT_FALSE(m_log.contains("lacks \"fade_time\"")) << "values with a default are no warning";
}

TEST_F(GameConfig, IndexesOutsideTheListsFailClearly)
{
    cGameConfig& config = makeConfig("", "<EcoUpgradeK><k value='3'/></EcoUpgradeK>"
                                         "<Timings><l t1='1' t2='2'/></Timings><MCoins/>");
    // Both sides of each range are tried. Levels start at 1, so level 0 has to fail and not reach
    // a row before the first. An empty MCoins element is accepted on loading, and only asking for
    // a row fails.
    const struct
    {
        std::function<void()> call;
        const char* message;
    } cases[] = {
        {[&] { config.ecoUpgradeK(1); }, "GameConfig.xml has no \"EcoUpgradeK\" entry 1 (1 given)"},
        {[&] { config.ecoUpgradeK(-1); }, "no \"EcoUpgradeK\" entry -1"},
        {[&] { config.goldTime(0); }, "no \"Timings\" row of level 0"},
        {[&] { config.silverTime(2); }, "no \"Timings\" row of level 2 (1 given)"},
        {[&] { config.mcoins(1); }, "no \"MCoins\" row of level 1 (0 given)"},
    };
    for (const auto& c : cases)
        EXPECT_NE(failure(c.call).find(c.message), std::string::npos) << c.message;
    // The failed calls leave the lists usable: the single row still answers for level 1.
    EXPECT_EQ(config.goldTime(1), 1);
}

// Each parameter pairs the root attribute to load with the message expected in the error text.
class BadConfigValue : public cGameDataFixture, public ::testing::WithParamInterface<std::pair<std::string, std::string>>
{
};

TEST_P(BadConfigValue, FailsNamingFileAndValue)
{
    // The upgrade factor is a valid one, so the attribute under test is the only bad value in the
    // file.
    std::string trace = failure([&] { makeConfig(GetParam().first, "<EcoUpgradeK><k value='2'/></EcoUpgradeK>"); });
    EXPECT_NE(trace.find(GetParam().second), std::string::npos) << trace;
    // The trace names the inner method first and then the constructor, which shows that the value
    // is refused while loading.
    EXPECT_NE(trace.find("void cGameConfig::loadXML()\ncGameConfig::cGameConfig()"), std::string::npos) << trace;
    // A failed construction leaves the singleton empty; a leftover pointer would refer to an
    // object that was never completed.
    EXPECT_EQ(cGameConfig::getSingletonPtr(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    GameConfig, BadConfigValue,
    ::testing::Values(std::make_pair("max_money_value='-1'", "GameConfig.xml: \"max_money_value\" is -1"),
                      std::make_pair("max_workers_value='-5'", "GameConfig.xml: \"max_workers_value\" is -5"),
                      std::make_pair("levels_number='0'", "GameConfig.xml: \"levels_number\" is 0")));

TEST_F(GameConfig, EcoUpgradeFactorsMustBePositive)
{
    std::string trace = failure([&] { makeConfig("", "<EcoUpgradeK><k value='2'/><k value='0'/></EcoUpgradeK>"); });
    // Entries are counted from 0, so the second factor is entry 1. Zero itself is refused, not
    // just negative factors.
    EXPECT_NE(trace.find("GameConfig.xml: \"EcoUpgradeK\" entry 1 is 0.000000, it must be above 0"), std::string::npos)
        << trace;
}

TEST_F(GameConfig, RoadTableForBothSides)
{
    // Masks, then kind and direction with right-side traffic.
    const struct
    {
        Int mask;
        Int kind;
        Vector2 dir;
    } rows[] = {{44, 1, {1, 0}},   {67, 1, {-1, 0}},  {196, 1, {0, 1}},  {50, 1, {0, -1}},  {76, 2, {-1, 0}},
                {35, 2, {1, 0}},   {194, 2, {0, -1}}, {52, 2, {0, 1}},   {78, 0, {-1, 0}},  {79, 0, {-1, 0}},
                {71, 0, {-1, 0}},  {46, 0, {1, 0}},   {47, 0, {1, 0}},   {39, 0, {1, 0}},   {228, 0, {0, 1}},
                {244, 0, {0, 1}},  {116, 0, {0, 1}},  {226, 0, {0, -1}}, {242, 0, {0, -1}}, {114, 0, {0, -1}}};
    // These masks give kind 3 with no direction, whichever side the traffic uses.
    const Int crossings[] = {60, 51,  195, 204, 207, 252, 63,  243, 254, 255, 199, 231, 227,
                             247, 239, 124, 126, 127, 62,  119, 55,  115, 206, 236, 238};
    cGameConstants constants;
    for (Bool right : {true, false})
    {
        SCOPED_TRACE(right ? "right-side roads" : "left-side roads");
        // The first pass uses the constants as constructed, which give right-side roads. The flag
        // is changed before makeConfig, so the new configuration is built with it.
        if (!right)
            constants.m_flags["right_side_roads"] = false;
        // A second configuration is refused while one exists, so the one from the previous pass
        // has to go first.
        delete cGameConfig::getSingletonPtr();
        cGameConfig& config = makeConfig("");
        // The 20 rows and the 25 crossings make 45, so an extra mask in the table fails here even
        // if no lookup below asks for it.
        EXPECT_EQ(config.roadCells().size(), 45u);
        const Float side = right ? 1 : -1;
        for (const auto& row : rows)
        {
            const sRoadCellInfo* info = config.roadCellInfo(row.mask);
            ASSERT_TRUE(info) << row.mask;
            // Changing the traffic side swaps kinds 1 and 2, as 3 - 1 = 2 and 3 - 2 = 1, and
            // leaves kind 0 alone. Mask 44 is kind 1 heading (1, 0) on the right side and kind 2
            // heading (-1, 0) on the left.
            Int kind = right || row.kind == 0 ? row.kind : 3 - row.kind;
            EXPECT_EQ(info->kind, kind) << row.mask;
            EXPECT_EQ(info->dir, row.dir * side) << row.mask;
        }
        for (Int mask : crossings)
        {
            const sRoadCellInfo* info = config.roadCellInfo(mask);
            ASSERT_TRUE(info) << mask;
            EXPECT_EQ(info->kind, 3);
            EXPECT_EQ(info->dir, Vector2(0, 0));
        }
        // A mask without an entry gives a null pointer and not an error, so callers have to test
        // the result.
        for (Int mask : {0, 1, 45, 256})
            EXPECT_FALSE(config.roadCellInfo(mask)) << mask;
    }
}

TEST_F(GameConfig, ZoomComesFromTheEngineConstants)
{
    // The flag has to be set before makeConfig, because the configuration already holds it in
    // m_use_zoom when it is returned.
    cGameConstants constants;
    constants.m_flags["use_zoom"] = true;
    EXPECT_TRUE(makeConfig("").m_use_zoom);
}

TEST_F(GameConfig, ASecondConfigurationIsRefused)
{
    makeConfig("");
    EXPECT_NE(failure([] { new cGameConfig(); }).find("Object already exist."), std::string::npos);
}

TEST_F(GameConfig, TheGameAreaNeedsTheRunningEngine)
{
    cGameConfig& config = makeConfig("");
    // This test creates no cEngine and no sprite manager, so the call has to fail with a message
    // and leave the game size at zero.
    const std::string trace = failure([&] { config.initGameResolution(); });
    EXPECT_NE(trace.find("The game area needs the running engine and its sprite manager"), std::string::npos) << trace;
    EXPECT_NE(trace.find("void cGameConfig::initGameResolution()"), std::string::npos) << trace;
    EXPECT_EQ(config.m_game_size, Vector2::ZERO);
}
}
