/*
 * Opens the real shop in a running engine and checks what a player would see, by comparing boxes
 * in screen units. One test keeps each line of the lock screen's warning inside its picture and
 * off the coins, which it finds by colour in the image itself. The other walks through the tabs
 * and checks that cards stay on the plate and that active buttons produce a warning drawn above
 * the shop. Frames are run after each change so that layout settles before positions are read.
 */
#include "src_ios/cShippedLevelFixture.h"
#include "Notifications/cNotificationManager.h"
#include "UI/Buttons/cUIButton.h"
#include "UI/Shop/ShopItem.h"
#include "UI/Shop/ShopPanel.h"
#include "UI/Shop/ShopView.h"
#include "core/iXml.h"
#include "support/shippedData.h"
#include "support/xmlText.h"
#include "ui/utils/uiScavenger.h"
#include "ui/views/widgets/cMultilineText.h"
#include "ui/views/widgets/cTextLine.h"
#include "utils/fromString.h"
#include <OgreImage.h>
#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

// The shipped shop, opened over a stand-in for the unlock dialog on the 1024 x 768 screen
// of its layout: what a player sees of it stays on its plate, and no button looks as if it
// could act when it cannot.
namespace
{
using namespace ruk;

// Y grows downwards, so top is the smaller value. Touching edges count as inside, and a box holds
// itself.
struct sShopBox
{
    Float left, top, right, bottom;
    Bool holds(const sShopBox& b) const
    {
        return b.left >= left && b.right <= right && b.top >= top && b.bottom <= bottom;
    }
};

std::string describeBox(const sShopBox& b)
{
    std::ostringstream text;
    text << "(" << b.left << ", " << b.top << ") to (" << b.right << ", " << b.bottom << ")";
    return text.str();
}

// Controls are positioned by their centre: centre (512, 384) with size (100, 40) gives (462, 364)
// to (562, 404).
sShopBox shopBox(const Vector2& centre, const Vector2& size)
{
    return {centre.x - size.x / 2, centre.y - size.y / 2, centre.x + size.x / 2, centre.y + size.y / 2};
}

sShopBox shopBoxOf(cControl* control) { return shopBox(control->getScreenPosition(), control->getSize()); }

class ShippedShop : public cShippedLevelFixture
{
protected:
    ~ShippedShop() override
    {
        // The shop was opened from the dialog, so it is discarded first. The dialog is null if the
        // test never opened the shop.
        if (cShopView* shop = cShopView::getSingletonPtr())
            cScavenger::discard(shop);
        if (m_dialog)
            cScavenger::discard(m_dialog);
        m_engine.app().frames(2);
        delete cNotificationManager::getSingletonPtr();
    }

    cShopView* open()
    {
        cShopView* shop = new cShopView(nullptr);
        m_dialog = new cControl(nullptr);
        m_dialog->setDeep(6000);
        m_dialog->disable();
        EXPECT_TRUE(shop->openFromUnlockDlg(m_dialog));
        // The shop needs some frames to finish opening before its positions can be compared.
        m_engine.app().frames(30);
        return shop;
    }

    // The shop's back plate as its layout places it.
    static sShopBox plate()
    {
        // The plate is read from the layout file and not from the live view, so the expected box
        // does not depend on the code under test. It is the first child of the background. If it
        // is missing, the box shrinks to a point at the origin that no card fits.
        const auto layout = xmlDocument(shippedData(cShopView::LAYOUT), cShopView::LAYOUT);
        iXml* background = nullptr;
        iXml* plate = nullptr;
        EXPECT_TRUE(layout->getChild("Background", background) && background->getChild(UInt(0), plate));
        Vector2 position(0, 0), size(0, 0);
        if (plate)
        {
            fromString(position, plate->getAttribute("Position"));
            fromString(size, plate->getAttribute("Size"));
        }
        return shopBox(position, size);
    }

    cControl* m_dialog = nullptr;
};

// The boxes, in screen units, of the coin piles the lock screen's picture shows at its two
// ends: the pixels of a coin's face, the half of the picture each lies in.
std::vector<sShopBox> coinPiles(cControl* lock)
{
    Ogre::Image picture;
    picture.load("textures/shop/lock_plate.png", RESOURCE_GROUP_GAME_DATA);
    const int width = int(picture.getWidth()), height = int(picture.getHeight());
    const sShopBox screen = shopBoxOf(lock);
    // Converts picture pixels to screen units: a picture 400 pixels wide on a control 800 units
    // wide gives a factor of 2.
    const Float sx = (screen.right - screen.left) / width, sy = (screen.bottom - screen.top) / height;
    // Both boxes start inside out, so the first matching pixel sets all four sides. A half without
    // any match keeps left greater than right, which the caller checks for.
    std::vector<sShopBox> piles(2, sShopBox{1e9f, 1e9f, -1e9f, -1e9f});
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            // Channels run from 0 to 1 and are scaled to 255 for the comparison. Each may differ
            // by 8, so red, with 0xf2 being 242, passes from 234 to 250.
            const Ogre::ColourValue c = picture.getColourAt(x, y, 0);
            // Honey, the coins' face (the rim around the plate is a paler, half-seen honey).
            if (std::abs(c.r * 255 - 0xf2) > 8 || std::abs(c.g * 255 - 0xb6) > 8 || std::abs(c.b * 255 - 0x32) > 8)
                continue;
            // In a picture 400 pixels wide, column 199 still belongs to the left pile and column
            // 200 to the right one.
            sShopBox& pile = piles[x < width / 2 ? 0 : 1];
            // A pixel covers the span from x to x + 1, so the right and bottom sides use the next
            // pixel's edge. Otherwise the pile would come out one pixel too small.
            pile = {std::min(pile.left, screen.left + x * sx), std::min(pile.top, screen.top + y * sy),
                    std::max(pile.right, screen.left + (x + 1) * sx), std::max(pile.bottom, screen.top + (y + 1) * sy)};
        }
    return piles;
}

