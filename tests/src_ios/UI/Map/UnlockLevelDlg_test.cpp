/*
 * Checks the dialog of a locked level through the running map: level 2 is locked, the player's
 * repute is set, the locked button is clicked, and the results are read from the profile, the
 * views and the active view. Tests start with choose(), which fills m_map and returns the dialog
 * the other steps need. The dialog and the shop fade, so frames run between an action and the
 * checks of what is shown. A started level is seen through the loading screen that runToLevel()
 * takes down.
 */
#include "UI/Map/ScrollPad.h"
#include "UI/Map/UnlockLevelDlg.h"
#include "UI/Hud/cIconText.h"
#include "UI/Buttons/cUIButton.h"
#include "../Shop/shopFixture.h"
#include "ui/views/core/cPicture.h"
#include "ui/views/widgets/cTextLine.h"
#include <filesystem>

using namespace ruk;

namespace
{
// Level 2 locked at 50 stars or 100 coins, open in the profile; the player's repute
// comes from the first district. The shop has its test layout.
class UnlockDialog : public cShopFixture
{
protected:
    UnlockDialog()
    {
        writeLocks("<Lock lvl='2' stars='50' coins='100' title='Closed' descr='Earn stars'/>");
        setLevel(2, 1);
    }
    // The map with that repute, the locked level chosen and the dialog faded in.
    cUnlockLevelDlg* choose(Int repute)
    {
        cProfile::setInt(PROFILE_DISTRICT_REPUTE + std::string("0"), repute);
        m_map = show();
        cLevelButton* locked = button(m_map, 2);
        EXPECT_EQ(look(locked), cMapView::LOOK_LOCKED);
        locked->getOnUnclick()(locked);
        // Four frames of 0.05 s make 0.2 s, longer than the dialog's ShowTime of 0.1 s.
        frames(4);
        cUnlockLevelDlg* dialog = m_map->getUnlockDlg();
        // An EXPECT, because a gtest ASSERT cannot be used in a function that returns a value; on
        // failure the caller still gets the null pointer.
        EXPECT_NE(dialog, nullptr);
        return dialog;
    }
    // Calls the button's handler directly, with no pointer event, so it works on a hidden button
    // too. A failed ASSERT here leaves only this helper; the calling test goes on.
    static void press(cUnlockLevelDlg* dialog, const char* tag)
    {
        cUIButton* b = dialog->getButton(tag);
        ASSERT_NE(b, nullptr);
        ASSERT_NE(b->getOnClick(), nullptr) << tag;
        b->getOnClick()(b);
    }
    Int coins() { return cProfile::getInt(PROFILE_MCOINS); }
    bool unlocked() { return cProfile::getInt(PROFILE_UNLOCKED_LVL + std::string("2")) == 1; }

    cMapView* m_map = nullptr;
};

TEST_F(UnlockDialog, TooFewStarsOffersTheLevelForCoins)
{
    // 40 stars are 10 short of the lock's 50, so the dialog has to offer the coins.
    cUnlockLevelDlg* dialog = choose(40);
    EXPECT_EQ(cProfile::getInt(PROFILE_CURRENT_LEVEL), 0) << "a locked level does not start";
    cUIButton* buy = dialog->getButton("BuyButton");
    cUIButton* unlock = dialog->getButton("UnlockButton");
    EXPECT_TRUE(buy->isVisible());
    EXPECT_EQ(buy->getCaption()->m_text, UTFString("Buy for 100"));
    EXPECT_FALSE(unlock->isVisible());
    EXPECT_FALSE(unlock->isActive());
    // The number is what the lock asks for, not the 40 the player has.
    EXPECT_EQ(dialog->getStarsTxt()->m_text, UTFString("50"));
    EXPECT_TRUE(dialog->getStarsTxt()->isVisible());
    // The icon has two frames: 1 while stars are missing, 0 when they suffice, as the free unlock
    // test checks.
    EXPECT_EQ(dialog->getPicture("Icon")->getCurrentFrame(), 1u);
    EXPECT_EQ(dialog->getText("LvlText")->m_text, UTFString("Level 2"));
    EXPECT_EQ(dialog->getText("Title")->m_text, UTFString("Closed"));
    // The map under the dialog is disabled and its scroll pad hidden; the close test checks that
    // both are undone.
    EXPECT_FALSE(m_map->isEnabled());
    EXPECT_FALSE(m_map->getScrollPad()->isVisible());
    EXPECT_EQ(m_delegate.m_activeView, dialog);
}

// The dialog says which way it offers and what that takes, beside the coins the player has:
// the free way sets the player's stars against the lock's, not the lock's alone.
struct sCostCase
{
    Int repute;
    Int coins;
    // Tags of the two cost lines in the dialog's layout. A case expects exactly one of them to be
    // visible, and that one carries the cost text.
    const char* shown;
    const char* hidden;
    // The whole text of the line: the layout's String, then the numbers. With 64 stars, "Free,
    // your stars:" becomes "Free, your stars: 64 of 50", the "of" being the layout's stars_of.
    const char* cost;
};

class UnlockDialogCost : public UnlockDialog, public ::testing::WithParamInterface<sCostCase>
{
};

TEST_P(UnlockDialogCost, SaysWhatTheOfferedWayTakesAndShowsThePlayersCoins)
{
    const sCostCase& c = GetParam();
    // Set before the dialog opens, because the purse text is checked without another update.
    cProfile::setInt(PROFILE_MCOINS, c.coins);
    cUnlockLevelDlg* dialog = choose(c.repute);
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->getText(c.shown), nullptr);
    EXPECT_TRUE(dialog->getText(c.shown)->isVisible());
    EXPECT_EQ(dialog->getText(c.shown)->m_text, UTFString(c.cost));
    EXPECT_FALSE(dialog->getText(c.hidden)->isVisible());
    ASSERT_NE(dialog->getText("PurseText"), nullptr);
    EXPECT_TRUE(dialog->getText("PurseText")->isVisible());
    EXPECT_EQ(dialog->getText("PurseText")->m_text, UTFString("Your coins: " + std::to_string(c.coins)));
}

