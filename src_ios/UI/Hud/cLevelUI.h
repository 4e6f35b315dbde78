#pragma once
#include "ui/views/core/cAlphaBack.h"
#include "utils/cRect.h"
#include <cstddef>

namespace ruk
{
class cProgressRadial;
class cTextLine;
}
class cFlashEffect;
class cGame;
class cGameResources;
class cGoalsPanel;
class cHousePanel;
class cIconText;
class cParamPanel;
class cScaleEffect;
class cUIButton;
class cUnitProgress;

// The screen-fixed layer of a running level: the money counter with its
// low-money flash, the clock (a time text and a dial that runs down through the
// gold and the silver time), the current rent, two tip buttons and a plain
// progress bar. It owns the goals and the parameter panels and is the parent of
// every effect the HUD effects factory hands out, so they all go with the
// level. It decides nothing about the level: it only displays.
class cLevelUI : public ruk::cAlphaBack
{
public:
    // A root view; the level keeps the pointer.
    explicit cLevelUI(cGame* parent);
    ~cLevelUI() override;

    // While the timer runs, the clock follows the level's time.
    void process() override;
    // The "LevelUI" element: "FlashEffectProto" first (the parameter panel copies
    // it while it loads), then "ParamsPanel", "Money", "ClockRadial", "TimeText",
    // "TimeScaleEffect", "CurRentText", "RentTipBtn", "MoneyTipBtn" and
    // "Progress".
    void loadXML(ruk::iXml* xml_doc) override;
    // Start of play: the goals panel's layout, the full money uncapped, the
    // counts and the clock.
    virtual void init();

    // Money (flashing when it falls to the critical value, counting up to the
    // display cap) and the men counts.
    void onResourcesChanged(cGameResources* res);
    void update();
    // The money counter shows the purse at once, a running count cut short: the figure that
    // met a goal is on the screen before the results.
    void settleMoney();
    // The most panels panelBoxes gives.
    static const size_t PANEL_BOXES = 5;
    // The screen boxes of the shown panels that the field's controls keep clear of: the
    // goals column, the plate of money and clock, the parameter strip, the workers' board and
    // the build panel's button; returns how many it wrote.
    size_t panelBoxes(ruk::cRect (&boxes)[PANEL_BOXES]) const;
    // Paused, the HUD takes no input and the clock stands; resumed, the tip
    // buttons answer.
    void setPause(ruk::Bool flag);
    // "0" for no rent, otherwise "+" and the rent rounded to 5, at most
    // max_income_value; the coin beside it says it is money, as at the money counter.
    void updateCurrentRent(ruk::Int rent);
    void updateGameGoals();
    void updateTimer();
    // The dial from 1 at the start to 0.5 at the gold time and 0 at the silver
    // time; the text "MM:SS" of whole seconds, or "--:--" from an hour on.
    void updateRadialTimer(const ruk::Float& gold_time, const ruk::Float& slvr_time, const ruk::Float& cur_time);
    ruk::Bool pointInMenBtn(const ruk::Vector2& pos);
    // The clock text pulses when the level begins to run.
    void startLevelTimeEffect();

    static void onTipBtnHover_s(ruk::cView* _btn);
    static void onHideTips_s(ruk::cView* _btn);

    cParamPanel* m_param_panel;
    cGoalsPanel* m_goals_panel;
    cHousePanel* m_house_panel;
    // The current rent with its coin.
    cIconText* m_rent_text;
    cIconText* m_money;
    // Never shown: the parameter panel copies it for its own warning flashes.
    cFlashEffect* m_flash_proto;
    cGame* m_game;
    ruk::cTextLine* m_time_text;
    cScaleEffect* m_time_effect;
    // A copy of the prototype under the money counter, made by loadXML.
    cFlashEffect* m_money_flash;
    cUnitProgress* m_progress;
    ruk::Bool m_timer_running;
    cUIButton* m_rent_tip_btn;
    cUIButton* m_money_tip_btn;
    ruk::cProgressRadial* m_clock;
};
