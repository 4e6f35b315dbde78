/*
 * Runs the shop: builds its tabs, prototypes and panels from one layout, fades it in and out, and
 * hands the player back to where they came from. open() chooses the first tab and starts the
 * fade-in; onAlphaShow() then arms the close button and Escape. close() disarms both and starts
 * the fade-out, and onAlphaHide() returns to the remembered dialog or else to the running level.
 * Between these, update() is the common refresh behind tab clicks and balance changes. It puts up
 * the lock screen, shows the current tab's panel and refreshes the map and the level.
 */
#include "UI/Shop/ShopView.h"
#include "Config/GameStatics.h"
#include "Notifications/cNotificationManager.h"
#include "UI/Map/MapView.h"
#include "UI/Map/ScrollPad.h"
#include "UI/Shop/ShopItem.h"
#include "UI/Shop/ShopPanel.h"
#include "UI/escapeKey.h"
#include "UI/Menus/cFadeScreen.h"
#include "cAppDelegate.h"
#include "Level/cGame.h"
#include "UI/Buttons/cUIButton.h"
#include "core/cProfile.h"
#include "core/cXmlManager.h"
#include "core/callStack.h"
#include "Util/translated.h"
#include "core/iXml.h"
#include "core/log.h"
#include "Util/showOrHide.h"
#include "ui/input/uiInputManager.h"
#include "ui/utils/loadChild.h"
#include "ui/utils/uiScavenger.h"
#include "ui/views/widgets/cMultilineText.h"
#include "ui/views/core/cPicture.h"
#include "utils/fromString.h"
#include "utils/utf8.h"

using namespace ruk;

namespace
{
// The lock screen's rim and the space beside it, on each side, unless the layout says.
const Vector2 LOCK_SCREEN_RIM(24, 16);
// A multi-line text's block centred on its position.
const UInt VERTICAL_CENTRE = 0;

// The child's text, translated; empty without the child.
UTFString translatedChild(iXml* xml_doc, const char* name)
{
    // The result of getChildValue() decides, so a missing child does not send an empty text
    // through the translation.
    UTFString text;
    if (!xml_doc->getChildValue(name, text))
        return UTFString();
    return translated(text);
}

void makeCurrentView(cView* view)
{
    if (cAppDelegate* delegate = cAppDelegate::getSingletonPtr())
        delegate->m_activeView = view;
}
}

const char* const cShopView::LAYOUT = "UI/Shop.xml";
// The shop takes every key while Escape may close it.
const cInputManagerUI::fKey cShopView::onEscapeKey_s = closeOnEscape<cShopView, &cShopView::close, true>;

cShopView::cShopView(cView* parent)
    : cTabs(parent), m_bonus_popular(nullptr), m_bonus_favor(nullptr), m_bonus_most_favor(nullptr),
      m_unlock_dlg(nullptr), m_close_btn(nullptr), m_warning_label(nullptr), m_warning_rim(LOCK_SCREEN_RIM),
      m_lock_screen(nullptr)
{
    RUK_TRY
    // Read first: a missing layout throws before any part is made, so no part is left behind.
    cXmlResourcePtr layout = cXmlManager::getSingletonPtr()->getXml(LAYOUT);
    // These parts must exist before loadXML(), which loads the layout into them and hides some of
    // them.
    m_close_btn = new cUIButton(this);
    m_bonus_popular = new cPicture(this);
    m_bonus_favor = new cPicture(this);
    m_bonus_most_favor = new cPicture(this);
    // Has no parent view, so the destructor has to discard it itself.
    m_lock_screen = new cControl(nullptr);
    loadXML(layout->getXml());
    RUK_CATCH("cShopView::cShopView(cView* parent)")
}

cShopView::~cShopView()
{
    // The handlers were bound with this view and must not outlive it. The input manager may
    // already be gone, hence the check.
    if (cInputManagerUI* input = cInputManagerUI::getSingletonPtr())
    {
        input->unbindKeyPress(this, onEscapeKey_s);
        input->unbindMousePress(this, onLockScreenPress_s);
    }
    // The check keeps a lock screen that is already waiting for disposal from being discarded
    // twice.
    if (m_lock_screen && !cScavenger::isInGarbage(m_lock_screen))
        cScavenger::discard(m_lock_screen);
    // open() made the shop the active view; the delegate must not go on holding it once it is
    // destroyed.
    if (cAppDelegate* delegate = cAppDelegate::getSingletonPtr())
        delegate->forgetView(this);
}

