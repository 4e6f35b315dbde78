#pragma once
#include "core/iEngineListener.h"
#include "ui/views/core/cControl.h"
#include "ui/views/core/cPicture.h"
#include <functional>

class cActionsController;
class cFlashEffect;
class cIconTextExt;
class cLevelUI;
class cUIButton;

// The level's parameters on the HUD: ecology, people and free power, each a
// number with an icon that turns bad below its threshold, and the men panel
// with free workers against all workers and a button that buys more. Which of
// them show grows with the player's progress
// ("MaxLaunchedLvl"); when a level starts they slide in, and the end of the
// slides ends the level's start effect.
class cParamPanel : public ruk::cControl, public ruk::iEngineListener
{
public:
    explicit cParamPanel(cLevelUI* parent);
    ~cParamPanel() override;

    // The tutorial tips about the parameters, once the tips are on.
    void process() override;
    // The control, "ParamPanel", the parameter texts and their tip buttons,
    // "pos0" to "pos4", "move_time", the men panel's parts; the panel starts
    // hidden.
    void loadXML(ruk::iXml* xml_doc) override;
    // A running slide waits while the panel is disabled (the level paused).
    void enabled() override;
    void disabled() override;

    // Shows the parameters the player's progress has reached and slides them in;
    // false, with nothing shown, below the first of them.
    ruk::Bool showPanel();
    void showPanel(ruk::Bool eco, ruk::Bool ppl, ruk::Bool power, ruk::Bool workers, ruk::Bool is_cheat);
    // The level's values, each limited to max_param_value; men_amount is its free
    // workers.
    void update(ruk::Int men_amount);
    // The workers button is active while hiring is open and affordable; until hiring
    // opens its tip says so instead of promising a hire.
    void updateMenBtn();

    static void onTipParamHover_s(ruk::cView* _btn);
    static void onHideTips_s(ruk::cView* _btn);
    static void onMenClick_s(ruk::cView* btn);
    // The hire button's tip: what it does, its price and the workers it brings; while
    // hiring is not open yet, the tip that says so.
    static void onMenHover_s(ruk::cView* btn);
    static void onMoveFinished_s(void* data);

    void onFullScreenChanged(ruk::Bool isFullScreen) override;
    void onWindowResized(const ruk::Vector2&, const ruk::Vector2&) override {}

    cIconTextExt* m_men_text;
    cUIButton* m_men_btn;
    cLevelUI* m_level_ui;
    ruk::cPicture* m_back;
    cIconTextExt* m_eco_text;
    cIconTextExt* m_ppl_text;
    cIconTextExt* m_power_text;
    cFlashEffect* m_power_flash;
    cFlashEffect* m_eco_flash;
    cFlashEffect* m_ppl_flash;
    cUIButton* m_eco_tip_btn;
    cUIButton* m_ppl_tip_btn;
    cUIButton* m_power_tip_btn;
    cUIButton* m_men_tip_btn;
    // The tag of the workers' tip its layout gives, shown once hiring is open.
    ruk::UTFString m_men_tip_tag;
    ruk::cPicture m_men_panel;
    // x offsets: 1 to 3 the strip's for that many parameters, 4 added with the
    // men panel, 0 the men panel's.
    ruk::Vector2 m_pos[5];
    // The x offsets from the strip of its three fields, left to right, as the layout
    // places ecology, people and power.
    ruk::Float m_field_x[3];
    cActionsController* m_back_mover;
    cActionsController* m_men_mover;
    ruk::Float m_move_time;
    ruk::Int m_moves_left;
    ruk::Bool m_show_tips;
    // What the level does when the slides have ended (its start effect ends) and
    // when the player buys workers (amount, price); empty until the level sets
    // them.
    std::function<void()> m_on_slides_finished;
    std::function<void(ruk::Int, ruk::Int)> m_on_buy_men;

private:
    // One slide of the view to x, the finish reported to onMoveFinished_s; without a slide
    // time the view is there at once.
    void slide(cActionsController* mover, ruk::cControl* view, ruk::Float x);
    // The parameter text with its tip button and its flash.
    void loadParam(ruk::iXml* xml_doc, const char* text_name, cIconTextExt* text, const char* tip_name,
                   cUIButton* tip_btn, ruk::Int threshold);
    // The shown parameter texts, the one each level brings first at the right end of the
    // strip's shown fields and each later one left of those before, so that a counter stands
    // in the same place on every level that shows it.
    void placeFields(ruk::Bool ppl, ruk::Bool power);
    // Whether the build panel is out of its slide; no tip is offered while it
    // moves.
    ruk::Bool offerTips() const;
};
