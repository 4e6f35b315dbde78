/*
 * Offers a way out of a locked level, with stars when the player's repute suffices and for coins
 * otherwise. open() fills the dialog and starts the fade-in, and the buttons get their handlers
 * when that fade ends. Both ways of unlocking write the profile, set m_unlocked and call close(),
 * which starts the fade-out. onAlphaHide() then reads m_unlocked to choose between starting the
 * level and giving the map back. The map pointer is used without a check, so the map has to
 * outlive the dialog.
 */
#include "UI/Map/UnlockLevelDlg.h"
#include "Config/GameStatics.h"
#include "UI/Map/MapView.h"
#include "UI/Map/ScrollPad.h"
#include "UI/Shop/ShopView.h"
#include "UI/Menus/cFadeScreen.h"
#include "UI/Hud/cIconText.h"
#include "Util/Util.h"
#include "Util/translated.h"
#include "cAppDelegate.h"
#include "Config/cGameConfig.h"
#include "UI/Buttons/cUIButton.h"
#include "Util/showOrHide.h"
#include "core/cProfile.h"
#include "core/cXmlManager.h"
#include "core/callStack.h"
#include "core/describeException.h"
#include "core/iXml.h"
#include "core/log.h"
#include "ui/utils/loadChild.h"
#include "ui/views/widgets/cMultilineText.h"
#include "ui/views/core/cPicture.h"
#include "ui/views/widgets/cTextLine.h"
#include "utils/utf8.h"

using namespace ruk;

namespace
{
const char* const UNLOCK_BUTTON = "UnlockButton";
const char* const BUY_BUTTON = "BuyButton";
const char* const CLOSE_BUTTON = "CloseBtn";
const char* const BUY_COINS_BUTTON = "BuyCoinsBtn";
const char* const LVL_TEXT = "LvlText";
const char* const STARS_COST = "StarsCost";
const char* const COINS_COST = "CoinsCost";
const char* const PURSE_TEXT = "PurseText";
// The icon's frames: the level can be unlocked with stars, or not.
const UInt FRAME_ENOUGH_STARS = 0;
const UInt FRAME_TOO_FEW_STARS = 1;
}

const char* const cUnlockLevelDlg::LAYOUT = "UI/UnlockLvl.xml";

// The icon text is made before loading because loadXML() hands it to loadChild(). The level starts
// at 0, so the first open() for any other number fills the dialog.
cUnlockLevelDlg::cUnlockLevelDlg(cMapView* map)
    : cComposite(nullptr), m_map(map), m_lvl(0), m_stars(0), m_coins(0), m_unlocked(false), m_stars_txt(nullptr)
{
    RUK_TRY
    m_stars_txt = new cIconText(this);
    loadXML(cXmlManager::getSingletonPtr()->getXml(LAYOUT)->getXml());
    RUK_CATCH("cUnlockLevelDlg::cUnlockLevelDlg( cMapView* map )")
}

// open() makes this dialog the delegate's active view, so the delegate is told to let go of it
// before the pointer goes stale.
cUnlockLevelDlg::~cUnlockLevelDlg()
{
    if (cAppDelegate* delegate = cAppDelegate::getSingletonPtr())
        delegate->forgetView(this);
}

void cUnlockLevelDlg::loadXML(iXml* xml_doc)
{
    RUK_TRY
    cComposite::loadXML(xml_doc);
    // The loaded texts are kept apart because setText() later replaces them with the text plus a
    // number. Building on the shown text instead would pile the numbers up, such as "Level 3 4"
    // after levels 3 and 4.
    const std::pair<const char*, UTFString*> texts[] = {
        {LVL_TEXT, &m_lvl_text}, {STARS_COST, &m_stars_cost_text}, {COINS_COST, &m_coins_cost_text},
        {PURSE_TEXT, &m_purse_text}};
    for (const auto& text : texts)
        if (cTextLine* line = getText(text.first))
            *text.second = line->m_text;
    if (cUIButton* buy = getButton(BUY_BUTTON))
        m_buy_text = buy->getCaption()->m_text;
    m_stars_of_text = translated(decodeUtf8(xml_doc->getAttribute("stars_of")));
    loadChild(xml_doc, "CoinsText", m_stars_txt);
    RUK_CATCH("void cUnlockLevelDlg::loadXML( iXml* xml_doc )")
}

