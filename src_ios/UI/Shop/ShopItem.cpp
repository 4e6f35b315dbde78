/*
 * Fills one shop offer from its record and decides whether its button reacts. A prototype is
 * loaded from the layout, clones are made by the copy constructor, and setInfo() gives a clone its
 * record, sets its children and ends in update(). That reads the profile, chooses the caption and
 * passes the result to active(), which arms or disarms the button. A release then comes through
 * onBuyBtn_s() to onBuyBtn(). canReact() is asked both when arming and on release.
 */
#include "UI/Shop/ShopItem.h"
#include "Config/GameStatics.h"
#include "Notifications/cNotificationManager.h"
#include "UI/Shop/ShopView.h"
#include "UI/Hud/cIconText.h"
#include "Util/Util.h"
#include "UI/Buttons/cUIButton.h"
#include "core/cProfile.h"
#include "core/callStack.h"
#include "core/iXml.h"
#include "core/log.h"
#include "Util/showOrHide.h"
#include "ui/utils/loadChild.h"
#include "ui/utils/uiScavenger.h"
#include "ui/views/widgets/cMultilineText.h"
#include "ui/views/widgets/cTextLine.h"
#include "utils/fromString.h"

using namespace ruk;

namespace
{
// A copy of the prototype's child, under the clone.
template <class tView>
tView* adopt(const tView* child, cView* clone)
{
    // The copy is made as the pointer's declared type, and it keeps the prototype's parent at best
    // until setParent() puts it under the clone.
    tView* copy = new tView(*child);
    copy->setParent(clone);
    return copy;
}

String describe(const sShopItemInfo& info)
{
    return "shop item \"" + info.title.asUTF8() + "\"";
}
}

cShopItem::cShopItem(cView* parent)
    : cPicture(parent), m_title_txt(new cTextLine(this)), m_descr_txt(new cMultilineText(this)),
      m_coins_txt(new cIconText(this)), m_product_icon(new cPicture(this)), m_bonus_label(nullptr),
      m_bonus_kind(sShopItemInfo::BONUS_NONE), m_buy_btn(new cUIButton(this)), m_no_sale_txt(new cTextLine(this)),
      m_done(false)
{
    m_no_sale_txt->hide();
}

// The record, the bonus label and the done flag are not taken from the prototype: setInfo()
// supplies them. Sharing the label's pointer would let one item discard a label that another still
// shows.
cShopItem::cShopItem(const cShopItem& proto)
    : cPicture(proto), m_title_txt(adopt(proto.m_title_txt, this)), m_descr_txt(adopt(proto.m_descr_txt, this)),
      m_coins_txt(adopt(proto.m_coins_txt, this)), m_product_icon(adopt(proto.m_product_icon, this)),
      m_bonus_label(nullptr), m_bonus_kind(sShopItemInfo::BONUS_NONE), m_buy_btn(adopt(proto.m_buy_btn, this)),
      m_no_sale_txt(adopt(proto.m_no_sale_txt, this)), m_done(false)
{
}

void cShopItem::loadXML(iXml* xml_doc)
{
    RUK_TRY
    cPicture::loadXML(xml_doc);
    loadChild(xml_doc, "TitleTxt", m_title_txt);
    loadChild(xml_doc, "DescrTxt", m_descr_txt);
    loadChild(xml_doc, "CoinsTxt", m_coins_txt);
    loadChild(xml_doc, "ProductIcon", m_product_icon);
    loadChild(xml_doc, "BuyBtn", m_buy_btn);
    loadChild(xml_doc, "NoSaleTxt", m_no_sale_txt);
    // Hidden again after loading, whatever the layout says; update() decides when the note shows.
    m_no_sale_txt->hide();
    const String& render_type = xml_doc->getAttribute("RenderType");
    // Without the attribute the description keeps the render type it already has.
    if (!render_type.empty())
    {
        ULong type = 0;
        m_descr_txt->setTextRenderType(UInt(fromString(type, render_type)));
    }
    RUK_CATCH("void cShopItem::loadXML(iXml* xml_doc)")
}

// The record is stored first, since showBonusLabel(), hasKnownAction() and update() all read
// m_info. An empty title, description or icon hides its child, but an empty button texture only
// leaves the prototype's texture in place.
void cShopItem::setInfo(const sShopItemInfo& info)
{
    RUK_TRY
    m_info = info;
    if (!m_info.btn.empty())
    {
        m_buy_btn->setTextureByName(m_info.btn);
        m_buy_btn->markChanged();
    }
    if (!m_info.title.empty())
        m_title_txt->setText(m_info.title);
    showOrHide(m_title_txt, !m_info.title.empty());
    if (!m_info.descr.empty())
        m_descr_txt->setText(m_info.descr, false);
    showOrHide(m_descr_txt, !m_info.descr.empty());
    if (!m_info.icon.empty())
    {
        m_product_icon->setTextureByName(m_info.icon);
        m_product_icon->markChanged();
    }
    showOrHide(m_product_icon, !m_info.icon.empty());
    if (m_info.isCoinPack())
        showBonusLabel();
    else if (!hasKnownAction())
        logError(describe(m_info) + ": there is no action " + std::to_string(m_info.action) +
                 "; its button stays inactive");
    m_coins_txt->setText(toUTFString(m_info.coins));
    update();
    RUK_CATCH("void cShopItem::setInfo(const sShopItemInfo& info)")
}