TEST_F(ShippedShop, TheWarningWrapsInsideItsLockScreenClearOfItsCoinPiles)
{
    cShopView* shop = open();
    ASSERT_TRUE(shop->getLockScreen()->isVisible());
    cMultilineText* warning = shop->getWarningLabel();
    ASSERT_NE(warning, nullptr);
    // Without lines the loop below would check nothing and pass.
    ASSERT_FALSE(warning->getLines().empty());
    const sShopBox lock = shopBoxOf(shop->getLockScreen());
    // The text has to keep 8 units away from each edge of the lock screen.
    const sShopBox inside{lock.left + 8, lock.top + 8, lock.right - 8, lock.bottom - 8};
    const std::vector<sShopBox> piles = coinPiles(shop->getLockScreen());
    for (const sShopBox& pile : piles)
        ASSERT_LT(pile.left, pile.right) << "the picture shows a coin pile at either end";
    for (cTextLine* line : warning->getLines())
    {
        // Lines are measured one by one, because a box around the whole text would also cover the
        // empty space beside its short lines.
        const sShopBox box = shopBox(line->getScreenPosition(), Vector2(line->getWidth(), line->getHeight()));
        EXPECT_TRUE(inside.holds(box)) << "the line \"" << line->m_text.asUTF8() << "\" " << describeBox(box)
                                       << " leaves its lock screen " << describeBox(inside);
        for (const sShopBox& pile : piles)
            EXPECT_TRUE(box.right <= pile.left || box.left >= pile.right || box.bottom <= pile.top ||
                        box.top >= pile.bottom)
                << "the line \"" << line->m_text.asUTF8() << "\" " << describeBox(box) << " runs onto the coins "
                << describeBox(pile);
    }
}

TEST_F(ShippedShop, EveryCardStaysOnThePlateAndEveryButtonShownCanAct)
{
    cShopView* shop = open();
    const sShopBox back = plate();
    const size_t tabs = shop->getPanels().size();
    ASSERT_GE(tabs, 2u);
    size_t acting = 0;
    for (size_t tab = 0; tab < tabs; ++tab)
    {
        shop->onTabClick(Int(tab));
        m_engine.app().frames(3);
        cShopPanel* panel = shop->getPanels()[tab];
        ASSERT_NE(panel, nullptr);
        ASSERT_FALSE(panel->getItems().empty());
        for (cShopItem* item : panel->getItems())
        {
            const std::string what = "tab " + std::to_string(tab) + " \"" + item->getInfo().title.asUTF8() + "\"";
            ASSERT_TRUE(item->isVisible()) << what;
            EXPECT_TRUE(back.holds(shopBoxOf(item)))
                << what << ": the card " << describeBox(shopBoxOf(item)) << " leaves the plate " << describeBox(back);
            cUIButton* button = item->getBuyBtn();
            // A card without its button says why: a coin pack is not sold here.
            cTextLine* no_sale = item->getNoSaleTxt();
            // Exactly one of the two must be visible, so a card with neither fails just like a
            // card with both.
            EXPECT_NE(button->isVisible(), no_sale->isVisible()) << what << ": a button or the note, not both";
            if (no_sale->isVisible())
            {
                EXPECT_FALSE(no_sale->m_text.empty()) << what;
                EXPECT_TRUE(shopBoxOf(item).holds(
                    shopBox(no_sale->getScreenPosition(), Vector2(no_sale->getWidth(), no_sale->getHeight()))))
                    << what << ": the note leaves its card";
            }
            if (!button->isVisible())
                continue;
            EXPECT_FALSE(button->getCaption()->m_text.empty()) << what << ": a blank button";
            if (!button->isActive())
                continue;
            // An active button answers its release with a warning drawn over the card.
            ++acting;
            // The manager may not exist before the first warning, in which case the count starts
            // at 0. Earlier cards may have left warnings, so the test compares with the count
            // before the click, not with 1.
            const cNotificationManager* before = cNotificationManager::getSingletonPtr();
            const size_t shown = before ? before->getWarnings().size() : 0;
            cShopItem::onBuyBtn_s(button);
            const cNotificationManager* notes = cNotificationManager::getSingletonPtr();
            ASSERT_NE(notes, nullptr) << what;
            ASSERT_EQ(notes->getWarnings().size(), shown + 1) << what << ": the button does nothing";
            const cMultilineText* note = notes->getWarnings().back();
            // The new warning gets two frames to build its lines before they are read.
            m_engine.app().frames(2);
            ASSERT_FALSE(note->getLines().empty()) << what;
            // A larger depth is drawn in front, so each line must lie above the highest of the
            // card, its button and the lock screen.
            const Float highest = std::max({item->getDeep(), button->getDeep(), shop->getLockScreen()->getDeep()});
            for (cTextLine* line : note->getLines())
                EXPECT_GT(line->getDeep(), highest) << what << ": the warning is drawn under the shop";
        }
    }
    // Inactive buttons are skipped above, so without this check a shop in which no button acts
    // would pass.
    EXPECT_GT(acting, 0u) << "the extras act";
}
}