// The order matters: bonus prototypes, captions and item prototypes come before loadPanels(),
// because building a panel clones items, and the items ask the shop for their labels and captions.
void cShopView::loadXML(iXml* xml_doc)
{
    RUK_TRY
    cTabs::loadXML(xml_doc);
    loadChild(xml_doc, "CloseBtn", m_close_btn);
    loadChild(xml_doc, "BonusPopular", m_bonus_popular);
    loadChild(xml_doc, "BonusFavor", m_bonus_favor);
    loadChild(xml_doc, "BonusMostFavor", m_bonus_most_favor);
    // The prototypes are only there to be cloned. A clone is shown by its item when the record
    // asks for a label.
    for (cPicture* proto : {m_bonus_popular, m_bonus_favor, m_bonus_most_favor})
        proto->hide();
    loadChild(xml_doc, "LockScreen", m_lock_screen);
    m_lock_screen->hide();
    m_buy_txt = translatedChild(xml_doc, "BuyTxt");
    m_get_txt = translatedChild(xml_doc, "GetTxt");
    m_done_txt = translatedChild(xml_doc, "DoneTxt");
    m_warning_txt = translated(decodeUtf8(xml_doc->getAttribute("WarningTxt")));
    fromString(m_warning_rim, xml_doc->getAttribute("warning_rim"));
    loadItemProtos(xml_doc);
    loadPanels(xml_doc);
    update();
    RUK_CATCH("void cShopView::loadXML(iXml* xml_doc)")
}

// The position in the list is the link to the tab: child 0 of "ItemProto" serves tab 0, child 1
// serves tab 1. Without that element the list stays empty and loadPanels() builds no panel.
void cShopView::loadItemProtos(iXml* xml_doc)
{
    RUK_TRY
    m_item_protos.clear();
    iXml* protos = nullptr;
    if (!xml_doc->getChild("ItemProto", protos))
        return;
    iXml* layout = nullptr;
    for (UInt i = 0; protos->getChild(i, layout); ++i)
    {
        cShopItem* proto = new cShopItem(this);
        proto->loadXML(layout);
        proto->hide();
        m_item_protos.push_back(proto);
    }
    RUK_CATCH("void cShopView::loadItemProtos(iXml* xml_doc)")
}

void cShopView::loadPanels(iXml* xml_doc)
{
    RUK_TRY
    m_panels.clear();
    iXml* content = nullptr;
    iXml* pad_layout = nullptr;
    // The pad's layout is optional and shared: each panel gets a pad of its own loaded from the
    // same element.
    xml_doc->getChild("ScrollPad", pad_layout);
    if (xml_doc->getChild("TabContent", content))
    {
        iXml* layout = nullptr;
        for (UInt i = 0; content->getChild(i, layout); ++i)
        {
            if (!getItemProto(i))
            {
                logError(String(LAYOUT) + ": the panel of tab " + std::to_string(i) +
                         " has no item prototype; it is not built");
                // The empty place keeps panel numbers equal to tab numbers. If only tab 1 lacks a
                // prototype, the panel of tab 2 is still at index 2. Users of m_panels must
                // therefore expect null.
                m_panels.push_back(nullptr);
                continue;
            }
            cShopPanel* panel = new cShopPanel(this, i);
            panel->setPosition(position());
            panel->loadXML(layout);
            // Made after the panel is loaded, because the page count is known only then.
            cScrollPad* pad = new cScrollPad(panel, panel->getPages());
            if (pad_layout)
                pad->loadXML(pad_layout);
            panel->setScrollPad(pad);
            // Stays hidden until showPanel() picks it.
            panel->hide();
            m_panels.push_back(panel);
        }
    }
    // With 4 tabs and 3 content children this logs tab 3 only; the null places were already logged
    // above.
    for (Int tab = Int(m_panels.size()); tab < tabsCount(); ++tab)
        logError(String(LAYOUT) + ": tab " + std::to_string(tab) + " has no panel; it shows none");
    RUK_CATCH("void cShopView::loadPanels(iXml* xml_doc)")
}

const cPicture* cShopView::getBonusProto(Int kind) const
{
    switch (kind)
    {
    case sShopItemInfo::BONUS_POPULAR:
        return m_bonus_popular;
    case sShopItemInfo::BONUS_FAVOR:
        return m_bonus_favor;
    case sShopItemInfo::BONUS_MOST_FAVOR:
        return m_bonus_most_favor;
    default:
        return nullptr;
    }
}

