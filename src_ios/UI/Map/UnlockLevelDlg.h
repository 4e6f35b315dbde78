#pragma once
#include "UI/Dialogs/cComposite.h"
#include "Level/sLevelInfo.h"

class cIconText;
class cMapView;

// The dialog over the district map for a level the unlock table locks ("UI/UnlockLvl.xml"):
// the lock's title, text and picture, and two ways out of the lock: free once the player's
// repute reaches the lock's stars, or for the lock's price in coins. A line says which of
// the two the dialog offers and how many stars or coins it takes, and another the coins the
// player has. An unlocked level
// starts after the fade-out; closing gives the map back. The map keeps the dialog, which
// has no parent, and discards it with itself.
class cUnlockLevelDlg : public cComposite
{
public:
    static const char* const LAYOUT;

    explicit cUnlockLevelDlg(cMapView* map);
    ~cUnlockLevelDlg() override;

    void loadXML(ruk::iXml* xml_doc) override;
    void onAlphaShow() override;
    void onAlphaHide() override;

    // Fills the dialog for the level and fades it in over the map.
    void open(sLevelInfo& lvl_info);
    void unlockWithStars();
    // With too few coins the shop is asked for instead, and nothing is spent.
    void unlockWithCoins();
    // Pays the lock's price from "MCoins" and unlocks the level; false, with nothing
    // changed, when the coins do not reach the price.
    ruk::Bool unlockLvlByNumber(ruk::Int lvl_num);
    // The buttons stop answering at once; the dialog fades out.
    void close();
    // The dialog waits, disabled, under the shop, which gives it back when it closes.
    void onBuyCoins();

    static void onUnlockBtn_s(ruk::cView* v);
    static void onBuyBtn_s(ruk::cView* v);
    static void onCloseBtn_s(ruk::cView* v);
    static void onBuyCoins_s(ruk::cView* v);

    // The free way's line: its text, the player's stars, the word between ("of") and the
    // stars the lock asks for, so that it reads as what the player has against what is needed.
    static ruk::UTFString starsCostText(const ruk::UTFString& text, const ruk::UTFString& of, ruk::Int have,
                                        ruk::Int need);

    cIconText* getStarsTxt() const { return m_stars_txt; }
    ruk::Int getLevel() const { return m_lvl; }

private:
    // Fills the texts, picture and the choice of buttons for another level.
    void fill(ruk::Int lvl, ruk::Int repute);
    // The line of that name shows its loaded text, a blank and the number.
    void showNumbered(const char* name, const ruk::UTFString& text, ruk::Int number);

    cMapView* m_map;
    ruk::Int m_lvl;
    ruk::Int m_stars;
    ruk::Int m_coins;
    ruk::UTFString m_lvl_text;
    ruk::UTFString m_buy_text;
    // The loaded texts of "StarsCost", "CoinsCost" and "PurseText".
    ruk::UTFString m_stars_cost_text;
    ruk::UTFString m_coins_cost_text;
    ruk::UTFString m_purse_text;
    // The word between the player's stars and the lock's ("stars_of"), translated.
    ruk::UTFString m_stars_of_text;
    ruk::Bool m_unlocked;
    sLevelInfo m_lvl_info;
    cIconText* m_stars_txt;
};
