#pragma once
#include "core/rukTypes.h"

// One offer of a shop panel as its layout describes it: a coin pack (action 0) or an
// action item (actions 1 to 6).
struct sShopItemInfo
{
    // Kinds of the bonus label of a coin pack.
    enum eBonus
    {
        BONUS_NONE = 0,
        BONUS_POPULAR = 1,
        BONUS_FAVOR = 2,
        BONUS_MOST_FAVOR = 3
    };
    static const ruk::Int FIRST_ACTION = 1;
    static const ruk::Int LAST_ACTION = 6;
    // The price of a coin pack whose price nobody gave; 0 marks an action item.
    static constexpr ruk::Float NO_PRICE = -1;

    ruk::UTFString title;
    ruk::UTFString descr;
    ruk::String icon;
    ruk::String btn;
    ruk::Int coins = 0;
    ruk::Float price = 0;
    // The offer's store id: kept with the item, never used, as nothing here is sold.
    ruk::String pid;
    ruk::Int bonus = BONUS_NONE;
    ruk::Int action = 0;

    ruk::Bool isCoinPack() const { return price != 0; }
};
