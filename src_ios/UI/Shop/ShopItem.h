#pragma once
#include "UI/Shop/sShopItemInfo.h"
#include "ui/views/core/cPicture.h"

namespace ruk
{
class cTextLine;
class cMultilineText;
}
class cIconText;
class cUIButton;

// One offer on a shop panel: a picture with a title, a description, a coin count, a
// product icon, an optional bonus label and a buy button. Nothing is sold in this
// edition: a coin pack shows its coins and, in place of its button (inactive, without
// caption and hidden), a note that it is not sold here; an action item's button tells whether the action was taken ("FA" + action in
// the profile) and answers a release with the network warning for actions 1, 2, 4 and 5.
class cShopItem : public ruk::cPicture
{
public:
    explicit cShopItem(ruk::cView* parent);
    // A clone of a prototype: copies of its look and children, with the default record.
    cShopItem(const cShopItem& proto);

    // The picture, "TitleTxt", "DescrTxt", "CoinsTxt", "ProductIcon", "BuyBtn",
    // "NoSaleTxt" and "RenderType" for the description.
    void loadXML(ruk::iXml* xml_doc) override;

    // Shows the record; a bonus above the known kinds or an action outside 1 to 6 is
    // logged with the item's title and gets no label or no reaction.
    void setInfo(const sShopItemInfo& info);
    // The buy button's caption and state from the record and the profile.
    void update();
    // Arms the buy button when the flag is set and the item can react; disarms it otherwise.
    void active(ruk::Bool flag);
    void onBuyBtn();
    static void onBuyBtn_s(ruk::cView* btn);

    const sShopItemInfo& getInfo() const { return m_info; }
    ruk::cTextLine* getTitleTxt() const { return m_title_txt; }
    ruk::cMultilineText* getDescrTxt() const { return m_descr_txt; }
    cIconText* getCoinsTxt() const { return m_coins_txt; }
    ruk::cPicture* getProductIcon() const { return m_product_icon; }
    ruk::cPicture* getBonusLabel() const { return m_bonus_label; }
    cUIButton* getBuyBtn() const { return m_buy_btn; }
    ruk::cTextLine* getNoSaleTxt() const { return m_no_sale_txt; }
    ruk::Bool isDone() const { return m_done; }

private:
    ruk::Bool hasKnownAction() const;
    // Only action items of a known action react to their button.
    ruk::Bool canReact() const { return !m_info.isCoinPack() && hasKnownAction() && !m_done; }
    void showBonusLabel();

    sShopItemInfo m_info;
    ruk::cTextLine* m_title_txt;
    ruk::cMultilineText* m_descr_txt;
    cIconText* m_coins_txt;
    ruk::cPicture* m_product_icon;
    ruk::cPicture* m_bonus_label;
    // The kind m_bonus_label was cloned for.
    ruk::Int m_bonus_kind;
    cUIButton* m_buy_btn;
    // Shown on a coin pack where an item's button stands: packs are not sold here.
    ruk::cTextLine* m_no_sale_txt;
    ruk::Bool m_done;
};