// Null for a tab beyond the prototypes; loadPanels() relies on that to skip the tab.
const cShopItem* cShopView::getItemProto(size_t tab) const
{
    return tab < m_item_protos.size() ? m_item_protos[tab] : nullptr;
}

// Null when no tab is chosen, when the tab has no panel entry or when its entry is an empty place.
cShopPanel* cShopView::currentPanel() const
{
    return m_current >= 0 && size_t(m_current) < m_panels.size() ? m_panels[m_current] : nullptr;
}

// The dialog is remembered before open(), which refuses to run without a place to return to and
// needs no running level when there is a dialog.
Bool cShopView::openFromUnlockDlg(cView* dlg)
{
    RUK_TRY
    m_unlock_dlg = dlg;
    return open();
    RUK_CATCH("void cShopView::openFromUnlockDlg(cView* dlg)")
}

// Both refusals come before anything is changed or shown, so a false leaves the shop's views as
// they were.
Bool cShopView::open()
{
    RUK_TRY
    if (tabsCount() == 0)
    {
        logError(String(LAYOUT) + " has no tabs; the shop does not open");
        return false;
    }
    if (!m_unlock_dlg && !cGame::getSingletonPtr())
    {
        logError("cShopView: no dialog and no running level to return to; the shop does not open");
        return false;
    }
    // The base version is called on purpose to be free of this class's update(), which runs once
    // below, after alphaShow().
    cTabs::onTabClick(0);
    enable();
    alphaShow();
    update();
    if (cFadeScreen* fade = cFadeScreen::getSingletonPtr())
        fade->show(this);
    makeCurrentView(this);
    logMessage("cShopView: the shop opens");
    return true;
    RUK_CATCH("void cShopView::open()")
}

void cShopView::close()
{
    // Disarmed at once, so that a second click or Escape during the fade does not close the shop
    // again. The rest of the closing waits for onAlphaHide().
    RUK_TRY
    m_close_btn->setOnClick(nullptr);
    unbindEscape(this, onEscapeKey_s);
    alphaHide();
    RUK_CATCH("void cShopView::close()")
}

void cShopView::update()
{
    RUK_TRY
    cTabs::update();
    // Loading also calls update(), and a shop that is not visible must not put up the lock screen
    // or catch mouse presses. On a visible shop each refresh brings the lock screen back, so a tab
    // click shows it again after it was dismissed.
    if (isVisible())
        showLockScreen();
    if (m_current >= 0)
        showPanel(size_t(m_current));
    // Either may be absent. onFakeBuyCoins() calls update() after storing a new balance, so the
    // map and the level are refreshed in the same step.
    if (cMapView* map = cMapView::getSingletonPtr())
        map->update();
    if (cGame* game = cGame::getSingletonPtr())
        game->updateUI();
    RUK_CATCH("void cShopView::update()")
}

void cShopView::showLockScreen()
{
    // The label is cloned on the first call and kept; later calls only show the lock screen again,
    // so the text, size and depth are those of the first time.
    RUK_TRY
    if (!m_warning_label)
    {
        m_warning_label = new cMultilineText(*cNotificationManager::instance().m_warningPrototype);
        m_warning_label->setParent(m_lock_screen);
        // Drawn over the lock screen whatever depth the notifications use, and wrapped
        // inside its plate clear of the rim and what the plate shows at its ends: a
        // notification is one line of any width.
        m_warning_label->setDeep(m_lock_screen->getDeep() + 1);
        m_warning_label->setPosition(m_lock_screen->getPosition());
        // The rim is taken off on both sides: a plate of 400 by 200 with a rim of 24 and 16 leaves
        // 352 by 168 for the text.
        m_warning_label->setSize(m_lock_screen->getSize() - 2 * m_warning_rim);
        m_warning_label->setWrapText(true);
        m_warning_label->setVerticalAlign(VERTICAL_CENTRE);
        m_warning_label->setText(m_warning_txt, false);
        m_warning_label->show();
    }
    m_lock_screen->enable();
    m_lock_screen->show();
    // Binding twice keeps one binding.
    cInputManagerUI::getSingletonPtr()->bindMousePress(this, onLockScreenPress_s);
    RUK_CATCH("void cShopView::showLockScreen()")
}