// The stars alone decide the way: 1500 coins with no stars still give the coins line, and 35
// coins, too few to pay, do as well. 50 is the exact limit, and 64 shows that the player's count
// is not cut down to the lock's.
INSTANTIATE_TEST_SUITE_P(Ways, UnlockDialogCost,
                         ::testing::Values(sCostCase{40, 35, "CoinsCost", "StarsCost", "Spends coins: 100"},
                                           sCostCase{50, 0, "StarsCost", "CoinsCost", "Free, your stars: 50 of 50"},
                                           sCostCase{64, 0, "StarsCost", "CoinsCost", "Free, your stars: 64 of 50"},
                                           sCostCase{0, 1500, "CoinsCost", "StarsCost", "Spends coins: 100"}));

TEST_F(UnlockDialog, EnoughStarsUnlockForFreeAndStartTheLevel)
{
    // Exactly the lock's number: reaching 50 is enough, it need not be passed.
    cUnlockLevelDlg* dialog = choose(50);
    cUIButton* unlock = dialog->getButton("UnlockButton");
    EXPECT_TRUE(unlock->isVisible());
    EXPECT_TRUE(unlock->isActive());
    EXPECT_FALSE(dialog->getButton("BuyButton")->isVisible());
    EXPECT_EQ(dialog->getPicture("Icon")->getCurrentFrame(), 0u);
    EXPECT_FALSE(dialog->getStarsTxt()->isVisible());
    press(dialog, "UnlockButton");
    EXPECT_TRUE(unlocked());
    EXPECT_EQ(unlock->getOnClick(), nullptr) << "a second press does nothing";
    // Runs up to 60 frames, three seconds, until the loading screen appears, and returns the level
    // it was made for.
    const sLevelInfo info = runToLevel();
    EXPECT_EQ(info.level, 2);
    EXPECT_EQ(info.total_repute, 50);
    EXPECT_EQ(coins(), 0);
}

TEST_F(UnlockDialog, CoinsBuyTheLevelOnlyWhenTheyReachThePrice)
{
    // One coin below the price of 100, so the press must neither spend nor unlock.
    cProfile::setInt(PROFILE_MCOINS, 99);
    cUnlockLevelDlg* dialog = choose(0);
    press(dialog, "BuyButton");
    EXPECT_EQ(coins(), 99) << "nothing spent";
    EXPECT_FALSE(unlocked());
    cShopView* shop = cShopView::getSingletonPtr();
    ASSERT_NE(shop, nullptr) << "too few coins open the shop";
    frames(4);
    EXPECT_TRUE(shop->isVisible());
    // The dialog stays in sight under the shop but takes no input until the shop is closed.
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->isEnabled());
    EXPECT_EQ(m_delegate.m_activeView, shop);
    // Escape closes only the shop on top; the dialog below becomes the active view again.
    escape();
    frames(4);
    EXPECT_FALSE(shop->isVisible());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->isEnabled());
    EXPECT_EQ(m_delegate.m_activeView, dialog);
    EXPECT_EQ(dialog->getButton("BuyButton")->getCaption()->m_text, UTFString("Buy for 100")) << "as it was";
    EXPECT_EQ(coins(), 99);

    // The same dialog is still open, so the coins are compared when the button is pressed, not
    // when the dialog opened. 100 meets the price exactly and leaves 0. The press also shows that
    // the failed try kept the handler.
    cProfile::setInt(PROFILE_MCOINS, 100);
    press(dialog, "BuyButton");
    EXPECT_EQ(coins(), 0);
    EXPECT_TRUE(unlocked());
    EXPECT_EQ(runToLevel().level, 2);
}

