#pragma once
#include "../Map/mapFixture.h"
#include "Notifications/cNotificationManager.h"
#include "UI/Shop/ShopItem.h"
#include "UI/Shop/ShopPanel.h"
#include "UI/Shop/ShopView.h"
#include "UI/Buttons/cUIButton.h"
#include "ui/views/widgets/cMultilineText.h"
#include "ui/views/widgets/cTextLine.h"
#include <string>

// The parts of a test shop layout: the tabs, the item prototypes and the panels.
struct sShopShape
{
    std::string tabs = "<Tabs><A Name='Coins'/><B Name='Extras'/></Tabs>";
    int protos = 2;
    std::string panels;
};

// The district map's fixture with a shop layout without pictures (and items without icons) ("UI/Shop.xml", read
// afresh by each new shop) and the layout of the notification manager, whose warnings the items show; as in
// the game, the manager is not made beforehand but by the shop when it first needs it.
// The back picture stands at 200 100, at depth 60, the lowest of the shop; every item prototype is 80 x 100 around 0 0 with
// all five parts, and captions that show the text as given. The shop's texts are "Buy",
// "Get", "Done" and the warning "Coins come from results".
class cShopFixture : public cMapFixture
{
protected:
    cShopFixture()
    {
        write("UI/MessageBox.xml", "<Box Enable='true' ShowTime='0.1' HideTime='0.1'>"
                                   "<Text type='mtxt' Visible='true' Enable='true' Size='200 40'/>"
                                   "<YesButton type='tabtn' Visible='true' Enable='true' Size='60 20'/></Box>");
        write("UI/NotificationManager.xml",
              "<N><WarningTextParams ShowingTime='2' FadingTime='1' DeltaPosition='0 8'>"
              "<NetworkIsNotAvailable String='No network'/></WarningTextParams>"
              "<WarningTextPrototype Visible='true' Enable='true' Size='300 30' Deep='10' Localized='false'/></N>");
        sShopShape shape;
        shape.panels = panel("columns='2' rows='1'", pack(100) + pack(250, "bonus='1'")) +
                       panel("columns='2' rows='1'", offer(1) + offer(3));
        writeShop(shape);
    }
    ~cShopFixture() override
    {
        if (cShopView* shop = cShopView::getSingletonPtr())
            if (!ruk::cScavenger::isInGarbage(shop))
                ruk::cScavenger::discard(shop);
        if (m_dialog)
            ruk::cScavenger::discard(m_dialog);
        delete cNotificationManager::getSingletonPtr();
        ruk::cScavenger::freeAll();
    }

    static std::string itemProto(int i)
    {
        const std::string tag = "P" + std::to_string(i);
        return "<" + tag +
               " Visible='true' Enable='true' Position='0 0' Size='80 100'>"
               "<TitleTxt Visible='true' Enable='true' Position='0 -40' Localized='false'/>"
               "<DescrTxt Visible='true' Enable='true' Position='0 20' Size='70 30' Localized='false'/>"
               "<CoinsTxt Visible='true' Enable='true' Position='0 0' Localized='false'/>"
               "<ProductIcon Visible='true' Enable='true' Position='0 -20' Size='20 20'/>"
               "<BuyBtn type='btn' Visible='true' Enable='true' Position='0 40' Size='60 20'>"
               "<Text Localized='false'/></BuyBtn></" +
               tag + ">";
    }
    static std::string shopLayout(const sShopShape& shape)
    {
        std::string protos;
        for (int i = 0; i < shape.protos; ++i)
            protos += itemProto(i);
        const std::string button = " type='btn' Visible='true' Enable='true' Size='60 20'><Text Localized='false'/>";
        return "<Shop Visible='false' Enable='false' ShowTime='0.1' HideTime='0.1' first_tab_pos='0 -30' "
               "next_tab_offset='70 0' WarningTxt='Coins come from results'>"
               "<TabBack Visible='true' Position='200 100' Size='400 10' Deep='60'/>"
               "<CurrentBtn" + button + "</CurrentBtn><InactiveBtn" + button + "</InactiveBtn>" +
               shape.tabs + "<CloseBtn" + button + "</CloseBtn>"
               "<BonusPopular Visible='true' Position='30 -45' Size='21 10'/>"
               "<BonusFavor Visible='true' Position='30 -45' Size='22 10'/>"
               "<BonusMostFavor Visible='true' Position='30 -45' Size='23 10'/>"
               "<LockScreen Visible='true' Enable='true' Position='512 384' Size='300 100' Deep='50'/>"
               "<BuyTxt>Buy</BuyTxt><GetTxt>Get</GetTxt><DoneTxt>Done</DoneTxt>"
               "<ItemProto>" + protos + "</ItemProto>"
               "<TabContent>" + shape.panels + "</TabContent>"
               "<ScrollPad Visible='true' Enable='true' change_page_time='0.2' min_dx_reaction='12' "
               "rect_top_left='0 0' rect_bottom_right='1024 768'/></Shop>";
    }
    // A panel element: its attributes and its items.
    static std::string panel(const std::string& attributes, const std::string& items)
    {
        return "<Panel Visible='true' Enable='true' " + attributes + ">" + items + "</Panel>";
    }
    static std::string pack(int coins, const std::string& extra = "")
    {
        return "<I coins='" + std::to_string(coins) + "' " + extra + "><Title>Pack " +
               std::to_string(coins) + "</Title><Descr>Coins</Descr></I>";
    }
    static std::string offer(int action, const std::string& extra = "")
    {
        return "<I action='" + std::to_string(action) + "' " + extra + "><Title>Offer " +
               std::to_string(action) + "</Title><Descr>Needs a network</Descr></I>";
    }
    void writeShop(const sShopShape& shape) { rewrite(cShopView::LAYOUT, shopLayout(shape)); }

    cShopView* makeShop() { return new cShopView(nullptr); }
    // The shop opened over a plain view that stands for the dialog, and faded in.
    cShopView* openShop()
    {
        cShopView* shop = cShopView::getSingletonPtr();
        if (!shop)
            shop = makeShop();
        m_dialog = new ruk::cControl(nullptr);
        m_dialog->setDeep(40);
        m_dialog->disable();
        shop->openFromUnlockDlg(m_dialog);
        frames(4);
        return shop;
    }
    static cShopPanel* panelOf(cShopView* shop, size_t tab) { return shop->getPanels().at(tab); }
    static cShopItem* itemOf(cShopView* shop, size_t tab, size_t i) { return panelOf(shop, tab)->getItems().at(i); }
    static ruk::UTFString caption(const cShopItem* item) { return item->getBuyBtn()->getCaption()->m_text; }
    static void release(cShopItem* item) { cShopItem::onBuyBtn_s(item->getBuyBtn()); }
    void leftClick(OIS::MouseButtonID id = OIS::MB_Left)
    {
        OIS::MouseState state;
        state.X.abs = 500;
        state.Y.abs = 300;
        m_input.mousePressed(OIS::MouseEvent(nullptr, state), id);
        m_input.mouseReleased(OIS::MouseEvent(nullptr, state), id);
    }
    static size_t warningsShown()
    {
        const cNotificationManager* notes = cNotificationManager::getSingletonPtr();
        return notes ? notes->getWarnings().size() : 0;
    }

    ruk::cControl* m_dialog = nullptr;
};
