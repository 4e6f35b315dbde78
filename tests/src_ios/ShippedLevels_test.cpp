#include "Awards/AwardEvents.h"
#include "Config/GameStatics.h"
#include "Level/cGameGoals.h"
#include "Tutorial/TutorialTips.h"
#include "cGameDataFixture.h"
#include "core/cXml.h"
#include "support/cCountedAwards.h"
#include "support/shippedData.h"
#include "support/xmlText.h"
#include "utils/fromString.h"
#include "support/sourceFile.h"
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>

using namespace ruk;

namespace
{
const int LEVELS = 12;

Vector2 vectorOf(iXml* xml, const char* attribute)
{
    Vector2 value(-1, -1);
    fromString(value, xml->getAttribute(attribute));
    return value;
}

bool flag(iXml* xml, const char* attribute)
{
    Bool value = false;
    fromString(value, xml->getAttribute(attribute));
    return value;
}

std::vector<iXml*> children(iXml* xml, const char* name)
{
    std::vector<iXml*> list;
    iXml* node = nullptr;
    if (xml->getChild(name, node))
        for (UInt i = 0; i < node->getChildCount(); ++i)
        {
            iXml* child = nullptr;
            node->getChild(i, child);
            list.push_back(child);
        }
    return list;
}

// A picture of the game ("textures/x.png") is drawn as data/art/game/textures/x.svg.
bool hasArt(const std::string& picture)
{
    const size_t dot = picture.rfind(".png");
    return dot != std::string::npos && !sourceFile("data/art/game/" + picture.substr(0, dot) + ".svg").empty();
}

// What the tests read of one shipped level file.
struct sLevel
{
    std::unique_ptr<cXml> doc;
    std::map<std::pair<int, int>, std::string> cells;
    std::map<std::string, iXml*> units_by_id;
    std::set<Int> road_masks;
    std::set<int> goal_kinds;

    iXml* root() { return doc.get(); }
    bool isRoad(int x, int y) const
    {
        auto found = cells.find({x, y});
        return found != cells.end() && found->second == "RoadCell";
    }
    Int roadMask(int x, int y) const
    {
        const int offsets[8][2] = {{-2, 0}, {-1, 0}, {1, 0}, {2, 0}, {0, -2}, {0, -1}, {0, 1}, {0, 2}};
        Int mask = 0;
        for (int bit = 0; bit < 8; ++bit)
            if (isRoad(x + offsets[bit][0], y + offsets[bit][1]))
                mask |= 1 << bit;
        return mask;
    }
    size_t count(const std::string& type) const
    {
        size_t n = 0;
        for (const auto& cell : cells)
            n += cell.second == type;
        return n;
    }
};

class ShippedLevels : public cGameDataFixture
{
protected:
    ShippedLevels()
    {
        for (const char* name : {"GameConfig.xml", "UnlockTable.xml", "Units/Units.xml"})
            write(name, sourceFile(std::string("data/game/") + name));
        index();
        m_config = new cGameConfig();
        m_units = new cUnitsConfig();
    }

    cUnitTypePtr typeNamed(const std::string& name) const
    {
        const UnitTypeId id = m_units->findUnitType(name);
        return id < 0 ? cUnitTypePtr() : m_units->getUnitType(id);
    }
    bool isCategory(const cUnitTypePtr& type, const char* category) const
    {
        return type && m_units->isCategoryOf(type->m_category_id, category);
    }

    sLevel load(int number)
    {
        sLevel level;
        const std::string file = "Levels/n" + std::to_string(number) + ".xml";
        const std::string text = sourceFile("data/game/" + file);
        EXPECT_FALSE(text.empty()) << file;
        level.doc = xmlDocument(text, file);
        for (iXml* cell : children(level.root(), "Cells"))
        {
            const Vector2 pos = vectorOf(cell, "Pos");
            level.cells[{int(pos.x), int(pos.y)}] = cell->getAttribute("Type");
        }
        for (const auto& cell : level.cells)
            if (cell.second == "RoadCell")
                level.road_masks.insert(level.roadMask(cell.first.first, cell.first.second));
        for (iXml* unit : children(level.root(), "Units"))
            if (!unit->getAttribute("Id").empty())
                level.units_by_id[unit->getAttribute("Id")] = unit;
        for (iXml* goal : children(level.root(), "Goals"))
        {
            Int kind = -1;
            fromString(kind, goal->getAttribute("type"));
            level.goal_kinds.insert(kind);
        }
        return level;
    }

