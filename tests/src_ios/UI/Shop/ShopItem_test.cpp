/*
 * Builds a shop from layout strings and checks what its items show and do. The shape is written
 * before the shop is made, because a new shop reads its layout on construction; the items are then
 * read back through the panel. Two kinds of item run through the tests: coin packs, whose button
 * stays mute, and action items, whose caption follows the profile. Presses go straight to the
 * button handlers, and their effect is measured by the coin balance, the action flags and the
 * number of warnings.
 */
#include "Config/GameStatics.h"
#include "UI/Hud/cIconText.h"
#include "shopFixture.h"
#include "ui/views/core/cPicture.h"

using namespace ruk;

namespace
{
class ShopItem : public cShopFixture
{
protected:
    // A shown shop of one panel of the given items.
    cShopView* shopOf(const std::string& items)
    {
        // One tab, one prototype and one panel match each other; a panel whose tab has no
        // prototype would not be built and itemOf would have nothing to return.
        sShopShape shape;
        shape.tabs = "<Tabs><A Name='Coins'/></Tabs>";
        shape.protos = 1;
        shape.panels = panel("columns='4' rows='2'", items);
        writeShop(shape);
        cShopView* shop = makeShop();
        shop->show();
        return shop;
    }
    // Every refresh the shop runs on its items.
    static void refreshAll(cShopView* shop)
    {
        // The panel is activated last because activation can arm buttons; the items must still
        // apply their own rules after it.
        shop->update();
        panelOf(shop, 0)->update(1);
        panelOf(shop, 0)->setActive(true);
    }
    // A pack that sells nothing has both an empty caption and an inactive button; what names the
    // moment of the check in a failure.
    static void expectSilentPack(cShopItem* item, const char* what)
    {
        EXPECT_TRUE(caption(item).empty()) << what;
        EXPECT_FALSE(item->getBuyBtn()->isActive()) << what;
    }
};

TEST_F(ShopItem, CoinPacksShowTheirCoinsAndNeverSell)
{
    // The balance is neither zero nor a pack size, so any credit or debit shows at the end.
    cProfile::setInt(PROFILE_MCOINS, 120);
    // The third pack carries a price and a product id in its element; its record must still come
    // out with NO_PRICE, so these attributes have no effect on the price.
    cShopView* shop = shopOf(pack(100) + pack(250, "bonus='1'") + pack(600, "bonus='3' price='1.99' pid='x.600'") +
                             pack(1500, "bonus='2'"));
    struct sCase
    {
        int coins;
        // Tells the labels apart by the widths set in the fixture's layout: bonus 1 gives 21,
        // bonus 2 gives 22 and bonus 3 gives 23. Zero means the item must have no label.
        int label_width;
    };
    const sCase cases[] = {{100, 0}, {250, 21}, {600, 23}, {1500, 22}};
    for (size_t i = 0; i < 4; ++i)
    {
        cShopItem* item = itemOf(shop, 0, i);
        const std::string what = "pack " + std::to_string(cases[i].coins);
        EXPECT_EQ(item->getCoinsTxt()->m_text, toUTFString(cases[i].coins)) << what;
        EXPECT_EQ(item->getTitleTxt()->m_text, UTFString("Pack " + std::to_string(cases[i].coins))) << what;
        EXPECT_EQ(item->getInfo().price, sShopItemInfo::NO_PRICE) << what;
        if (cases[i].label_width)
        {
            // Asserted, not expected, since the next checks dereference the label.
            ASSERT_NE(item->getBonusLabel(), nullptr) << what;
            EXPECT_TRUE(item->getBonusLabel()->isVisible()) << what;
            EXPECT_EQ(int(item->getBonusLabel()->getSize().x), cases[i].label_width) << what;
        }
        else
            EXPECT_EQ(item->getBonusLabel(), nullptr) << what;
        expectSilentPack(item, what.c_str());
    }
    refreshAll(shop);
    for (size_t i = 0; i < 4; ++i)
    {
        expectSilentPack(itemOf(shop, 0, i), "after a refresh");
        // Calls the handler directly, so it runs although the button is inactive and would not
        // pass a press on.
        release(itemOf(shop, 0, i));
    }
    EXPECT_EQ(cProfile::getInt(PROFILE_MCOINS), 120);
    EXPECT_EQ(warningsShown(), 0u);
}

TEST_F(ShopItem, APriceGivenInTheRecordSellsNothingEither)
{
    cProfile::setInt(PROFILE_MCOINS, 120);
    cShopView* shop = shopOf(pack(100));
    cShopItem* item = itemOf(shop, 0, 0);
    // This is a copy of the record: changes to it reach the item only through setInfo, which is
    // why each change below is followed by that call.
    sShopItemInfo info = item->getInfo();
    info.price = 1.99f;
    info.bonus = sShopItemInfo::BONUS_FAVOR;
    item->setInfo(info);
    expectSilentPack(item, "priced");
    // Activating the item must not arm the button, even now that the record holds a real price.
    item->active(true);
    expectSilentPack(item, "armed");
    ASSERT_NE(item->getBonusLabel(), nullptr);
    EXPECT_EQ(int(item->getBonusLabel()->getSize().x), 22);
    // A release forced past the inactive button changes nothing.
    release(item);
    // The member is called as well as the static handler, so both ways into the purchase code are
    // covered.
    item->onBuyBtn();
    EXPECT_EQ(cProfile::getInt(PROFILE_MCOINS), 120);
    EXPECT_EQ(warningsShown(), 0u);

    // Another kind of label replaces the first one; none hides it.
    info.bonus = sShopItemInfo::BONUS_POPULAR;
    item->setInfo(info);
    // The width goes from 22 to 21, which shows that the favor label was exchanged and not kept
    // beside the new one.
    EXPECT_EQ(int(item->getBonusLabel()->getSize().x), 21);
    info.bonus = sShopItemInfo::BONUS_NONE;
    item->setInfo(info);
    // The label still exists here and is merely hidden, unlike an item built without a bonus,
    // whose getBonusLabel returns null.
    EXPECT_FALSE(item->getBonusLabel()->isVisible());
}

TEST_F(ShopItem, ActionItemsOfferWhatIsNotTakenAndWarnWithoutNetwork)
{
    // The key is the prefix followed by the action number, and the value 1 marks that action as
    // taken. It is set before the shop is made so that the first captions already reflect it.
    cProfile::setInt(PROFILE_SHOP_ACTION + std::string("3"), 1);
    cProfile::setInt(PROFILE_MCOINS, 120);
    // The actions are out of order on purpose of the checks: item 1 is action 3, item 3 is action
    // 6 and item 4 is action 4, so a mix-up of item index and action number would fail.
    cShopView* shop = shopOf(offer(1) + offer(3) + offer(2, "bonus='2'") + offer(6) + offer(4) + offer(5));
    cShopItem* first = itemOf(shop, 0, 0);
    cShopItem* taken = itemOf(shop, 0, 1);
    EXPECT_EQ(caption(first), UTFString("Get"));
    EXPECT_TRUE(first->getBuyBtn()->isActive());
    EXPECT_EQ(caption(taken), UTFString("Done"));
    EXPECT_FALSE(taken->getBuyBtn()->isActive());
    EXPECT_TRUE(taken->isDone());
    EXPECT_EQ(itemOf(shop, 0, 2)->getBonusLabel(), nullptr) << "an action item has no bonus label";
    EXPECT_EQ(first->getCoinsTxt()->m_text, UTFString("0"));

    struct sCase
    {
        size_t item;
        // The running total after this press, not the number it adds. The sequence 1, 2, 2, 3, 4
        // stands still at item 3, which is action 6.
        size_t warnings;
    };
    // Actions 1, 2, 4 and 5 answer with the network warning; 6 with nothing.
    const sCase cases[] = {{0, 1}, {2, 2}, {3, 2}, {4, 3}, {5, 4}};
    for (const sCase& c : cases)
    {
        cShopItem* item = itemOf(shop, 0, c.item);
        ASSERT_NE(item->getBuyBtn()->getOnUnclick(), nullptr);
        // Runs the callback stored in the button, which also proves that the item has connected
        // it; release would bypass that connection.
        item->getBuyBtn()->getOnUnclick()(item->getBuyBtn());
        EXPECT_EQ(warningsShown(), c.warnings) << "action " << item->getInfo().action;
    }
    ASSERT_NE(cNotificationManager::getSingletonPtr(), nullptr) << "the first warning makes the manager";
    EXPECT_EQ(cNotificationManager::getSingletonPtr()->getWarnings().back()->getText(), UTFString("No network"));
    release(taken);
    EXPECT_EQ(warningsShown(), 4u) << "a taken action does nothing";
    EXPECT_EQ(cProfile::getInt(PROFILE_MCOINS), 120);
    // Without a network no press may record its action as taken, so action 3 alone keeps the 1
    // that was set at the start.
    for (int action = 1; action <= 6; ++action)
        EXPECT_EQ(cProfile::getInt(PROFILE_SHOP_ACTION + std::to_string(action)), action == 3 ? 1 : 0);

    // The profile decides at each refresh.
    cProfile::setInt(PROFILE_SHOP_ACTION + std::string("3"), 0);
    // Changing the profile does not by itself touch the item; the caption and the button follow at
    // this refresh.
    refreshAll(shop);
    EXPECT_EQ(caption(taken), UTFString("Get"));
    EXPECT_TRUE(taken->getBuyBtn()->isActive());
}

TEST_F(ShopItem, EmptyTextsAndAMissingIconAreHidden)
{
    // The first item has neither a Title nor a Descr element, and no item in these layouts names
    // an icon.
    cShopView* shop = shopOf("<I coins='5'/>" + pack(10));
    cShopItem* bare = itemOf(shop, 0, 0);
    EXPECT_FALSE(bare->getTitleTxt()->isVisible());
    EXPECT_FALSE(bare->getDescrTxt()->isVisible());
    EXPECT_FALSE(bare->getProductIcon()->isVisible());
    EXPECT_TRUE(bare->getCoinsTxt()->isVisible());
    cShopItem* full = itemOf(shop, 0, 1);
    EXPECT_TRUE(full->getTitleTxt()->isVisible());
    EXPECT_TRUE(full->getDescrTxt()->isVisible());
}

TEST_F(ShopItem, UnknownBonusOrActionIsLoggedWithTheTitleAndGetsNoLabelOrReaction)
{
    // The values lie just outside what is known: labels exist for 1 to 3 and actions for 1 to 6,
    // so 4 and 7 are one too high, while -1 covers the negative side.
    cShopView* shop = shopOf(pack(100, "bonus='4'") + offer(7) + offer(-1));
    cShopItem* pack_item = itemOf(shop, 0, 0);
    EXPECT_EQ(pack_item->getBonusLabel(), nullptr);
    EXPECT_EQ(m_log.count("shop item \"Pack 100\": there is no bonus label 4"), 1u);
    for (size_t i : {1, 2})
    {
        cShopItem* item = itemOf(shop, 0, i);
        EXPECT_FALSE(item->getBuyBtn()->isActive());
        EXPECT_TRUE(caption(item).empty());
        // The handler is forced to run; an unknown action must fall through without a warning.
        release(item);
    }
    EXPECT_EQ(m_log.count("shop item \"Offer 7\": there is no action 7"), 1u);
    EXPECT_EQ(m_log.count("shop item \"Offer -1\": there is no action -1"), 1u);
    EXPECT_EQ(warningsShown(), 0u);
}

TEST_F(ShopItem, ACloneStartsWithTheDefaultRecord)
{
    cShopView* shop = shopOf(pack(100, "bonus='1'"));
    cShopItem* item = itemOf(shop, 0, 0);
    // The copy takes over the views of the item but not its record, so a clone has to be given its
    // own record through setInfo.
    cShopItem* clone = new cShopItem(*item);
    EXPECT_EQ(clone->getInfo().coins, 0);
    EXPECT_TRUE(clone->getInfo().title.empty());
    // The default price is 0, the value of an action item, and not the NO_PRICE of a coin pack.
    EXPECT_EQ(clone->getInfo().price, 0);
    EXPECT_EQ(clone->getBonusLabel(), nullptr);
    EXPECT_FALSE(clone->isDone());
    // The clone needs a button of its own; one still attached to the source item would report
    // presses for the wrong item.
    EXPECT_EQ(clone->getBuyBtn()->getParent(), clone);
    // The clone was never put in a panel's item list, so the test disposes of it.
    cScavenger::discard(clone);
}
}