// The label is kept for the next showing, while the press handler goes until showLockScreen()
// binds it again.
void cShopView::hideLockScreen()
{
    RUK_TRY
    m_lock_screen->hide();
    cInputManagerUI::getSingletonPtr()->unbindMousePress(this, onLockScreenPress_s);
    RUK_CATCH("void cShopView::hideLockScreen()")
}

// The hidden panels are also deactivated, which stops their pads. An index without a panel hides
// them all.
void cShopView::showPanel(size_t index)
{
    RUK_TRY
    for (size_t i = 0; i < m_panels.size(); ++i)
    {
        cShopPanel* panel = m_panels[i];
        if (!panel)
            continue;
        const Bool current = i == index;
        showOrHide(panel, current);
        panel->setActive(current);
    }
    RUK_CATCH("void cShopView::showPanel(size_t index)")
}

// The base class handles the choice of tab first, because update() shows the panel that m_current
// names.
void cShopView::onTabClick(Int clicked_index)
{
    RUK_TRY
    cTabs::onTabClick(clicked_index);
    update();
    RUK_CATCH("void cShopView::onTabClick(Int clicked_index)")
}

void cShopView::onFakeBuyCoins(Int coins)
{
    RUK_TRY
    const Int balance = cProfile::getInt(PROFILE_MCOINS);
    // The sum is tested before anything is stored. A balance of 50 with -80 would give -30 and is
    // refused, while -50 gives 0 and is accepted.
    const Long has_coins = Long(balance) + coins;
    if (has_coins < 0)
    {
        logError("cShopView: " + std::to_string(coins) + " coins on a balance of " + std::to_string(balance) +
                 " would leave it below 0; the balance stays");
        return;
    }
    cProfile::setInt(PROFILE_MCOINS, Int(has_coins));
    // Saved before the refresh, so the new balance is handed to the profile's storage whatever
    // update() goes on to do.
    cProfile::getSingletonPtr()->save();
    update();
    RUK_CATCH("void cShopView::onFakeBuyCoins(Int coins)")
}

// The way out is armed here and not in open(), so the shop cannot be closed while it is still
// fading in.
void cShopView::onAlphaShow()
{
    RUK_TRY
    cTabs::onAlphaShow();
    m_close_btn->setOnClick(onCloseBtn_s);
    bindEscape(this, onEscapeKey_s);
    RUK_CATCH("void cShopView::onAlphaShow()")
}

void cShopView::onAlphaHide()
{
    RUK_TRY
    cTabs::onAlphaHide();
    hide();
    if (cFadeScreen* fade = cFadeScreen::getSingletonPtr())
        fade->hide();
    hideLockScreen();
    if (cShopPanel* panel = currentPanel())
        panel->setActive(false);
    // close() has already done this, but a hide that started elsewhere has not.
    unbindEscape(this, onEscapeKey_s);
    logMessage("cShopView: the shop is closed");
    if (cView* dlg = m_unlock_dlg)
    {
        // Forgotten before the dialog is brought back, so a later open() from the level does not
        // return to an old dialog.
        m_unlock_dlg = nullptr;
        makeCurrentView(dlg);
        dlg->enable();
        // The darkening was taken away with the shop and is now put up again for the dialog.
        if (cFadeScreen* fade = cFadeScreen::getSingletonPtr())
            fade->show(dlg);
        // Leaving here keeps a paused level paused behind the dialog; only a shop without a dialog
        // lets the level run on.
        return;
    }
    if (cGame* game = cGame::getSingletonPtr())
    {
        game->setPause(false);
        makeCurrentView(game);
    }
    RUK_CATCH("void cShopView::onAlphaHide()")
}

void cShopView::onCloseBtn_s(cView* v)
{
    RUK_TRY
    if (cShopView* shop = dynamic_cast<cShopView*>(v->getParent()))
        shop->close();
    RUK_CATCH("void cShopView::onCloseBtn_s(cView* v)")
}

// Only the left button dismisses the lock screen, yet false is returned in each case. The cast
// relies on showLockScreen() having bound the handler with the shop itself.
Bool cShopView::onLockScreenPress_s(cView* v, const OIS::MouseEvent&, OIS::MouseButtonID id)
{
    RUK_TRY
    if (id == OIS::MB_Left)
        static_cast<cShopView*>(v)->hideLockScreen();
    return false;
    RUK_CATCH("Bool cShopView::onLockScreenPress_s(cView* v, const OIS::MouseEvent& evt, OIS::MouseButtonID id)")
}
