/*
 * Checks what a price list takes from its XML layout, which values it keeps when the layout is
 * silent, and how a change of alpha spreads to the row prototype and its icon. A test passes an
 * XML string to load() and then reads the list's fields directly. The lists have no parent view,
 * so the fixture owns them and the returned pointer stays good until the test ends.
 */
#include "UI/Hud/cPriceList.h"
#include "UI/Hud/cIconTextExt.h"
#include "support/cHeadlessUi.h"
#include "support/xmlText.h"
#include <gtest/gtest.h>

namespace
{
using namespace ruk;

class PriceList : public ::testing::Test, protected cHeadlessUi
{
protected:
    cPriceList* load(const std::string& layout)
    {
        cPriceList* list = new cPriceList(nullptr);
        // The fixture takes ownership before parsing, so a throw from loadXML cannot leak the
        // list.
        m_lists.emplace_back(list);
        auto xml = xmlDocument(layout);
        list->loadXML(xml.get());
        return list;
    }
    // Destroyed before the cHeadlessUi base, so the lists go while the UI support still stands.
    std::vector<std::unique_ptr<cPriceList>> m_lists;
};

TEST_F(PriceList, ALayoutWithoutAttributesKeepsTheDefaults)
{
    cPriceList* list = load("<InRes/>");
    EXPECT_EQ(list->m_disable_text_color, Color(1, 96 / 255.0f, 96 / 255.0f, 1));
    EXPECT_EQ(list->m_enable_text_color, Color(224 / 255.0f, 224 / 255.0f, 0, 1));
    EXPECT_TRUE(list->m_compact);
    for (Bool flag : {list->m_show_with_criteria, list->m_show_if_zero, list->m_show_with_x, list->m_show_with_plus,
                      list->m_show_only_icons})
        EXPECT_FALSE(flag);
    EXPECT_EQ(list->m_linear_offset, Vector2::ZERO);
    ASSERT_NE(list->getItemProto(), nullptr);
    EXPECT_EQ(list->getItemProto()->getParent(), list);
    EXPECT_FALSE(list->getItemProto()->m_visible) << "the empty prototype is hidden too";
    EXPECT_EQ(list->getItemOrigin(), Vector2::ZERO);
}

TEST_F(PriceList, TheLayoutGivesTheSettingsAndTheRowPrototype)
{
    // The colours come in two notations: four floats, and eight hex digits with alpha in the first
    // pair, so FF00FF00 reads as opaque green.
    cPriceList* list = load("<OutRes DisableTextColor='0 0 1 1' EnableTextColor='FF00FF00' ShowIfZero='true'"
                            " ShowWithPlus='true' Compact='false' linear_offset='30 0' compact_offset='0 18'>"
                            "<ItemProto Visible='true' Localized='false' Position='12 5' EffectTime='0.25'/>"
                            "</OutRes>");
    EXPECT_EQ(list->m_disable_text_color, Color(0, 0, 1, 1));
    EXPECT_EQ(list->m_enable_text_color, Color(0, 1, 0, 1));
    EXPECT_TRUE(list->m_show_if_zero);
    EXPECT_TRUE(list->m_show_with_plus);
    EXPECT_FALSE(list->m_show_with_x);
    EXPECT_FALSE(list->m_compact);
    EXPECT_EQ(list->m_linear_offset, Vector2(30, 0));
    EXPECT_EQ(list->m_compact_offset, Vector2(0, 18));
    // Visible='true' in the layout does not show the prototype, yet its Position is kept as the
    // item origin.
    EXPECT_FALSE(list->getItemProto()->m_visible);
    EXPECT_EQ(list->getItemOrigin(), Vector2(12, 5));
}

TEST_F(PriceList, AlphaIsClampedForTheListAndItsChildren)
{
    cPriceList* list = load("<InRes><ItemProto Localized='false'/></InRes>");
    // Pairs of given and expected alpha: 1.5 falls to 1, -1 rises to 0, and 0.25 passes unchanged.
    for (const auto& c : {std::make_pair(1.5f, 1.0f), std::make_pair(-1.0f, 0.0f), std::make_pair(0.25f, 0.25f)})
    {
        list->setAlpha(c.first);
        EXPECT_FLOAT_EQ(list->getAlpha(), c.second) << c.first;
        EXPECT_FLOAT_EQ(list->getItemProto()->getAlpha(), c.second) << c.first;
        EXPECT_FLOAT_EQ(list->getItemProto()->getIcon()->getAlpha(), c.second) << c.first;
    }
}
}