void cUnlockLevelDlg::open(sLevelInfo& lvl_info)
{
    // A copy is kept because the level starts after the fade-out, long after this call has
    // returned to the owner of lvl_info.
    RUK_TRY
    m_lvl_info = lvl_info;
    // The dialog is reused, so the result of an earlier unlocking has to be cleared; left set, it
    // would make a plain close start the level.
    m_unlocked = false;
    const Int repute = m_map->getCurrentRepute();
    // The lock's texts and price are filled when the level changes. The purse line below is redone
    // at every opening, since the coins can change between two openings for the same level.
    if (lvl_info.level != m_lvl)
        fill(lvl_info.level, repute);
    showNumbered(LVL_TEXT, m_lvl_text, m_lvl);
    showNumbered(PURSE_TEXT, m_purse_text, cProfile::getInt(PROFILE_MCOINS));
    if (cUIButton* unlock = getButton(UNLOCK_BUTTON))
        unlock->active(repute >= m_stars);
    if (cUIButton* buy = getButton(BUY_BUTTON))
        buy->active(true);
    // Showing is not yet answering: the handlers are bound in onAlphaShow(), once the fade-in has
    // ended.
    enable();
    alphaShow();
    if (cFadeScreen* fade = cFadeScreen::getSingletonPtr())
        fade->show(this);
    if (cAppDelegate* delegate = cAppDelegate::getSingletonPtr())
        delegate->m_activeView = this;
    logMessage("cUnlockLevelDlg: level " + std::to_string(m_lvl) + " is locked");
    RUK_CATCH("void cUnlockLevelDlg::open( sLevelInfo& lvl_info )")
}

// Repute against the lock's stars decides which set is shown. For a lock of 12 stars and 300
// coins, a repute of 12 or more shows the unlock button and the stars line; a repute of 9 shows
// the buy button with 300 in its caption, the 12 stars needed and the coins line.
void cUnlockLevelDlg::fill(Int lvl, Int repute)
{
    m_lvl = lvl;
    const sLockInfo& lock = cGameConfig::loaded().getLockInfo(lvl);
    if (cTextLine* title = getText("Title"))
        title->setText(UTFString(lock.title));
    if (cMultilineText* descr = getMultiText("Descr"))
        descr->setText(UTFString(lock.descr), false);
    m_stars = lock.stars;
    m_coins = lock.coins;
    cPicture* icon = getPicture("Icon");
    // A lock without a picture name leaves the icon's texture as it is.
    if (icon && !lock.pic.empty())
        icon->setTextureByName(lock.pic);
    const Bool enough = repute >= m_stars;
    cUIButton* unlock = getButton(UNLOCK_BUTTON);
    cUIButton* buy = getButton(BUY_BUTTON);
    if (!enough && buy)
        buy->setText(m_buy_text + UTFString(" ") + toUTFString(m_coins));
    if (unlock)
        showOrHide(unlock, enough);
    if (buy)
        showOrHide(buy, !enough);
    if (icon)
        icon->setAnimFrame(enough ? FRAME_ENOUGH_STARS : FRAME_TOO_FEW_STARS);
    if (!enough)
        m_stars_txt->setText(toUTFString(m_stars));
    showOrHide(m_stars_txt, !enough);
    if (icon)
        icon->markChanged();
    // What the shown button takes: the stars it asks for, or the coins it spends.
    cTextLine* stars_cost = getText(STARS_COST);
    cTextLine* coins_cost = getText(COINS_COST);
    if (enough && stars_cost)
        stars_cost->setText(starsCostText(m_stars_cost_text, m_stars_of_text, repute, m_stars));
    else if (!enough)
        showNumbered(COINS_COST, m_coins_cost_text, m_coins);
    if (stars_cost)
        showOrHide(stars_cost, enough);
    if (coins_cost)
        showOrHide(coins_cost, !enough);
}

// With the text "Stars", the word "of", 15 stars in hand and 12 needed, the line reads "Stars 15
// of 12".
UTFString cUnlockLevelDlg::starsCostText(const UTFString& text, const UTFString& of, Int have, Int need)
{
    return text + UTFString(" ") + toUTFString(have) + UTFString(" ") + of + UTFString(" ") + toUTFString(need);
}

void cUnlockLevelDlg::showNumbered(const char* name, const UTFString& text, Int number)
{
    if (cTextLine* line = getText(name))
        line->setText(text + UTFString(" ") + toUTFString(number));
}

void cUnlockLevelDlg::onAlphaShow()
{
    RUK_TRY
    cComposite::onAlphaShow();
    // close() clears the handlers, so they are bound again after each fade-in. A button the layout
    // does not have is passed over.
    const std::pair<const char*, cButtonPrototype::tCallback> handlers[] = {
        {UNLOCK_BUTTON, onUnlockBtn_s}, {BUY_BUTTON, onBuyBtn_s}, {CLOSE_BUTTON, onCloseBtn_s},
        {BUY_COINS_BUTTON, onBuyCoins_s}};
    for (const auto& handler : handlers)
        if (cUIButton* button = getButton(handler.first))
            button->setOnClick(handler.second);
    RUK_CATCH("void cUnlockLevelDlg::onAlphaShow()")
}

// The handlers are static and get just the clicked view, so the dialog is looked up from it; when
// none is found the click does nothing. The other three handlers work the same way.
void cUnlockLevelDlg::onUnlockBtn_s(cView* v)
{
    RUK_TRY
    if (cUnlockLevelDlg* dialog = ownerOf<cUnlockLevelDlg>(v))
        dialog->unlockWithStars();
    RUK_CATCH("void cUnlockLevelDlg::onUnlockBtn_s( cView* v )")
}