void cShopItem::showBonusLabel()
{
    // BONUS_NONE and kinds above the last one must not reach getBonusProto(), whose null adopt()
    // would dereference. A kind below BONUS_NONE shows nothing either, but is not logged.
    const Int kind = m_info.bonus;
    if (kind > sShopItemInfo::BONUS_MOST_FAVOR)
        logError(describe(m_info) + ": there is no bonus label " + std::to_string(kind) + "; it shows none");
    const Bool shown = kind > sShopItemInfo::BONUS_NONE && kind <= sShopItemInfo::BONUS_MOST_FAVOR;
    // A label of another kind is replaced by a clone of the right prototype.
    if (m_bonus_label && shown && kind != m_bonus_kind)
    {
        cScavenger::discard(m_bonus_label);
        // Cleared so that the next block clones a label of the new kind.
        m_bonus_label = nullptr;
    }
    cShopView* shop = cShopView::getSingletonPtr();
    if (shown && !m_bonus_label && shop)
    {
        m_bonus_label = adopt(shop->getBonusProto(kind), this);
        m_bonus_kind = kind;
    }
    // A label no longer wanted is only hidden and kept together with its kind, so the same kind
    // can show it again without a new clone.
    if (m_bonus_label)
        showOrHide(m_bonus_label, shown);
}

Bool cShopItem::hasKnownAction() const
{
    return m_info.action >= sShopItemInfo::FIRST_ACTION && m_info.action <= sShopItemInfo::LAST_ACTION;
}

void cShopItem::update()
{
    RUK_TRY
    cShopView* shop = cShopView::getSingletonPtr();
    // A coin pack has no store to be paid in: no caption, no reaction, and no button to
    // press in vain; its note says so where the button would stand.
    const Bool acts = !m_info.isCoinPack() && hasKnownAction();
    showOrHide(m_buy_btn, acts);
    showOrHide(m_no_sale_txt, m_info.isCoinPack() && !m_no_sale_txt->m_text.empty());
    if (!acts)
    {
        // Clears what an earlier record may have left, so isDone() does not report a state for an
        // item without an action.
        m_done = false;
        m_buy_btn->setText(UTFString());
        active(false);
        return;
    }
    // For action 4 the key is PROFILE_SHOP_ACTION followed by "4"; a missing shop leaves the
    // caption alone but not the state. m_done has to be set before active(), because canReact()
    // reads it.
    m_done = cProfile::getInt(PROFILE_SHOP_ACTION + std::to_string(m_info.action)) != 0;
    if (shop)
        m_buy_btn->setText(m_done ? shop->getDoneTxt() : shop->getGetTxt());
    active(!m_done);
    RUK_CATCH("void cShopItem::update()")
}

// The flag is a wish, not an order: true on a coin pack or on a done item still disarms the
// button.
void cShopItem::active(Bool flag)
{
    RUK_TRY
    if (flag && canReact())
    {
        m_buy_btn->setOnUnclick(onBuyBtn_s);
        m_buy_btn->active(true);
        return;
    }
    // The callback stays set on the button, which is one reason onBuyBtn() asks canReact() again.
    m_buy_btn->active(false);
    RUK_CATCH("void cShopItem::active(Bool flag)")
}

void cShopItem::onBuyBtn_s(cView* btn)
{
    RUK_TRY
    if (cShopItem* item = dynamic_cast<cShopItem*>(btn->getParent()))
        item->onBuyBtn();
    RUK_CATCH("void cShopItem::onBuyBtn_s(cView* btn)")
}

void cShopItem::onBuyBtn()
{
    RUK_TRY
    if (!canReact())
        return;
    // Past canReact() the action is a known one, so the default branch covers actions 1, 2, 4 and
    // 5 and needs no range check.
    switch (m_info.action)
    {
    case 3:
    case 6:
        // Offers that answer with nothing at all.
        return;
    default:
        break;
    }
    cNotificationManager& notes = cNotificationManager::instance();
    notes.showWarning(cNotificationManager::NETWORK_IS_NOT_AVAILABLE, notes.m_defaultPosition);
    RUK_CATCH("void cShopItem::onBuyBtn()")
}
