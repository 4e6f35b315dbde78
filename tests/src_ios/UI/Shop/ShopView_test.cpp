/*
 * Drives the whole shop screen: opening over a dialog, the lock screen, tab presses, closing and
 * the crediting of coins. Opening and closing take several frames, so a test must run frames
 * before it checks the settled state. Input goes through the same mouse and key bindings as in
 * play, and the tests also look at the bindings themselves, since one left behind would keep
 * reacting after the screen is hidden. The coin tests read the saved profile file as well as the
 * value in memory.
 */
#include "Config/GameStatics.h"
#include "UI/Map/ScrollPad.h"
#include "shopFixture.h"
#include "support/cTempDir.h"

using namespace ruk;

namespace
{
class ShopView : public cShopFixture
{
protected:
    // Finds the button by the tab number kept in its user data and calls its click handler.
    // Buttons that are hidden or have no handler are passed over.
    static void pressTab(cShopView* shop, Int tab)
    {
        // The inactive-look buttons of the other tabs are the ones a player can see.
        for (cView* child : shop->getChildren())
            if (cUIButton* button = dynamic_cast<cUIButton*>(child))
                if (button->isVisible() && Int(button->m_userData) == tab && button->getOnClick())
                {
                    // The handler can change which buttons are shown, so the loop is left straight
                    // after the call.
                    button->getOnClick()(button);
                    return;
                }
        ADD_FAILURE() << "no visible button of tab " << tab;
    }
    // Reads the file from disk, so the tests see what was really saved and not the value in
    // memory.
    std::string savedProfile() const
    {
        return readFile(cProfile::getProfilesDir() + m_profile->getProfileID() + ".xml");
    }
    // The quote after the number closes the match: 620 does not match a saved 6200.
    static std::string coinsProperty(int coins)
    {
        return "Name=\"" + PROFILE_MCOINS + "\" Val=\"" + std::to_string(coins) + "\"";
    }
};

TEST_F(ShopView, OpeningSelectsTheFirstTabAndShowsTheLockScreenUntilALeftClick)
{
    cShopView* shop = makeShop();
    // Leaves tab 1 selected, so the later check for tab 0 proves that opening resets the
    // selection.
    shop->onTabClick(1);
    EXPECT_FALSE(shop->getLockScreen()->isVisible()) << "a hidden shop shows no lock screen";
    // Reuses the shop made above, because the helper makes a new one only if none exists.
    shop = openShop();
    EXPECT_TRUE(shop->isVisible());
    EXPECT_EQ(shop->getCurrent(), 0);
    EXPECT_TRUE(panelOf(shop, 0)->isVisible());
    EXPECT_FALSE(panelOf(shop, 1)->isVisible());
    EXPECT_EQ(m_delegate.m_activeView, shop);
    EXPECT_TRUE(shop->getLockScreen()->isVisible());
    ASSERT_NE(shop->getWarningLabel(), nullptr);
    EXPECT_EQ(shop->getWarningLabel()->getText(), UTFString("Coins come from results"));
    EXPECT_EQ(shop->getWarningLabel()->getParent(), shop->getLockScreen());
    const cMultilineText* label = shop->getWarningLabel();
    EXPECT_EQ(label->getTextMultiplier(), cNotificationManager::getSingletonPtr()->m_warningPrototype->getTextMultiplier())
        << "it has the look of the notifications' warnings";
    // It wraps inside the lock screen, clear of its rim, and stands at its centre.
    EXPECT_TRUE(label->isWrapText());
    EXPECT_LT(label->getSize().x, shop->getLockScreen()->getSize().x);
    EXPECT_LT(label->getSize().y, shop->getLockScreen()->getSize().y);
    EXPECT_EQ(label->getPosition(), shop->getLockScreen()->getPosition());

    // Despite its name the helper sends whichever button it is given; here a right press and
    // release.
    leftClick(OIS::MB_Right);
    EXPECT_TRUE(shop->getLockScreen()->isVisible()) << "a right click leaves it";
    leftClick();
    EXPECT_FALSE(shop->getLockScreen()->isVisible());
    // Hiding the lock screen also has to release its mouse binding, or later clicks would still
    // arrive there.
    EXPECT_FALSE(m_input.isBindedMousePress(shop, cShopView::onLockScreenPress_s));

    pressTab(shop, 1);
    EXPECT_EQ(shop->getCurrent(), 1);
    EXPECT_TRUE(panelOf(shop, 1)->isVisible());
    EXPECT_FALSE(panelOf(shop, 0)->isVisible());
    EXPECT_TRUE(shop->getLockScreen()->isVisible()) << "a tab press brings it back";
    EXPECT_TRUE(m_input.isBindedMousePress(shop, cShopView::onLockScreenPress_s));
}

TEST_F(ShopView, EscapeClosesOnlyAfterTheFadeInAndHandsTheFrontBack)
{
    cShopView* shop = makeShop();
    // The opening steps are written out because openShop runs the frames of the fade-in, and
    // Escape has to come before them.
    m_dialog = new cControl(nullptr);
    m_dialog->setDeep(40);
    m_dialog->disable();
    shop->openFromUnlockDlg(m_dialog);
    escape();
    frames(4);
    EXPECT_TRUE(shop->isVisible()) << "Escape during the fade-in is ignored";
    // The close button is still armed, so the early Escape did not start a closing that would
    // finish later.
    EXPECT_NE(shop->getCloseBtn()->getOnClick(), nullptr);
    cScrollPad* pad = panelOf(shop, 0)->getPad();
    EXPECT_TRUE(m_input.isBindedMousePress(pad, cScrollPad::mouseDown_s));

    escape();
    // With the handler gone, a second press during the fade-out cannot start another closing.
    EXPECT_EQ(shop->getCloseBtn()->getOnClick(), nullptr) << "closing disarms the close button at once";
    frames(4);
    EXPECT_FALSE(shop->isVisible());
    EXPECT_FALSE(shop->getLockScreen()->isVisible());
    EXPECT_FALSE(m_input.isBindedMousePress(shop, cShopView::onLockScreenPress_s));
    EXPECT_FALSE(m_input.isBindedMousePress(pad, cScrollPad::mouseDown_s)) << "the panel is inactive";
    EXPECT_EQ(m_delegate.m_activeView, m_dialog);
    // The dialog was disabled before the shop opened, so closing is what enabled it.
    EXPECT_TRUE(m_dialog->isEnabled());
    EXPECT_TRUE(m_fade->isVisible());
    // The dialog is at depth 40, so the layer must end up strictly between 39 and 40. That leaves
    // no room for another view at a whole depth between them.
    EXPECT_LT(m_fade->getDeep(), m_dialog->getDeep());
    EXPECT_GT(m_fade->getDeep(), m_dialog->getDeep() - 1) << "the darkening layer lies just under the dialog";
}

TEST_F(ShopView, TheCloseButtonClosesAndASecondOpeningReusesTheScreen)
{
    cShopView* shop = openShop();
    // Dismisses the lock screen first; the tab press then leaves the shop on tab 1, so the second
    // opening has something to reset.
    leftClick();
    pressTab(shop, 1);
    cUIButton* close = shop->getCloseBtn();
    close->getOnClick()(close);
    frames(4);
    EXPECT_FALSE(shop->isVisible());
    // openShop stores a new dialog in m_dialog, and the fixture discards only the one found there
    // at the end, so the first has to go now.
    cScavenger::discard(m_dialog);

    EXPECT_EQ(openShop(), shop);
    EXPECT_EQ(shop->getCurrent(), 0);
    EXPECT_TRUE(shop->isVisible());
    EXPECT_TRUE(shop->getLockScreen()->isVisible());
}

TEST_F(ShopView, WithoutADialogOrALevelTheShopDoesNotOpen)
{
    cShopView* shop = makeShop();
    // No dialog was handed over and no level runs, so closing would have nowhere to go back to.
    // The shop refuses to open and logs the reason.
    shop->open();
    frames(2);
    EXPECT_FALSE(shop->isVisible());
    EXPECT_EQ(m_log.count("no dialog and no running level to return to"), 1u);
}

TEST_F(ShopView, FakeCoinsAreCreditedAndSavedButNeverBelowZero)
{
    cProfile::setInt(PROFILE_MCOINS, 120);
    // Puts the starting balance on disk, so that a changed file can be told from one never
    // written.
    m_profile->save();
    cShopView* shop = makeShop();
    shop->onFakeBuyCoins(500);
    EXPECT_EQ(cProfile::getInt(PROFILE_MCOINS), 620);
    EXPECT_NE(savedProfile().find(coinsProperty(620)), std::string::npos);

    cProfile::setInt(PROFILE_MCOINS, 120);
    // Without this save the file would still hold the 620 from the first half and the last check
    // would fail.
    m_profile->save();
    // 120 - 200 would be -80. The whole change is refused; the balance is not cut to 0.
    shop->onFakeBuyCoins(-200);
    EXPECT_EQ(cProfile::getInt(PROFILE_MCOINS), 120);
    EXPECT_NE(savedProfile().find(coinsProperty(120)), std::string::npos);
    EXPECT_EQ(m_log.count("-200 coins on a balance of 120 would leave it below 0"), 1u);
}
}
