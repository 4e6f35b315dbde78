/*
 * Checks how a shop panel turns its attributes and item elements into a grid with pages. Items
 * fill a column from top to bottom before the next column starts, and a page is a number of whole
 * columns that the scroll pad moves into view. The tests compute the expected grid by hand from
 * the layout numbers, then switch tabs or pages to see what becomes visible or active. Bad counts,
 * missing prototypes and missing panels must be logged while the rest of the shop goes on working.
 */
#include "UI/Map/ScrollPad.h"
#include "shopFixture.h"

using namespace ruk;

namespace
{
class ShopPanel : public cShopFixture
{
protected:
    // Seven action items on the second tab, whose panel the shop does not show at first.
    cShopView* sevenOffers()
    {
        std::string offers;
        // Action 1 comes twice because there are six known actions, and seven items are needed to
        // spill over a page of 2 x 3.
        for (int action : {1, 2, 3, 4, 5, 6, 1})
            offers += offer(action);
        sShopShape shape;
        shape.panels = panel("columns='1' rows='1'", pack(100)) +
                       panel("columns='2' rows='3' first_item_pos='10 20' next_item_offset='100 50'", offers);
        writeShop(shape);
        return makeShop();
    }
};

TEST_F(ShopPanel, ItemsFillColumnsTopDownAndPagesHoldColumns)
{
    cShopView* shop = sevenOffers();
    cShopPanel* grid = panelOf(shop, 1);
    ASSERT_EQ(grid->getItems().size(), 7u);
    // Seven items at three rows a column need three columns, the last holding one item; at two
    // columns a page that makes two pages.
    EXPECT_EQ(grid->getItemColumns(), 3u);
    EXPECT_EQ(grid->getPages(), 2u);
    EXPECT_EQ(grid->getPad()->getPagesNumber(), 2u);
    // The back picture's position 200 100 plus first_item_pos 10 20.
    const Vector2 start(210, 120);
    EXPECT_EQ(grid->getStartPos(), start);
    // Item i stands in column i / 3 and row i % 3. Item 4, for example, is in column 1 and row 1,
    // so it is offset by 100 and 50. Item 6 opens the third column, which belongs to the second
    // page.
    const Vector2 places[] = {start,
                              start + Vector2(0, 50),
                              start + Vector2(0, 100),
                              start + Vector2(100, 0),
                              start + Vector2(100, 50),
                              start + Vector2(100, 100),
                              start + Vector2(200, 0)};
    for (size_t i = 0; i < 7; ++i)
        EXPECT_EQ(grid->getItems()[i]->getPosition(), places[i]) << "item " << i;
    // The layout pass arms the first page only.
    for (size_t i = 0; i < 7; ++i)
        EXPECT_EQ(grid->getItems()[i]->getBuyBtn()->isActive(), i < 6) << "item " << i;
    // Showing the shop shows the panel of the current tab, which is still the first one.
    shop->show();
    EXPECT_FALSE(grid->isVisible());

    // Shown, every item follows its own rules: each offer is still to be taken.
    shop->onTabClick(1);
    EXPECT_TRUE(grid->isVisible());
    EXPECT_FALSE(panelOf(shop, 0)->isVisible());
    for (size_t i = 0; i < 7; ++i)
        EXPECT_TRUE(grid->getItems()[i]->getBuyBtn()->isActive()) << "item " << i;
}

TEST_F(ShopPanel, ColumnsOrRowsBelowOneAreLoggedAndTakenAsOne)
{
    sShopShape shape;
    // The rows attribute is left out altogether, so a missing value is covered along with an
    // explicit 0. One column and one row put a single item on a page, hence three pages for three
    // items.
    shape.panels = panel("columns='0' next_item_offset='100 0'", offer(1) + offer(2) + offer(4));
    writeShop(shape);
    cShopView* shop = makeShop();
    cShopPanel* grid = panelOf(shop, 0);
    EXPECT_EQ(grid->getColumns(), 1u);
    EXPECT_EQ(grid->getRows(), 1u);
    EXPECT_EQ(grid->getItemColumns(), 3u);
    EXPECT_EQ(grid->getPages(), 3u);
    EXPECT_EQ(m_log.count("shop panel of tab 0: \"columns\" must be at least 1"), 1u);
    EXPECT_EQ(m_log.count("shop panel of tab 0: \"rows\" must be at least 1"), 1u);

    // The pad brings the last page into view, two page steps to the left.
    grid->getPad()->setPageNumber(2);
    EXPECT_FLOAT_EQ(grid->getScroller()->getPosition().x, -200);
    // Item 2 is laid out 200 to the right of the start, and the scroll of -200 brings it back
    // exactly to the start position.
    EXPECT_FLOAT_EQ(grid->getItems()[2]->getPosition().x, grid->getStartPos().x);
}

TEST_F(ShopPanel, APanelWithoutPrototypeAndATabWithoutPanelShowNothing)
{
    sShopShape shape;
    shape.tabs = "<Tabs><A Name='Coins'/><B Name='Extras'/><C Name='More'/></Tabs>";
    // Three tabs, one prototype and two panels: tab 1 has a panel but no prototype, and tab 2 has
    // no panel at all.
    shape.protos = 1;
    shape.panels = panel("columns='1' rows='1'", pack(100)) + panel("columns='1' rows='1'", offer(1));
    writeShop(shape);
    cShopView* shop = makeShop();
    ASSERT_EQ(shop->getPanels().size(), 2u);
    EXPECT_NE(shop->getPanels()[0], nullptr);
    // The failed panel keeps its place as a null entry, so that an index in the list still equals
    // the tab number. Code that walks the panels must allow for null.
    EXPECT_EQ(shop->getPanels()[1], nullptr);
    EXPECT_EQ(m_log.count("the panel of tab 1 has no item prototype"), 1u);
    EXPECT_EQ(m_log.count("tab 2 has no panel"), 1u);

    shop->show();
    // Tab 0 comes last to show that its panel returns after two tabs that had nothing to show.
    for (Int tab : {1, 2, 0})
    {
        shop->onTabClick(tab);
        EXPECT_EQ(shop->getCurrent(), tab);
        EXPECT_EQ(shop->getPanels()[0]->isVisible(), tab == 0) << "tab " << tab;
    }
    // The messages come from building the shop; the tab clicks in between must not repeat them.
    EXPECT_EQ(m_log.count("has no item prototype"), 1u) << "logged once";
    EXPECT_EQ(m_log.count("has no panel"), 1u) << "logged once";
}

TEST_F(ShopPanel, AnItemWithoutActionIsACoinPackAndTitleAttributesAreIgnored)
{
    sShopShape shape;
    // The first item has a Title attribute where a Title element is expected, and no action. The
    // missing action is what makes it a pack.
    shape.panels = panel("columns='2' rows='1'", "<I coins='40' Title='ignored'/>" + offer(4));
    writeShop(shape);
    cShopView* shop = makeShop();
    const sShopItemInfo& pack_info = itemOf(shop, 0, 0)->getInfo();
    EXPECT_EQ(pack_info.price, sShopItemInfo::NO_PRICE);
    EXPECT_EQ(pack_info.coins, 40);
    EXPECT_TRUE(pack_info.title.empty());
    const sShopItemInfo& offer_info = itemOf(shop, 0, 1)->getInfo();
    // Price 0 marks the action item, as opposed to NO_PRICE for the pack beside it.
    EXPECT_EQ(offer_info.price, 0);
    EXPECT_EQ(offer_info.action, 4);
    EXPECT_EQ(offer_info.title, UTFString("Offer 4"));
}
}
