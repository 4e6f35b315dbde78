#include "Config/GameStatics.h"
#include "Config/cGameSounds.h"
#include "Level/cGameGoals.h"
#include "Tips/TooltipManager.h"
#include "cGameDataFixture.h"
#include "support/shippedData.h"
#include "support/xmlText.h"
#include "core/cXmlManager.h"
#include "core/iXml.h"
#include "utils/fromString.h"
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace ruk;

namespace
{
class ShippedGameData : public cGameDataFixture
{
protected:
    void ship(const std::string& name)
    {
        std::ifstream file(std::string(RUK_TEST_SOURCE_DIR) + "/data/game/" + name, std::ios::binary);
        ASSERT_TRUE(file) << name;
        std::stringstream text;
        text << file.rdbuf();
        write(name, text.str());
    }
    // The shipped configuration and unit types loaded.
    cUnitsConfig& shipUnits()
    {
        for (const char* name : {"GameConfig.xml", "UnlockTable.xml", "Units/Units.xml"})
            ship(name);
        index();
        new cGameConfig();
        return *new cUnitsConfig();
    }
};

TEST_F(ShippedGameData, LoadsWithoutAWarning)
{
    for (const char* name : {"GameConfig.xml", "UnlockTable.xml", "Units/Units.xml"})
        ship(name);
    index();
    cGameConfig& config = *new cGameConfig();
    cUnitsConfig& units = *new cUnitsConfig();
    EXPECT_EQ(warnings(), 0u);

    // Every level has its times and coins; the eco and power feature levels have prices.
    EXPECT_EQ(config.m_lvl_timings.size(), size_t(config.levels_number));
    EXPECT_EQ(config.m_lvl_mcoins.size(), size_t(config.levels_number));
    for (Int lvl = 1; lvl <= config.levels_number; ++lvl)
        EXPECT_LT(config.goldTime(lvl), config.silverTime(lvl)) << lvl;
    EXPECT_FALSE(config.m_buy_men_table.empty());
    EXPECT_GT(config.max_money_value, 0);
    EXPECT_GT(config.max_workers_value, 0);

    // Every category the game asks for exists, the resources come first.
    for (const char* category : UNIT_CATEGORIES)
    {
        tIntToUnitTypeMap types;
        units.getUnitTypesByCategory(types, category);
        EXPECT_FALSE(types.empty()) << category;
    }
    EXPECT_EQ(units.unitIntType("Money"), 0);
    EXPECT_EQ(units.unitIntType("Men"), 1);

    for (UnitTypeId id = 0; units.getUnitType(id); ++id)
    {
        cUnitTypePtr unit = units.getUnitType(id);
        SCOPED_TRACE(unit->m_name);
        const size_t features = std::max(unit->m_eco_features.size(), unit->m_power_features.size());
        ASSERT_LE(features, config.m_eco_upgrades_k.size());
        for (size_t lvl = 0; lvl < features; ++lvl)
        {
            EXPECT_GT(unit->ecoUpPriceInMoney(Int(lvl)), 0);
            EXPECT_GT(unit->getPriceInMen(Int(lvl)), 0);
        }
        if (units.isCategoryOf(unit->m_category_id, CATEGORY_HOUSE))
        {
            EXPECT_TRUE(unit->m_rent && unit->m_population);
            EXPECT_GT(unit->getRent(0, -1, 0), 0);
        }
        if (unit->m_rent || units.isCategoryOf(unit->m_category_id, CATEGORY_ECO_UNIT))
        {
            EXPECT_GT(unit->getBuildMoney(), 0);
        }
        // What can be repaired, given a feature or taken down stands under scaffold rows.
        if (unit->m_damage != 0 || features > 0 || units.isCategoryOf(unit->m_category_id, CATEGORY_SPECIAL))
        {
            EXPECT_GT(unit->m_rows, 0);
        }
        if (units.isCategoryOf(unit->m_category_id, CATEGORY_VEHICLE) ||
            units.isCategoryOf(unit->m_category_id, CATEGORY_PEDS))
        {
            EXPECT_GT(unit->m_upgrades[0]->m_move_speed, 0);
            EXPECT_EQ(unit->m_upgrades[0]->m_districts.size(), size_t(DISTRICTS_COUNT));
        }
    }
}

// A unit's tip names it with a key of the string table, never with an internal type name
// such as "PlatformSand".
TEST_F(ShippedGameData, EveryUnitTipShowsANameOfTheStringTable)
{
    cUnitsConfig& units = shipUnits();
    const std::string strings = shippedData("common/strings.xml");
    for (UnitTypeId id = 0; units.getUnitType(id); ++id)
    {
        const cUnitTypePtr type = units.getUnitType(id);
        // Resources and cells are never hovered.
        if (type->m_upgrades.empty() || units.isCategoryOf(type->m_category_id, CATEGORY_RES) ||
            units.isCategoryOf(type->m_category_id, CATEGORY_CELL))
            continue;
        const std::string shown = TooltipManager::unitName(*type).asUTF8();
        EXPECT_NE(strings.find("<text>" + shown + "</text>"), std::string::npos) << type->m_name << " shows " << shown;
    }
}

// A building of the eco tab cleans or greens the town: where it has an ecology multiplier,
// the multiplier is 1 or more at every eco level. One below 1 would shrink every ecology
// point the town earns (the recycling yard's 0.1 left a level's ecology goal out of reach).
TEST_F(ShippedGameData, NoEcoBuildingScalesTheTownsEcologyDown)
{
    cUnitsConfig& units = shipUnits();
    for (UnitTypeId id = 0; units.getUnitType(id); ++id)
    {
        const cUnitTypePtr type = units.getUnitType(id);
        if (!units.isCategoryOf(type->m_category_id, CATEGORY_ECO_UNIT))
            continue;
        for (Int lvl = -1; lvl < Int(type->m_eco_features.size()); ++lvl)
        {
            const Float mult = type->getEcoMult(lvl);
            EXPECT_TRUE(mult == 0 || mult >= 1) << type->m_name << " at eco level " << lvl << " multiplies by " << mult;
        }
    }
}

// The loading screen shows hint n before level n: every level has a hint with a title
// and a text, each in the string table.
TEST_F(ShippedGameData, EveryLevelHasItsLoadingHint)
{
    for (const char* name : {"GameConfig.xml", "UnlockTable.xml"})
        ship(name);
    index();
    cGameConfig& config = *new cGameConfig();
    const auto screen = xmlDocument(shippedData("UI/Preloader.xml"), "UI/Preloader.xml");
    const std::string strings = shippedData("common/strings.xml");
    iXml* hints = nullptr;
    ASSERT_TRUE(screen->getChild("Hints", hints));
    ASSERT_GT(config.levels_number, 0);
    for (Int level = 1; level <= config.levels_number; ++level)
    {
        SCOPED_TRACE(level);
        iXml* hint = nullptr;
        ASSERT_TRUE(hints->getChild(UInt(level - 1), hint));
        for (const char* attribute : {"title", "descr"})
        {
            const String text = hint->getAttribute(attribute);
            EXPECT_FALSE(text.empty()) << attribute;
            EXPECT_NE(strings.find("<text>" + text + "</text>"), std::string::npos) << text;
        }
    }
}

// A money goal counts the highest amount the purse has reached, which the purse may no
// longer hold after the player spent it: its words say what it counts ("Reach 1000
// coins", "its highest amount counts"), never that the purse must hold the sum.
TEST_F(ShippedGameData, AMoneyGoalSaysItCountsTheHighestAmountThePurseReached)
{
    const std::filesystem::path root = std::filesystem::path(RUK_TEST_SOURCE_DIR) / "data/game";
    int goals = 0;
    for (const auto& entry : std::filesystem::directory_iterator(root / "Levels"))
    {
        const std::string name = "Levels/" + entry.path().filename().string();
        const auto level = xmlDocument(shippedData(name), name);
        tXmlList found;
        level->getChildrenRecursive("Goal", found);
        for (iXml* goal : found)
        {
            if (goal->getAttribute("type") != std::to_string(GOAL_MONEY))
                continue;
            ++goals;
            const String number = goal->getAttribute("number");
            // Its tip beside the goal says so too: the purse may read far less than the goal.
            EXPECT_EQ(goal->getAttribute("text"), "Reach " + number + " coins: the purse's highest counts") << name;
            EXPECT_NE(goal->getAttribute("descr").find("its highest amount counts"), String::npos) << name;
        }
    }
    EXPECT_GT(goals, 0) << "no shipped level has a money goal";
}

// The rent a unit brings rises under the action buttons of a selected unit: it must not
// hide their captions.
TEST_F(ShippedGameData, RisingRentStaysUnderTheActionButtons)
{
    for (const char* name : {"GameConfig.xml", "UnlockTable.xml"})
        ship(name);
    index();
    const cGameConfig& config = *new cGameConfig();
    const auto views = xmlDocument(shippedData("UI/GameUI.xml"), "UI/GameUI.xml");
    iXml* rising = nullptr;
    ASSERT_TRUE(views->getChild("FlyRentText", rising));
    Float rising_deep = 0;
    fromString(rising_deep, rising->getAttribute("Deep"));
    EXPECT_LT(rising_deep, config.toolpanel_btn_deep);
}

// The exit question can come over any screen or dialog: every view of it lies above every
// view of every other layout, so its buttons are never hidden.
TEST(ShippedLayouts, TheExitQuestionLiesAboveEveryOtherLayout)
{
    const std::regex deep("[^A-Za-z]Deep=\"([-0-9.]+)\"");
    // The lowest and highest depth a layout gives its views.
    const auto depths = [&](const std::string& text) {
        std::pair<double, double> range(1e30, -1e30);
        for (auto match = std::sregex_iterator(text.begin(), text.end(), deep); match != std::sregex_iterator();
             ++match)
        {
            const double value = std::stod((*match)[1]);
            range = {std::min(range.first, value), std::max(range.second, value)};
        }
        return range;
    };
    const std::string question = "UI/YesNoExit.xml";
    const double lowest = depths(shippedData(question)).first;
    ASSERT_LT(lowest, 1e30) << "the question gives its views no depth";
    const std::filesystem::path root = std::filesystem::path(RUK_TEST_SOURCE_DIR) / "data/game";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
    {
        const std::string name = std::filesystem::relative(entry.path(), root).generic_string();
        if (entry.path().extension() != ".xml" || name == question)
            continue;
        EXPECT_LT(depths(shippedData(name)).second, lowest) << name;
    }
}

// Every sound id the game plays has an entry, and every entry names a sound the build renders.
TEST_F(ShippedGameData, SoundTableCoversTheGamesIds)
{
    ship("GameSounds.xml");
    index();
    cGameSounds& sounds = *new cGameSounds();
    std::vector<String> ids = {SND_MAIN_MENU_MUSIC, SND_MAP_MUSIC,     SND_GAME_MUSIC,    SND_BTN_HOVERED,
                               SND_BTN_CLICKED,     SND_UNIT_UPGRADED, SND_UNIT_POWER_OFF, SND_POWER_UPGRADE,
                               SND_ECO_UPGRADE,     SND_RENT_CYCLE,    SND_BUY_SELL,       SND_GAME_GOAL,
                               SND_GOLD_TIME,       SND_SILVER_TIME,   SND_BRIEF_PAGE,     SND_FANFARE_AWARD,
                               SND_FINISH_LEVEL,    SND_TUTOR_ARROW,   SND_MONEY,          SND_REPAIR_UNIT};
    ids.insert(ids.end(), std::begin(SND_GOOD_ECO), std::end(SND_GOOD_ECO));
    ids.insert(ids.end(), std::begin(SND_BAD_ECO), std::end(SND_BAD_ECO));
    for (const String& id : ids)
    {
        const String& path = sounds.getSound(id);
        ASSERT_FALSE(path.empty()) << id;
        std::ifstream file(std::string(RUK_TEST_BUILD_DIR) + "/sounds/" + path);
        EXPECT_TRUE(file) << id << ": " << path;
    }
    EXPECT_EQ(warnings(), 0u);
    delete &sounds;
}

// Each district of the map plays a level theme of its own, one the build renders.
TEST_F(ShippedGameData, EachDistrictOfTheMapHasALevelThemeOfItsOwn)
{
    ship("GameSounds.xml");
    ship("UI/Map.xml");
    index();
    iXml* districts = nullptr;
    ASSERT_TRUE(cXmlManager::getSingletonPtr()->getXml("UI/Map.xml")->getXml()->getChild("Districts", districts));
    ASSERT_GT(districts->getChildCount(), 1u);
    cGameSounds& sounds = *new cGameSounds();
    std::set<String> themes;
    for (UInt d = 0; d < districts->getChildCount(); ++d)
    {
        const String& path = sounds.getSound(SND_GAME_MUSIC + std::to_string(d));
        ASSERT_FALSE(path.empty()) << d;
        EXPECT_TRUE(themes.insert(path).second) << d << ": " << path << " is another district's";
        EXPECT_TRUE(std::ifstream(std::string(RUK_TEST_BUILD_DIR) + "/sounds/" + path)) << d << ": " << path;
    }
    EXPECT_EQ(warnings(), 0u);
    delete &sounds;
}

// A house put down waits for its ✓ and ✗ above the HUD's panels: a plot under the goals,
// the parameters or the build panel can be built on, and a press on ✓ never opens a goal.
TEST_F(ShippedGameData, TheButtonsOfAPlacedHouseLieAboveTheHudPanels)
{
    const auto deepOf = [](const std::string& file, const std::string& element) {
        const std::string text = shippedData(file);
        std::smatch match;
        const bool found = std::regex_search(text, match, std::regex("<" + element + "\\b[^>]*Deep=\"([0-9.]+)\""));
        EXPECT_TRUE(found) << file << " " << element;
        return found ? std::stof(match[1]) : 0.0f;
    };
    const std::pair<const char*, const char*> panels[] = {
        {"UI/GoalsPanel.xml", "GoalsPanel"}, {"UI/GoalsPanel.xml", "GoalItem"}, {"UI/GoalsPanel.xml", "DoneIcon"},
        {"Game.xml", "ParamPanel"},          {"Game.xml", "MenPanel"},          {"Game.xml", "MenBtn"},
        {"Game.xml", "MenTipBtn"},           {"UI/HousePanel.xml", "MainBtn"},  {"UI/HousePanel.xml", "Tab"},
        {"UI/HousePanel.xml", "Mark"}};
    for (const char* button : {"StartBuildBtn", "CancelBuildBtn"})
        for (const auto& panel : panels)
            EXPECT_GT(deepOf("Game.xml", button), deepOf(panel.first, panel.second)) << button << " " << panel.second;
}
}

