#include "src_ios/cShippedLevelFixture.h"
#include "NotificationManager/cNotificationManager.h"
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
#include <algorithm>
#include <sstream>
#include <string>

// The shipped shop, opened over a stand-in for the unlock dialog on the 1024 x 768 screen
// of its layout: what a player sees of it stays on its plate, and no button looks as if it
// could act when it cannot.
namespace
{
using namespace ruk;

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
        m_engine.app().frames(30);
        return shop;
    }

    // The shop's back plate as its layout places it.
    static sShopBox plate()
    {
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

TEST_F(ShippedShop, TheWarningWrapsInsideItsLockScreen)
{
    cShopView* shop = open();
    ASSERT_TRUE(shop->getLockScreen()->isVisible());
    cMultilineText* warning = shop->getWarningLabel();
    ASSERT_NE(warning, nullptr);
    ASSERT_FALSE(warning->getLines().empty());
    const sShopBox lock = shopBoxOf(shop->getLockScreen());
    const sShopBox inside{lock.left + 8, lock.top + 8, lock.right - 8, lock.bottom - 8};
    for (cTextLine* line : warning->getLines())
    {
        const sShopBox box = shopBox(line->getScreenPosition(), Vector2(line->getWidth(), line->getHeight()));
        EXPECT_TRUE(inside.holds(box)) << "the line \"" << line->m_text.asUTF8() << "\" " << describeBox(box)
                                       << " leaves its lock screen " << describeBox(inside);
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
            if (!button->isVisible())
                continue;
            EXPECT_FALSE(button->getCaption()->m_text.empty()) << what << ": a blank button";
            if (!button->isActive())
                continue;
            // An active button answers its release with a warning drawn over the card.
            ++acting;
            const cNotificationManager* before = cNotificationManager::getSingletonPtr();
            const size_t shown = before ? before->getWarnings().size() : 0;
            cShopItem::onBuyBtn_s(button);
            const cNotificationManager* notes = cNotificationManager::getSingletonPtr();
            ASSERT_NE(notes, nullptr) << what;
            ASSERT_EQ(notes->getWarnings().size(), shown + 1) << what << ": the button does nothing";
            const cMultilineText* note = notes->getWarnings().back();
            m_engine.app().frames(2);
            ASSERT_FALSE(note->getLines().empty()) << what;
            const Float highest = std::max({item->getDeep(), button->getDeep(), shop->getLockScreen()->getDeep()});
            for (cTextLine* line : note->getLines())
                EXPECT_GT(line->getDeep(), highest) << what << ": the warning is drawn under the shop";
        }
    }
    EXPECT_GT(acting, 0u) << "the extras act";
}
}
