#pragma once
#include "UI/Hud/cTabs.h"
#include "ui/input/uiInputManager.h"
#include "utils/cSingleton.h"
#include <OIS/OISKeyboard.h>
#include <OIS/OISMouse.h>
#include <vector>

namespace ruk
{
class cControl;
class cMultilineText;
class cPicture;
}
class cShopItem;
class cShopPanel;

// The modal coin shop ("UI/Shop.xml"): a tab strip whose tabs each show one shop panel.
// The unlock dialog makes it on first use and opens it over itself; closing hands the
// front back to the dialog (or to the running level when the shop was opened without
// one). While shown, a lock screen tells that coins come from level results; a left click
// puts it away until the next refresh. Nothing here takes payment: coins are credited
// only through onFakeBuyCoins, which no button calls.
class cShopView : public cTabs, public ruk::cSingleton<cShopView>
{
public:
    static const char* const LAYOUT;

    explicit cShopView(ruk::cView* parent);
    ~cShopView() override;

    // The strip, "CloseBtn", the bonus labels, "LockScreen", the captions "BuyTxt",
    // "GetTxt", "DoneTxt", "WarningTxt", the item prototypes of "ItemProto" and one panel
    // per child of "TabContent", each with a scroll pad from the root's "ScrollPad". A
    // panel without its item prototype is not built; a tab without a panel is logged.
    void loadXML(ruk::iXml* xml_doc) override;
    void onAlphaShow() override;
    void onAlphaHide() override;
    // Switches the panel and brings the lock screen back.
    void onTabClick(ruk::Int clicked_index) override;

    // Opens over the view, which gets the front back when the shop closes; false when the
    // shop does not open.
    ruk::Bool openFromUnlockDlg(ruk::cView* dlg);
    // Tab 0, the fade-in over the darkening layer; refused, with a logged error and false,
    // without tabs or without a view to return to (a dialog or a running level).
    ruk::Bool open();
    void close();
    // The tabs, the lock screen while shown, the current panel, and the coin displays of
    // the map and the level.
    void update();
    void showPanel(size_t index);
    // Credits coins to the balance and saves the profile; a balance that would fall
    // below 0 is refused with a logged error and nothing changes.
    void onFakeBuyCoins(ruk::Int coins);

    static void onCloseBtn_s(ruk::cView* v);
    static const ruk::cInputManagerUI::fKey onEscapeKey_s;
    static ruk::Bool onLockScreenPress_s(ruk::cView* v, const OIS::MouseEvent& evt, OIS::MouseButtonID id);

    // The bonus label of that kind (1 to 3), or null.
    const ruk::cPicture* getBonusProto(ruk::Int kind) const;
    // The item prototype of the tab, or null.
    const cShopItem* getItemProto(size_t tab) const;
    const ruk::UTFString& getBuyTxt() const { return m_buy_txt; }
    const ruk::UTFString& getGetTxt() const { return m_get_txt; }
    const ruk::UTFString& getDoneTxt() const { return m_done_txt; }
    const ruk::UTFString& getWarningTxt() const { return m_warning_txt; }
    // Null for a tab whose panel was not built.
    const std::vector<cShopPanel*>& getPanels() const { return m_panels; }
    ruk::cControl* getLockScreen() const { return m_lock_screen; }
    ruk::cMultilineText* getWarningLabel() const { return m_warning_label; }
    cUIButton* getCloseBtn() const { return m_close_btn; }

private:
    void loadItemProtos(ruk::iXml* xml_doc);
    void loadPanels(ruk::iXml* xml_doc);
    void showLockScreen();
    void hideLockScreen();
    cShopPanel* currentPanel() const;

    ruk::cPicture* m_bonus_popular;
    ruk::cPicture* m_bonus_favor;
    ruk::cPicture* m_bonus_most_favor;
    ruk::cView* m_unlock_dlg;
    cUIButton* m_close_btn;
    ruk::UTFString m_buy_txt;
    ruk::UTFString m_get_txt;
    ruk::UTFString m_done_txt;
    std::vector<cShopPanel*> m_panels;
    std::vector<cShopItem*> m_item_protos;
    ruk::cMultilineText* m_warning_label;
    ruk::UTFString m_warning_txt;
    // The space the warning leaves on each side of the lock screen ("warning_rim").
    ruk::Vector2 m_warning_rim;
    ruk::cControl* m_lock_screen;
};