namespace
{
// A unit's status sign sits over it: no higher above the top of the unit's first, lowest
// picture than the standard 14 px between the sign's bottom and that top, so that it never
// floats over a roof or a road behind the unit. The offset grows with the zoom as the
// pictures do, so what holds at one zoom holds at all.
TEST(ShippedStatusSigns, EachSitsJustOverItsUnitsFirstPicture)
{
    const auto game_ui = xmlDocument(shippedData("UI/GameUI.xml"), "UI/GameUI.xml");
    iXml* icon = nullptr;
    ASSERT_TRUE(game_ui->getChild("StatusIcon", icon));
    Vector2 icon_size;
    fromString(icon_size, icon->getAttribute("Size"));
    const Float most_above = 14;
    int views = 0;
    const std::filesystem::path root = std::filesystem::path(RUK_TEST_SOURCE_DIR) / "data/game/Units";
    for (const auto& entry : std::filesystem::directory_iterator(root))
    {
        const std::string name = "Units/" + entry.path().filename().string();
        if (name == "Units/Units.xml")
            continue;
        const auto view = xmlDocument(shippedData(name), name);
        iXml* matrix = nullptr;
        iXml* states = nullptr;
        if (view->getAttribute("status_offset").empty() || !view->getChild("UpStatesMatrix", matrix) ||
            !view->getChild("ViewStates", states))
            continue;
        tXmlList levels;
        matrix->getChildren("Level", levels);
        ASSERT_FALSE(levels.empty()) << name;
        const String idle = levels.front()->getAttribute("idle");
        // Vehicles and walkers move and stand in no idle look.
        if (idle.empty())
            continue;
        tXmlList all;
        states->getChildren("State", all);
        bool found = false;
        Float top = 0;
        for (iXml* state : all)
        {
            if (state->getAttribute("Name") != idle)
                continue;
            tXmlList parts;
            state->getChildren("Part", parts);
            for (iXml* part : parts)
            {
                // The unit's own picture, not its bar, its click area or a feature's part.
                if (!part->getAttribute("type").empty() || !part->getAttribute("power_up").empty() ||
                    !part->getAttribute("eco_up").empty())
                    continue;
                Vector2 size, offset;
                fromString(size, part->getAttribute("Size"));
                fromString(offset, part->getAttribute("pos_offset"));
                top = found ? std::min(top, offset.y - size.y / 2) : offset.y - size.y / 2;
                found = true;
            }
        }
        ASSERT_TRUE(found) << name << " has no picture in its state " << idle;
        ++views;
        Vector2 status;
        fromString(status, view->getAttribute("status_offset"));
        EXPECT_GE(status.y + icon_size.y / 2, top - most_above) << name;
    }
    EXPECT_GT(views, 20);
}
} // namespace