    cGameConfig* m_config;
    cUnitsConfig* m_units;
};

// The level's cells are plots, roads and water; garbage and treasure marks lie on plots and
// water, never on roads; every road cell has neighbours that make a road piece.
TEST_F(ShippedLevels, CellsAreKnownGroundWithMarksOffTheRoadsAndRoadsOfKnownPieces)
{
    for (int number = 1; number <= LEVELS; ++number)
    {
        SCOPED_TRACE("level " + std::to_string(number));
        sLevel level = load(number);
        ASSERT_FALSE(level.cells.empty());
        std::set<std::pair<int, int>> seen;
        for (iXml* cell : children(level.root(), "Cells"))
        {
            const std::string type = cell->getAttribute("Type");
            EXPECT_TRUE(isCategory(typeNamed(type), CATEGORY_CELL)) << type;
            const Vector2 pos = vectorOf(cell, "Pos");
            EXPECT_TRUE(pos.x >= 0 && pos.y >= 0 && pos.x == int(pos.x) && pos.y == int(pos.y)) << pos;
            EXPECT_TRUE(seen.insert({int(pos.x), int(pos.y)}).second) << "two cells at " << pos;
            if (flag(cell, "Waste") || flag(cell, "Treasure"))
            {
                EXPECT_EQ(type, "LotCell") << pos;
            }
            if (flag(cell, "WaterWaste"))
            {
                EXPECT_EQ(type, "WaterCell") << pos;
            }
        }
        for (const auto& cell : level.cells)
        {
            if (cell.second == "RoadCell")
            {
                EXPECT_TRUE(m_config->roadCellInfo(level.roadMask(cell.first.first, cell.first.second)))
                    << "road cell " << cell.first.first << " " << cell.first.second;
            }
        }
    }
}

// Units are of known types that a level may place, stand on cells of the level that are no
// road, do not overlap, and name only disasters of the level.
TEST_F(ShippedLevels, UnitsStandOnTheirCellsWithKnownTypesAndResources)
{
    for (int number = 1; number <= LEVELS; ++number)
    {
        SCOPED_TRACE("level " + std::to_string(number));
        sLevel level = load(number);
        std::set<std::pair<int, int>> taken;
        for (iXml* unit : children(level.root(), "Units"))
        {
            const std::string name = unit->getAttribute("Type");
            const cUnitTypePtr type = typeNamed(name);
            ASSERT_TRUE(type) << name;
            for (const char* category : {CATEGORY_RES, CATEGORY_CELL, CATEGORY_VEHICLE, CATEGORY_PEDS})
                EXPECT_FALSE(isCategory(type, category)) << name;
            const Vector2 anchor = vectorOf(unit, "Cell");
            // Types of the shipped levels are at most two cells wide: the unit's cell is its first.
            ASSERT_LE(std::max(type->m_size.x, type->m_size.y), 2.0f) << name;
            for (int i = 0; i < int(type->m_size.x); ++i)
                for (int j = 0; j < int(type->m_size.y); ++j)
                {
                    const std::pair<int, int> cell(int(anchor.x) + i, int(anchor.y) + j);
                    ASSERT_TRUE(level.cells.count(cell)) << name << " at " << anchor;
                    EXPECT_NE(level.cells[cell], "RoadCell") << name << " at " << anchor;
                    EXPECT_TRUE(taken.insert(cell).second) << name << " at " << anchor << " overlaps";
                }
            const std::string disaster = unit->getAttribute("DisasterId");
            if (!disaster.empty())
            {
                ASSERT_TRUE(level.units_by_id.count(disaster)) << disaster;
                EXPECT_TRUE(isCategory(typeNamed(level.units_by_id[disaster]->getAttribute("Type")), CATEGORY_DISASTER));
            }
        }
        for (iXml* res : children(level.root(), "InitialResources"))
            EXPECT_TRUE(isCategory(typeNamed(res->getAttribute("Name")), CATEGORY_RES)) << res->getAttribute("Name");
    }
}

// The goals load without a warning (no goal shadowed by another of its kind and filter) and
// every goal has its texts, its picture for the brief and a target the level can reach.
TEST_F(ShippedLevels, GoalsLoadWithTheirTextsAndNoneShadowed)
{
    for (int number = 1; number <= LEVELS; ++number)
    {
        SCOPED_TRACE("level " + std::to_string(number));
        sLevel level = load(number);
        cGameGoals goals;
        goals.loadXML(level.root());
        ASSERT_GE(goals.m_goals.size(), 2u);
        for (const sGoal& goal : goals.m_goals)
        {
            EXPECT_TRUE(goal.type >= GOAL_MONEY && goal.type <= GOAL_SPECIAL_DESTROYED) << goal.type;
            EXPECT_FALSE(goal.text.empty() || goal.title.empty() || goal.descr.empty()) << goal.type;
            EXPECT_TRUE(goal.number > 0 || goal.type == GOAL_NO_FREE_LOT) << goal.type;
            EXPECT_TRUE(hasArt("UI/Images/" + goal.icon + ".png")) << goal.icon;
        }
    }
    EXPECT_EQ(warnings(), 0u);
}

// A goal to build a kind of building shows that building: one picture per kind, shared
// with no other kind and not the houses' picture of the goals that count any house.
TEST_F(ShippedLevels, ABuildGoalForAKindShowsItsOwnPicture)
{
    std::map<std::string, std::string> icon_of_kind;
    std::map<std::string, std::string> kind_of_icon;
    std::set<std::string> house_icons;
    for (int number = 1; number <= LEVELS; ++number)
    {
        cGameGoals goals;
        goals.loadXML(load(number).root());
        for (const sGoal& goal : goals.m_goals)
        {
            if (goal.type != GOAL_BUILT)
                continue;
            if (goal.unit_type.empty())
            {
                house_icons.insert(goal.icon);
                continue;
            }
            SCOPED_TRACE("level " + std::to_string(number) + ", " + goal.unit_type);
            EXPECT_EQ(icon_of_kind.emplace(goal.unit_type, goal.icon).first->second, goal.icon);
            EXPECT_EQ(kind_of_icon.emplace(goal.icon, goal.unit_type).first->second, goal.unit_type);
        }
    }
    EXPECT_GE(icon_of_kind.size(), 6u);
    for (const auto& kind : icon_of_kind)
        EXPECT_EQ(house_icons.count(kind.second), 0u) << kind.first << " shows the houses' " << kind.second;
}

// The timers' ranges: a delay may run from min to max; a whole-number draw never reaches its
// maximum, so a range that is on must have max above min ("1 3" gives 1 or 2, "3 3" would
// give 2). Levels 1, 4 and 7 open with comics 1, 2 and 3; the others with none.
TEST_F(ShippedLevels, RangesLetEveryDrawReachItsMinimumAndNoComicIsDue)
{
    const char* delays[] = {"no_damage_delay", "dyn_garbage_delay", "water_garbage_delay"};
    const char* whole_draws[] = {"dyn_garbage_number", "water_garbage_number", "treasure_number", "treasure_money",
                                 "treasure_delay"};
    for (int number = 1; number <= LEVELS; ++number)
    {
        SCOPED_TRACE("level " + std::to_string(number));
        sLevel level = load(number);
        for (const char* name : delays)
        {
            const Vector2 range = vectorOf(level.root(), name);
            if (!level.root()->getAttribute(name).empty())
            {
                EXPECT_TRUE(range.x >= 0 && range.y >= range.x) << name;
            }
        }
        for (const char* name : whole_draws)
        {
            const Vector2 range = vectorOf(level.root(), name);
            if (!level.root()->getAttribute(name).empty() && range.y != 0)
            {
                EXPECT_TRUE(range.x >= 1 && range.y > range.x) << name << " " << range;
            }
        }
        const std::string comic = number == 1 ? "1" : number == 4 ? "2" : number == 7 ? "3" : "0";
        EXPECT_EQ(level.root()->getAttribute("comics"), comic);
        const std::string water = level.root()->getAttribute("water_tile");
        EXPECT_TRUE(water.empty() || hasArt(water)) << water;
        for (iXml* back : children(level.root(), "Background"))
            EXPECT_TRUE(hasArt(back->getAttribute("Picture"))) << back->getAttribute("Picture");
    }
}

// The units the tutorial and each level's opening look up by id are in their levels, of the
// types they expect, and the player's; the unit whose special button a tip shows is below its
// top level, so that its button offers to raise it. Level 4's tip calls its house damaged and
// leads on to its repair.
TEST_F(ShippedLevels, TheTutorialFindsItsUnits)
{
    struct
    {
        int level;
        const char* id;
        const char* type;     // the type, or null for any house
        bool damaged;
    } const expected[] = {{1, PLATFORM_TUTOR_ID, "PlatformSand", false},  {2, SMALL_HOUSE_TUTOR_ID, nullptr, false},
                          {3, SMALL_HOUSE_TUTOR_ID, nullptr, false},      {3, OLD_HOUSE_TUTOR_ID, "OldHouseSmall", false},
                          {4, SMALL_HOUSE_TUTOR_ID, nullptr, true},       {7, TANKER_TUTOR_ID, "PowerStation", false},
                          {12, ECO_HOUSE_TUTOR_ID, "TownHall", false}};
    for (const auto& unit : expected)
    {
        SCOPED_TRACE(std::string(unit.id) + " in level " + std::to_string(unit.level));
        sLevel level = load(unit.level);
        ASSERT_TRUE(level.units_by_id.count(unit.id));
        iXml* xml = level.units_by_id[unit.id];
        const cUnitTypePtr type = typeNamed(xml->getAttribute("Type"));
        if (unit.type)
        {
            EXPECT_EQ(xml->getAttribute("Type"), unit.type);
        }
        else
        {
            EXPECT_TRUE(isCategory(type, CATEGORY_HOUSE));
        }
        if (isCategory(type, CATEGORY_SPECIAL))
        {
            Int upgrade = 0;
            fromString(upgrade, xml->getAttribute("Level"));
            EXPECT_LT(upgrade + 1, Int(type->m_upgrades.size()));
        }
        EXPECT_TRUE(flag(xml, "IsPlayer"));
        EXPECT_EQ(flag(xml, "Damaged"), unit.damaged);
    }
}

// A level's loading hint speaks of a counter of the HUD only from the level on which the
// counter shows: hint n belongs to level n.
TEST_F(ShippedLevels, TheLoadingHintsSpeakOfACounterOnlyWhereItShows)
{
    const std::unique_ptr<cXml> preloader = xmlDocument(sourceFile("data/game/UI/Preloader.xml"), "Preloader.xml");
    const std::vector<iXml*> hints = children(preloader.get(), "Hints");
    ASSERT_EQ(hints.size(), size_t(LEVELS));
    const struct
    {
        const char* word;
        Int first_level;
    } counters[] = {{"power", m_config->show_power_param_lvl},
                    {"ecology", m_config->show_eco_param_lvl},
                    {"workers", m_config->show_worker_param_lvl},
                    {"people counter", m_config->show_ppl_param_lvl}};
    for (size_t i = 0; i < hints.size(); ++i)
    {
        std::string text = hints[i]->getAttribute("title") + " " + hints[i]->getAttribute("descr");
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        for (const auto& counter : counters)
            EXPECT_TRUE(text.find(counter.word) == std::string::npos || Int(i + 1) >= counter.first_level)
                << "the hint of level " << i + 1 << " speaks of " << counter.word;
    }
}

// The plot a build tip makes glow is one the player can build on at once: a plot of the
// tip's level that no unit covers. The garden's tip asks for it "next to the houses".
TEST_F(ShippedLevels, TheTutorialsGlowingPlotsAreFreePlotsOfTheirLevels)
{
    const std::unique_ptr<cXml> tutorial = xmlDocument(sourceFile("data/game/Tutorial/Tutorial.xml"), "Tutorial.xml");
    const std::vector<iXml*> tips = children(tutorial.get(), "Tips");
    const struct
    {
        Int tip;
        bool beside_a_house;
    } cases[] = {{TIP_BUILD_HOUSE, false}, {TIP_BUILD_GARDEN, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.tip);
        ASSERT_LT(size_t(c.tip), tips.size());
        ASSERT_FALSE(tips[c.tip]->getAttribute("Arrow").empty()) << "no plot glows where the tip says";
        const Vector2 plot = vectorOf(tips[c.tip], "Arrow");
        int number = 0;
        fromString(number, tips[c.tip]->getAttribute("Level"));
        sLevel level = load(number);
        const std::pair<int, int> cell(int(plot.x), int(plot.y));
        EXPECT_EQ(level.cells[cell], "LotCell");
        bool beside = false;
        for (iXml* unit : children(level.root(), "Units"))
        {
            const cUnitTypePtr type = typeNamed(unit->getAttribute("Type"));
            ASSERT_TRUE(type) << unit->getAttribute("Type");
            const Vector2 from = vectorOf(unit, "Cell");
            const Vector2 to = from + type->m_size;
            EXPECT_FALSE(plot.x >= from.x && plot.x < to.x && plot.y >= from.y && plot.y < to.y)
                << unit->getAttribute("Type") << " stands on it";
            const bool touches = plot.x >= from.x - 1 && plot.x <= to.x && plot.y >= from.y - 1 && plot.y <= to.y;
            beside = beside || (touches && flag(unit, "IsPlayer") && isCategory(type, CATEGORY_HOUSE));
        }
        if (c.beside_a_house)
        {
            EXPECT_TRUE(beside);
        }
    }
}

// Each level of the district teaches something of its own.
TEST_F(ShippedLevels, EachLevelBringsItsOwnRoadsHazardsAndGoals)
{
    // Road masks of the pieces that carry a tile: straight lanes, bends, T-junctions and the
    // four-way crossing.
    const std::set<Int> straight = {67, 71, 76, 78, 79, 52, 116, 196, 228, 244};
    const std::set<Int> lanes = {44,  67,  196, 50, 76, 35, 194, 52,  78,  79,
                                 71,  46,  47,  39, 228, 244, 116, 226, 242, 114};
    const std::set<Int> bends = {119, 124, 199, 204};
    const std::set<Int> junctions = {127, 207, 247, 252};
    auto hasAny = [](const std::set<Int>& masks, const std::set<Int>& wanted) {
        for (Int mask : wanted)
            if (masks.count(mask))
                return true;
        return false;
    };
    auto hasAll = [](const std::set<Int>& masks, const std::set<Int>& wanted) {
        for (Int mask : wanted)
            if (!masks.count(mask))
                return false;
        return true;
    };
    auto marked = [](sLevel& level, const char* mark) {
        for (iXml* cell : children(level.root(), "Cells"))
            if (flag(cell, mark))
                return true;
        return false;
    };
    auto damagedUnit = [](sLevel& level) {
        for (iXml* unit : children(level.root(), "Units"))
            if (flag(unit, "Damaged") && flag(unit, "IsPlayer"))
                return true;
        return false;
    };
    auto rivalHouse = [this](sLevel& level) {
        for (iXml* unit : children(level.root(), "Units"))
            if (!flag(unit, "IsPlayer") && isCategory(typeNamed(unit->getAttribute("Type")), CATEGORY_HOUSE))
                return true;
        return false;
    };
    sLevel levels[LEVELS];
    for (int i = 0; i < LEVELS; ++i)
        levels[i] = load(i + 1);

    sLevel& first = levels[0];
    EXPECT_TRUE(hasAll(lanes, first.road_masks)) << "level 1 has one straight road";
    EXPECT_EQ(first.goal_kinds, (std::set<int>{GOAL_MONEY, GOAL_BUILT}));

    EXPECT_TRUE(hasAny(levels[1].road_masks, bends) && hasAny(levels[1].road_masks, junctions));
    EXPECT_TRUE(levels[1].goal_kinds.count(GOAL_ECOLOGY));

    EXPECT_TRUE(levels[2].road_masks.count(255));
    EXPECT_TRUE(marked(levels[2], "Waste"));
    EXPECT_TRUE(levels[2].goal_kinds.count(GOAL_PEOPLE) && levels[2].goal_kinds.count(GOAL_ECOLOGY));
    EXPECT_TRUE(rivalHouse(levels[2])) << "a rival's house for sale";

    EXPECT_GT(vectorOf(levels[3].root(), "no_damage_delay").y, 0);
    EXPECT_TRUE(damagedUnit(levels[3]));
    EXPECT_TRUE(levels[3].goal_kinds.count(GOAL_REPAIRED));

    EXPECT_TRUE(marked(levels[4], "WaterWaste") && marked(levels[4], "Treasure"));
    EXPECT_GT(vectorOf(levels[4].root(), "treasure_number").y, 1);
    for (int kind : {GOAL_POWER_FEATURE, GOAL_ECO_FEATURE, GOAL_RENT, GOAL_WORKERS})
        EXPECT_TRUE(levels[4].goal_kinds.count(kind)) << kind;

    sLevel& last = levels[5];
    EXPECT_TRUE(hasAny(last.road_masks, straight) && hasAll(last.road_masks, bends) &&
                hasAll(last.road_masks, junctions) && last.road_masks.count(255));
    EXPECT_TRUE(last.goal_kinds.count(GOAL_NO_FREE_LOT));
    // The last level of the first district is the district's largest.
    for (int i = 0; i < 5; ++i)
        EXPECT_GT(last.cells.size(), levels[i].cells.size()) << "level 6 is the largest of its district";
    EXPECT_LT(first.cells.size(), levels[1].cells.size()) << "level 1 is small";
}

// The button over a special unit raises it below its top level and pulls it down stage by
// stage at the top: the shipped levels give the player one of each, so both can be played.
TEST_F(ShippedLevels, ThePlayerGetsASpecialUnitToRaiseAndOneToPullDown)
{
    bool to_raise = false;
    bool to_pull_down = false;
    for (int number = 1; number <= LEVELS; ++number)
    {
        sLevel level = load(number);
        for (iXml* unit : children(level.root(), "Units"))
        {
            const cUnitTypePtr type = typeNamed(unit->getAttribute("Type"));
            if (!isCategory(type, CATEGORY_SPECIAL) || !flag(unit, "IsPlayer"))
                continue;
            Int upgrade = 0;
            if (!unit->getAttribute("Level").empty())
                fromString(upgrade, unit->getAttribute("Level"));
            (upgrade + 1 < Int(type->m_upgrades.size()) ? to_raise : to_pull_down) = true;
        }
    }
    EXPECT_TRUE(to_raise);
    EXPECT_TRUE(to_pull_down);
}

// Every unit type an award asks for can be built in the game: the award code answers the
// type with its award, the type is in "Units/Units.xml" with a plan name of the string
// table, the build panel offers it with its icon from one of the shipped levels on, its
// view file's pictures are drawn, and it can get where its award needs it (an upgrade to
// a top level, a third eco feature).
TEST_F(ShippedLevels, EveryAwardedUnitTypeIsOfferedByAShippedLevel)
{
    enum eDeed
    {
        BUILT,
        RAISED_TO_TOP,
        THIRD_ECO_FEATURE
    };
    const struct
    {
        const char* type;
        eAwards award;
        eDeed deed;
    } awarded[] = {{UNIT_TYPE_OFFICE, AW_OFFICES, BUILT},
                   {UNIT_TYPE_FOREST_RESERVE, AW_FOREST_RESERVES, BUILT},
                   {UNIT_TYPE_SHOP, AW_SHOPS, BUILT},
                   {UNIT_TYPE_WIND_GENERATOR, AW_WIND_GENERATORS, BUILT},
                   {UNIT_TYPE_SUN_ELECTRO_STATION, AW_SUN_STATIONS, BUILT},
                   {UNIT_TYPE_BANK, AW_BANKS, BUILT},
                   {UNIT_TYPE_HOUSING_COMPLEX, AW_HOUSING_COMPLEXES, BUILT},
                   {UNIT_TYPE_OCEANARIUM, AW_OCEANARIUM_TOP, RAISED_TO_TOP},
                   {UNIT_TYPE_PORT, AW_PORT_TOP, RAISED_TO_TOP},
                   {UNIT_TYPE_HELICOPTER_PLACE, AW_HELIPORT_TOP, RAISED_TO_TOP},
                   {UNIT_TYPE_INTERTAMENT_CENTER, AW_ENTERTAINMENT_TOP, RAISED_TO_TOP},
                   {UNIT_TYPE_LIGHTHOUSE, AW_LIGHTHOUSE_TOP, RAISED_TO_TOP},
                   {UNIT_TYPE_HOTEL, AW_ECO_HOTEL, THIRD_ECO_FEATURE}};

    std::map<std::string, std::string> offered;     // type: icon
    auto panel = xmlDocument(shippedData("UI/HousePanel.xml"), "UI/HousePanel.xml");
    for (iXml* tab : children(panel.get(), "Tabs"))
        for (UInt i = 0; i < tab->getChildCount(); ++i)
        {
            iXml* house = nullptr;
            tab->getChild(i, house);
            offered[house->getAttribute("Name")] = house->getAttribute("Icon");
        }
    const std::string strings = shippedData("common/strings.xml");

    for (const auto& row : awarded)
    {
        SCOPED_TRACE(row.type);
        cCountedAwards awards;
        if (row.deed == BUILT)
        {
            awardUnitBuilt(row.type);
            EXPECT_EQ(awards.stats[row.award], 1);
        }
        else if (row.deed == RAISED_TO_TOP)
        {
            awardUnitUpgraded(row.type, true);
            EXPECT_TRUE(awards.earned.count(row.award));
        }
        else
        {
            awardFeatureGiven(row.type, true, 2);
            EXPECT_EQ(awards.stats[row.award], 1);
        }

        const cUnitTypePtr type = typeNamed(row.type);
        ASSERT_TRUE(type);
        ASSERT_FALSE(type->m_upgrades.empty());
        const sPlanInfo& plan = type->m_upgrades.front()->m_plan;
        EXPECT_TRUE(plan.m_level >= 1 && plan.m_level <= LEVELS) << plan.m_level;
        const std::string name = plan.m_name.asUTF8();
        EXPECT_NE(strings.find("<text>" + name + "</text>"), std::string::npos) << name;
        ASSERT_TRUE(offered.count(row.type)) << "the build panel does not offer it";
        EXPECT_TRUE(hasArt(offered[row.type])) << offered[row.type];
        if (row.deed == RAISED_TO_TOP)
        {
            EXPECT_GE(type->m_upgrades.size(), 2u);
        }
        if (row.deed == THIRD_ECO_FEATURE)
        {
            EXPECT_GE(type->m_eco_features.size(), 3u);
        }
        auto view = xmlDocument(shippedData("Units/" + std::string(row.type) + ".xml"), row.type);
        for (iXml* state : children(view.get(), "ViewStates"))
            for (UInt i = 0; i < state->getChildCount(); ++i)
            {
                iXml* part = nullptr;
                state->getChild(i, part);
                EXPECT_TRUE(hasArt(part->getAttribute("Picture"))) << part->getAttribute("Picture");
            }
    }
}

// "Game.xml": a grid whose steps have whole non-zero parts and axes that are not parallel,
// positive times and scrolling, and its views' pictures drawn in the art folder.
TEST_F(ShippedLevels, GameXmlGivesAGridTimesAndItsViewsPictures)
{
    auto doc = xmlDocument(sourceFile("data/game/Game.xml"), "Game.xml");
    iXml* game = doc.get();
    const Vector2 right = vectorOf(game, "cell_offset_right");
    const Vector2 down = vectorOf(game, "cell_offset_down");
    for (const Vector2& step : {right, down})
        EXPECT_TRUE(step.x == int(step.x) && step.y == int(step.y) && int(step.x) != 0 && int(step.y) != 0) << step;
    EXPECT_NE(down.y * right.x - right.y * down.x, 0.0f);
    for (const char* name : {"zoom_sensitivity", "scroll_sensitivity", "rent_time", "save_time", "before_destroy_time",
                             "units_deep_growth", "drag_unit_alpha"})
    {
        Float value = 0;
        fromString(value, game->getAttribute(name));
        EXPECT_GT(value, 0.0f) << name;
    }
    Float cells = 0, units = 0, drag = 0, plots = 0;
    fromString(cells, game->getAttribute("cells_deep"));
    fromString(drag, game->getAttribute("drag_unit_deep"));
    fromString(plots, game->getAttribute("drag_plot_deep"));
    fromString(units, game->getAttribute("units_deep_growth"));
    // The road tiles and flat decorations lie at depth 0 with their pictures 0.001 above;
    // the units' pictures up to 0.005 above their depth.
    EXPECT_LT(cells + 0.005f, 0.0f);
    EXPECT_GT(cells + units, 0.005f);
    EXPECT_GT(drag, cells + 300 * units) << "the dragged house is above the units of a full level";
    EXPECT_GT(plots, cells + 300 * units) << "the free plots of a drag are above the units of a full level";
    iXml* fade = nullptr;
    ASSERT_TRUE(game->getChild("Fade", fade));
    Float fade_deep = 0;
    fromString(fade_deep, fade->getAttribute("Deep"));
    EXPECT_LT(plots + 0.005f, fade_deep) << "and under the fade over the field";
    for (const char* name : {"MenuButton", "StartBuildBtn", "CancelBuildBtn", "Fade", "WaterProto"})
    {
        iXml* view = nullptr;
        ASSERT_TRUE(game->getChild(name, view)) << name;
        EXPECT_TRUE(hasArt(view->getAttribute("Picture"))) << name;
    }
    iXml* pause = nullptr;
    EXPECT_TRUE(game->getChild("PauseText", pause));
    iXml* water = nullptr;
    game->getChild("WaterProto", water);
    EXPECT_GT(vectorOf(water, "Size").x, 0);
    EXPECT_GT(vectorOf(water, "Size").y, 0);
}

// The level files and their backgrounds are written from the plans in data/levels: a
// plan changed without running the script, or a level file changed by hand, shows here.
// Debian's python3, as the build runs its scripts.
TEST(ShippedLevelPlans, TheWrittenLevelsAreWhatThePlansGive)
{
    const std::string command = "/usr/bin/python3 \"" + std::string(RUK_TEST_SOURCE_DIR) + "/scripts/make-levels.py\" --check 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_TRUE(pipe);
    std::string output;
    char buffer[256];
    while (fgets(buffer, sizeof(buffer), pipe))
        output += buffer;
    EXPECT_EQ(pclose(pipe), 0) << output;
}
} // namespace