TEST_F(UnlockDialog, CloseGivesTheMapBackUnchanged)
{
    // More than the price, so the level stays locked only because the player closed the dialog,
    // not for want of coins.
    cProfile::setInt(PROFILE_MCOINS, 500);
    cUnlockLevelDlg* dialog = choose(10);
    press(dialog, "CloseBtn");
    frames(4);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(m_map->isEnabled());
    EXPECT_TRUE(m_map->getScrollPad()->isVisible());
    EXPECT_TRUE(m_map->getDistricts()[0]->getOpened());
    EXPECT_EQ(m_delegate.m_activeView, m_map);
    EXPECT_EQ(coins(), 500);
    EXPECT_FALSE(unlocked());
    // Two more seconds, so that a level start still pending would show up; level -1 means that no
    // loading screen was made.
    frames(40);
    EXPECT_EQ(takeLoadingScreen().level, -1);

    // The button is clicked by hand here, because choose() would show the map again and the test
    // is about the same map and dialog.
    cLevelButton* locked = button(m_map, 2);
    locked->getOnUnclick()(locked);
    frames(4);
    EXPECT_EQ(m_map->getUnlockDlg(), dialog) << "the dialog is reused";
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(UnlockDialog, TheCoinsButtonOpensTheOneShopOverTheDialog)
{
    cUnlockLevelDlg* dialog = choose(0);
    press(dialog, "BuyCoinsBtn");
    cShopView* shop = cShopView::getSingletonPtr();
    ASSERT_NE(shop, nullptr);
    frames(4);
    EXPECT_EQ(m_delegate.m_activeView, shop);
    // The shop's own button closes it here; the purchase test closes it with Escape. Both must
    // hand control back to the dialog.
    cUIButton* close = shop->getCloseBtn();
    close->getOnClick()(close);
    frames(4);
    EXPECT_EQ(m_delegate.m_activeView, dialog);
    EXPECT_TRUE(dialog->isEnabled());

    press(dialog, "BuyCoinsBtn");
    EXPECT_EQ(cShopView::getSingletonPtr(), shop) << "the shop is reused";
    EXPECT_TRUE(shop->isVisible());
}

TEST_F(UnlockDialog, AShopThatCannotOpenLeavesTheDialogUsable)
{
    sShopShape noTabs;
    noTabs.tabs = "";
    struct
    {
        const char* name;
        bool missing;
        const char* error;
    } cases[] = {
        {"a layout without tabs", false, "Error: UI/Shop.xml has no tabs; the shop does not open"},
        {"no layout", true, "Error: cUnlockLevelDlg: the shop cannot be made: "},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A shop left from before would simply be shown again, and its layout would not be read.
        // Deleting it makes the press build a new one.
        if (cShopView* shop = cShopView::getSingletonPtr())
            delete shop;
        if (c.missing)
        {
            std::filesystem::remove(m_data.folder() + "/" + cShopView::LAYOUT);
            // The folder is read again without the file.
            write("UI/Other.xml", "<Other/>");
            // Removing the file is not enough: a document that the manager already holds would
            // still be found by name, so it is dropped as well.
            cXmlManager& documents = *cXmlManager::getSingletonPtr();
            if (documents.resourceExists(cShopView::LAYOUT, RESOURCE_GROUP_GAME_DATA))
                documents.remove(cShopView::LAYOUT, RESOURCE_GROUP_GAME_DATA);
        }
        else
            writeShop(noTabs);
        cUnlockLevelDlg* dialog = choose(0);
        // Cleared after the dialog is up, so that the count of one error covers the press alone.
        m_log.clear();
        try
        {
            press(dialog, "BuyCoinsBtn");
        }
        catch (const String& trace)
        {
            // An exception that escapes the handler is recorded as a failure, and the checks below
            // still run for this case.
            ADD_FAILURE() << trace;
        }
        EXPECT_TRUE(m_log.contains(c.error));
        EXPECT_EQ(m_log.count("Error: "), 1u);
        EXPECT_TRUE(dialog->isEnabled());
        EXPECT_EQ(m_delegate.m_activeView, dialog);
        press(dialog, "CloseBtn");
        frames(4);
        EXPECT_TRUE(m_map->isEnabled()) << "the map comes back";
        EXPECT_EQ(m_delegate.m_activeView, m_map);
        // The map is freed before the next case, whose choose() then starts from a new map and
        // dialog.
        cScavenger::discard(m_map);
        cScavenger::freeAll();
    }
}
}