void cUnlockLevelDlg::onBuyBtn_s(cView* v)
{
    RUK_TRY
    if (cUnlockLevelDlg* dialog = ownerOf<cUnlockLevelDlg>(v))
        dialog->unlockWithCoins();
    RUK_CATCH("void cUnlockLevelDlg::onBuyBtn_s( cView* v )")
}

void cUnlockLevelDlg::onCloseBtn_s(cView* v)
{
    RUK_TRY
    if (cUnlockLevelDlg* dialog = ownerOf<cUnlockLevelDlg>(v))
        dialog->close();
    RUK_CATCH("void cUnlockLevelDlg::onCloseBtn_s( cView* v )")
}

void cUnlockLevelDlg::onBuyCoins_s(cView* v)
{
    RUK_TRY
    if (cUnlockLevelDlg* dialog = ownerOf<cUnlockLevelDlg>(v))
        dialog->onBuyCoins();
    RUK_CATCH("void cUnlockLevelDlg::onBuyCoins_s( cView* v )")
}

void cUnlockLevelDlg::unlockWithStars()
{
    RUK_TRY
    // The button is inactive below the stars; the repute is checked again all the same.
    if (m_map->getCurrentRepute() < m_stars)
        return;
    // Each level has its own profile entry: for level 7 the key is the prefix followed by "7", and
    // the value 1 marks it as unlocked.
    cProfile::setInt(PROFILE_UNLOCKED_LVL + std::to_string(m_lvl), 1);
    cProfile::getSingletonPtr()->save();
    m_unlocked = true;
    close();
    RUK_CATCH("void cUnlockLevelDlg::unlockWithStars()")
}

void cUnlockLevelDlg::unlockWithCoins()
{
    // m_unlocked is set after the payment has gone through. A refused payment leaves the dialog
    // open, so the player can come back from the shop and try again.
    RUK_TRY
    if (!unlockLvlByNumber(m_lvl))
    {
        onBuyCoins();
        return;
    }
    m_map->update();
    m_unlocked = true;
    close();
    RUK_CATCH("void cUnlockLevelDlg::unlockWithCoins()")
}

// The price is m_coins, from the level last filled in, while lvl_num just picks the entry to mark;
// a caller therefore has to pass the level the dialog shows. With a price of 300, a purse of 500
// keeps 200, a purse of 300 keeps 0 and a purse of 299 is refused.
Bool cUnlockLevelDlg::unlockLvlByNumber(Int lvl_num)
{
    RUK_TRY
    const Int coins = cProfile::getInt(PROFILE_MCOINS);
    // A negative price is refused because subtracting it would add coins: a price of -50 would
    // turn 100 into 150.
    if (m_coins < 0 || coins < m_coins)
        return false;
    cProfile::setInt(PROFILE_MCOINS, coins - m_coins);
    cProfile::setInt(PROFILE_UNLOCKED_LVL + std::to_string(lvl_num), 1);
    // The payment and the unlocking are both set before this one save, so they are written
    // together.
    cProfile::getSingletonPtr()->save();
    return true;
    RUK_CATCH("ruk::Bool cUnlockLevelDlg::unlockLvlByNumber( Int lvl_num )")
}

void cUnlockLevelDlg::close()
{
    RUK_TRY
    clearButtonsHandlers();
    alphaHide();
    RUK_CATCH("void cUnlockLevelDlg::close()")
}

// An existing shop is reused, and one is made when there is none. The dialog does not keep the
// pointer or delete the shop.
void cUnlockLevelDlg::onBuyCoins()
{
    RUK_TRY
    cShopView* shop = cShopView::getSingletonPtr();
    if (!shop)
    {
        // A shop that cannot be made leaves the dialog in front and usable.
        try
        {
            shop = new cShopView(nullptr);
        }
        catch (...)
        {
            logError("cUnlockLevelDlg: the shop cannot be made: " + describeCurrentException());
            return;
        }
    }
    disable();
    // A shop that refuses to open will not give the dialog back later, so the dialog is enabled
    // again here.
    if (!shop->openFromUnlockDlg(this))
        enable();
    RUK_CATCH("void cUnlockLevelDlg::onBuyCoins()")
}

void cUnlockLevelDlg::onAlphaHide()
{
    RUK_TRY
    cComposite::onAlphaHide();
    hide();
    // The map becomes the current view and is enabled before either outcome, since both continue
    // through it.
    cMapView::makeCurrentView(m_map);
    m_map->enable();
    if (m_unlocked)
    {
        m_map->startLevel(m_lvl_info);
        return;
    }
    m_map->openCurrentDistrict();
    m_map->getScrollPad()->setActive(true);
    // The dimming layer moves from under this dialog to under the scroll pad, so what lies behind
    // the pad stays dimmed.
    if (cFadeScreen* fade = cFadeScreen::getSingletonPtr())
        fade->show(m_map->getScrollPad());
    RUK_CATCH("void cUnlockLevelDlg::onAlphaHide()")
}
