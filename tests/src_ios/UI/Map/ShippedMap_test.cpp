#include "mapFixture.h"
#include "Tips/cToolTip.h"
#include "UI/Map/ScrollPad.h"
#include "UI/Buttons/cUIButton.h"
#include "core/iXml.h"
#include "ui/views/widgets/cMultilineText.h"
#include "utils/fromString.h"
#include "support/shippedData.h"
#include <regex>
#include <set>

using namespace ruk;

namespace
{
// The shipped map, configuration and lock table.
class ShippedMap : public cMapFixture
{
public:
    ShippedMap()
    {
        for (const char* name :
             {"UI/Map.xml", "UI/UnlockLvl.xml", "GameConfig.xml", "UnlockTable.xml", "UI/Tooltip.xml"})
            rewrite(name, shippedData(name));
        for (const char* key : {"lvl_closed_tip", "tip_repute"})
            m_strings.table[key] = shippedString(key);
    }
    // The translation the shipped string table gives the key.
    static std::string shippedString(const std::string& key)
    {
        std::smatch found;
        const std::string table = shippedData("common/strings.xml");
        EXPECT_TRUE(std::regex_search(table, found,
                                      std::regex("<text>" + key + "</text>\\s*<translation>([^<]*)</translation>")))
            << key;
        return found.empty() ? std::string() : found[1].str();
    }
};

// The shipped layout is read as a document: its pictures need a render system.
TEST_F(ShippedMap, AgreesWithTheConfigurationTheLocksAndTheFirstStart)
{
    const cGameConfig& game = config();
    iXml* root = cXmlManager::getSingletonPtr()->getXml(cMapView::LAYOUT)->getXml();
    iXml* districts = nullptr;
    ASSERT_TRUE(root->getChild("Districts", districts));
    ASSERT_EQ(districts->getChildCount(), 2u);
    std::vector<Int> levels;
    Vector2 first_traffic = Vector2::ZERO;
    for (UInt d = 0; d < districts->getChildCount(); ++d)
    {
        iXml* district = nullptr;
        iXml* list = nullptr;
        ASSERT_TRUE(districts->getChild(d, district));
        ASSERT_TRUE(district->getChild("Levels", list)) << d;
        levels.push_back(Int(list->getChildCount()));
        if (d == 0)
            fromString(first_traffic, district->getAttribute("traffic_density"));
    }
    UInt rows = 0, columns = 0;
    fromString(rows, root->getAttribute("lvl_rows"));
    fromString(columns, root->getAttribute("lvl_columns"));
    for (Int count : levels)
        EXPECT_EQ(UInt(count), rows * columns) << "every page is full";
    const Int last_level = levels[0] + levels[1];
    EXPECT_EQ(last_level, game.levels_number);

    // Only levels of the second district are locked.
    for (Int level = 1; level <= 100; ++level)
        EXPECT_EQ(game.isLevelLocked(level), level == 7 || level == 10) << level;
    EXPECT_EQ(game.getLockInfo(7).stars, 12);
    EXPECT_EQ(game.getLockInfo(7).coins, 60);
    EXPECT_EQ(game.getLockInfo(10).stars, 24);
    EXPECT_EQ(game.getLockInfo(10).coins, 90);

    // A new player's first level is the map's level 1.
    const sLevelInfo start = cMainMenu::firstLevelInfo();
    EXPECT_EQ(start.level, 1);
    EXPECT_EQ(start.district, 0);
    EXPECT_EQ(start.district_max_repute, levels[0] * game.gold_rep);
    EXPECT_EQ(start.traffic_density, first_traffic);
    EXPECT_EQ(start.last_level, last_level);
}

// A lock is titled as a new district only on the level that opens a district: the locks of
// those levels share one title, and a lock inside a district already open has another.
TEST_F(ShippedMap, OnlyALevelThatOpensADistrictIsTitledAsOne)
{
    const cGameConfig& game = config();
    iXml* root = cXmlManager::getSingletonPtr()->getXml(cMapView::LAYOUT)->getXml();
    iXml* districts = nullptr;
    ASSERT_TRUE(root->getChild("Districts", districts));
    std::set<Int> openers;
    for (UInt d = 0; d < districts->getChildCount(); ++d)
    {
        iXml* district = nullptr;
        ASSERT_TRUE(districts->getChild(d, district));
        Int open_lvl = 0;
        fromString(open_lvl, district->getAttribute("open_lvl"));
        openers.insert(open_lvl);
    }
    String district_title;
    std::vector<Int> inside;
    for (Int level = 1; level <= game.levels_number; ++level)
    {
        if (!game.isLevelLocked(level))
            continue;
        const String& title = game.getLockInfo(level).title;
        if (!openers.count(level))
            inside.push_back(level);
        else if (district_title.empty())
            district_title = title;
        else
            EXPECT_EQ(title, district_title) << level;
    }
    ASSERT_FALSE(district_title.empty()) << "a locked level opens a district";
    ASSERT_FALSE(inside.empty()) << "a locked level stands inside a district";
    for (Int level : inside)
        EXPECT_NE(game.getLockInfo(level).title, district_title) << "level " << level << " opens no district";
}

// The repute hint's tip is the text its hidden caption names among the tips of the HUD
// and the map; a caption naming none opens an empty tip.
TEST_F(ShippedMap, TheReputeHintNamesATipWithAText)
{
    iXml* map = cXmlManager::getSingletonPtr()->getXml(cMapView::LAYOUT)->getXml();
    iXml* hint = nullptr;
    iXml* caption = nullptr;
    ASSERT_TRUE(map->getChild("ReputeTipBtn", hint));
    ASSERT_TRUE(hint->getChild("Text", caption));
    const String tag = caption->getAttribute("String");
    EXPECT_EQ(caption->getAttribute("Visible"), "false") << "the tag is no caption to show";

    iXml* tips = cXmlManager::getSingletonPtr()->getXml("UI/Tooltip.xml")->getXml();
    iXml* gui_tip = nullptr;
    iXml* texts = nullptr;
    ASSERT_TRUE(tips->getChild("GuiTip", gui_tip));
    ASSERT_TRUE(gui_tip->getChild("Texts", texts));
    String text;
    for (UInt i = 0; i < texts->getChildCount(); ++i)
    {
        iXml* element = nullptr;
        texts->getChild(i, element);
        if (element->getAttribute("Tag") == tag)
            text = element->getAttribute("String");
    }
    EXPECT_FALSE(text.empty()) << "no tip of the tag \"" << tag << "\"";
    // The repute beside the hint is the sum over every district, not the open district's.
    const std::string said = m_strings.getString(UTFString(text)).asUTF8();
    EXPECT_EQ(said.find("this district"), std::string::npos) << said;
    EXPECT_NE(said.find("every district"), std::string::npos) << said;
}

// The level whose button lies under the point on the page shown; 0 for none.
Int levelAt(cMapView* map, const Vector2& point)
{
    for (cDistrict* district : map->getDistricts())
        for (cLevelButton* node : district->getButtons())
            if (node->isVisible() && node->pointInRect(point))
                return node->getLevelInfo().level;
    return 0;
}

// The text of the message tip while it is up; empty while none is.
std::string tipText()
{
    const TooltipManager* tips = TooltipManager::getSingletonPtr();
    const cToolTip* tip = tips ? tips->getCurrentToolTip() : nullptr;
    if (!tip || !tip->isVisible())
        return std::string();
    return tip->findText("InfoMsg")->getText().asUTF8();
}

// The tip of a level: a level after the last one open (8 below) says which level opens it.
const Int LAST_OPEN = 8;
std::string levelTip(Int level)
{
    const std::string tip = "Level " + std::to_string(level);
    return level <= LAST_OPEN ? tip : tip + " " + ShippedMap::shippedString("lvl_closed_tip") + " " +
                                          std::to_string(level - 1);
}

// A player who has won every level before level 8 turns the pages of the map as a player
// does, by the arrows and by a drag that starts on a level button and lets go wherever it
// ends (turning the page or letting it slide back), also on the map shown again after a
// level, and points at every level of each page reached: its tip names its own level. A
// tip that is up once the page stands still names the level under the pointer.
TEST_F(ShippedMap, EveryLevelsTipNamesItsOwnLevelOnEveryPage)
{
    // Without a render system: the shipped places, sizes and depths without pictures or fonts.
    for (const char* name : {"UI/Map.xml", "UI/Tooltip.xml"})
        rewrite(name, std::regex_replace(shippedData(name), std::regex(" (Picture|Font)=\"[^\"]*\""), ""));
    for (Int level = 1; level <= 7; ++level)
        setLevel(level, 4);
    setLevel(LAST_OPEN, 1);
    cProfile::setInt(PROFILE_UNLOCKED_LVL + "7", 1);
    // A bare part of the field, on every page.
    const Vector2 bare(900, 640);
    // The map as the main menu shows it, and as it comes back after level 8 of district 1.
    const struct
    {
        Int after_level, district;
    } maps[] = {{-1, 0}, {8, 1}};
    for (const auto& shown : maps)
    {
        const Int after_level = shown.after_level;
        SCOPED_TRACE("the map shown after level " + std::to_string(after_level));
        cProfile::setInt(PROFILE_CURRENT_DISTRICT, shown.district);
        cMapView* map = show(after_level);
        cScrollPad* pad = map->getScrollPad();
        ASSERT_EQ(pad->getPage(), shown.district);
        const Int pages = Int(map->getDistricts().size());
        const auto pageStill = [&](const Vector2& pointer) {
            // The page's slide takes 0.6 s.
            frames(20);
            const std::string shown = tipText();
            if (!shown.empty())
            {
                EXPECT_EQ(shown, levelTip(levelAt(map, pointer))) << "on page " << pad->getPage();
            }
        };
        const auto pointAtEveryLevel = [&] {
            for (cLevelButton* node : map->getDistricts()[pad->getPage()]->getButtons())
            {
                pointAt(bare);
                pointAt(node->getScreenPosition());
                EXPECT_EQ(tipText(), levelTip(node->getLevelInfo().level)) << "on page " << pad->getPage();
            }
            pointAt(bare);
        };
        const auto turnTo = [&](Int page) {
            for (Int turn = 0; turn < pages && pad->getPage() != page; ++turn)
            {
                const cUIButton* by = pad->getPage() < page ? pad->getRightBtn() : pad->getLeftBtn();
                const Vector2 arrow = by->getScreenPosition();
                const Int before = pad->getPage();
                drag(arrow, arrow);
                pageStill(arrow);
                EXPECT_NE(pad->getPage(), before) << "the arrow turned no page";
                pointAtEveryLevel();
            }
        };
        pointAtEveryLevel();
        turnTo(pages - 1);
        turnTo(0);
        ASSERT_EQ(pad->getPage(), 0);
        // A short drag lets the page slide back, a long one turns it.
        const struct
        {
            Float length;
            bool turns;
        } drags[] = {{100, false}, {200, true}};
        // The drags once, on the map as the main menu shows it.
        for (Int page = 0; page < pages && after_level == -1; ++page)
            for (size_t i = 0; i < map->getDistricts()[page]->getButtons().size(); ++i)
                for (const auto& d : drags)
                {
                    turnTo(page);
                    ASSERT_EQ(pad->getPage(), page);
                    cLevelButton* node = map->getDistricts()[page]->getButtons()[i];
                    SCOPED_TRACE("a drag of " + std::to_string(int(d.length)) + " from level " +
                                 std::to_string(node->getLevelInfo().level));
                    const Vector2 from = node->getScreenPosition();
                    const Vector2 to = from + Vector2(page + 1 < pages ? -d.length : d.length, 0);
                    drag(from, to);
                    pageStill(to);
                    ASSERT_EQ(pad->getPage() != page, d.turns);
                    pointAtEveryLevel();
                }
        cScavenger::discard(map);
        cScavenger::freeAll();
    }
}

TEST_F(ShippedMap, ANegativePriceInTheLockTableIsRefused)
{
    writeLocks("<Lock lvl='7' stars='12' coins='-5'/>");
    try
    {
        new cGameConfig();
        ADD_FAILURE() << "accepted";
    }
    catch (const String& trace)
    {
        EXPECT_NE(trace.find("UnlockTable.xml: level 7 costs -5 coins, a price must not be negative"), String::npos)
            << trace;
    }
    EXPECT_EQ(cGameConfig::getSingletonPtr(), nullptr);
}
}
