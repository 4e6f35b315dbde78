#include "mapFixture.h"
#include "core/iXml.h"
#include "utils/fromString.h"
#include "support/shippedData.h"

using namespace ruk;

namespace
{
// The shipped map, configuration and lock table.
class ShippedMap : public cMapFixture
{
protected:
    ShippedMap()
    {
        for (const char* name :
             {"UI/Map.xml", "UI/UnlockLvl.xml", "GameConfig.xml", "UnlockTable.xml", "UI/Tooltip.xml"})
            rewrite(name, shippedData(name));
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
