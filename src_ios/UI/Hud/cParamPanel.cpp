/*
 * Shows a level's parameters on the HUD and keeps them current. loadXML fills the parts the
 * constructor made and leaves the panel hidden; showPanel picks the fields by the player's
 * progress, places them and starts one or two slides, whose ends meet in onMoveFinished_s through
 * the shared counter m_moves_left. update copies the game's numbers into the texts, and hiringOpen
 * ties the hire button, its click and its tips to one tutorial state. process offers the tutorial
 * tips once m_show_tips is set.
 */
#include "UI/Hud/cParamPanel.h"
#include "Config/GameStatics.h"
#include "Interface/iTutorialManager.h"
#include "Tips/iTooltips.h"
#include "Tutorial/TutorialTips.h"
#include "Tutorial/TutorialGate.h"
#include "Tweener/cActionTween.h"
#include "Tweener/cActionsController.h"
#include "Tweener/tween/Easing.h"
#include "UI/Hud/cHousePanel.h"
#include "UI/Hud/cIconTextExt.h"
#include "UI/Hud/cLevelUI.h"
#include "UI/Hud/showGuiTip.h"
#include "Effects/cFlashEffect.h"
#include "Level/cGame.h"
#include "Config/cGameConfig.h"
#include "UI/Buttons/cUIButton.h"
#include "core/cEngine.h"
#include "core/cProfile.h"
#include "core/callStack.h"
#include "core/iStringManager.h"
#include "core/iXml.h"
#include "ui/utils/loadChild.h"
#include "ui/utils/uiScavenger.h"
#include "utils/fromString.h"
#include <algorithm>

using namespace ruk;

namespace
{
// With a limit of 99, 120 becomes 99 and -120 becomes -99.
Int clampParam(Int value, Int limit) { return std::max(-limit, std::min(value, limit)); }

// The workers' tip while hiring is not open yet: it promises no hire.
const char* const HIRE_LATER_TIP = "tip_workers_later";
// The key in the string table of what the hire button does.
const char* const HIRE_TITLE = "hire_workers";

// Hiring opens with the tip that teaches it.
Bool hiringOpen()
{
    // The first half covers the time after the tip, the second the time while it is on screen;
    // currentTipId counts only together with isTipShown.
    const iTutorialManager* tutorial = iTutorialManager::instance();
    return tutorial->isTipDone(TIP_BUY_MEN) || (tutorial->isTipShown() && tutorial->currentTipId() == TIP_BUY_MEN);
}

// The flash on each fall from above the threshold to it or below.
void flashOnFall(cFlashEffect* flash, Int shown, Int value, Int threshold)
{
    // Only the crossing counts: with threshold 0, a change from 2 to 0 flashes, while 0 to -3 does
    // not, since the shown value was no longer above it.
    if (shown > threshold && value <= threshold)
        flash->start();
}

cFlashEffect* flashUnder(cLevelUI* hud, cIconTextExt* text)
{
    // The flash is a copy of the HUD's prototype, so the HUD must have m_flash_proto before this
    // panel loads its layout.
    cFlashEffect* flash = new cFlashEffect(*hud->m_flash_proto, text);
    flash->setParent(text);
    return flash;
}
}

cParamPanel::cParamPanel(cLevelUI* parent)
    : cControl(parent), m_men_text(nullptr), m_men_btn(nullptr), m_level_ui(parent), m_back(nullptr),
      m_eco_text(nullptr), m_ppl_text(nullptr), m_power_text(nullptr), m_power_flash(nullptr), m_eco_flash(nullptr),
      m_ppl_flash(nullptr), m_eco_tip_btn(nullptr), m_ppl_tip_btn(nullptr), m_power_tip_btn(nullptr),
      m_men_tip_btn(nullptr), m_men_panel(this), m_back_mover(nullptr), m_men_mover(nullptr), m_move_time(0),
      m_moves_left(0), m_show_tips(false)
{
    RUK_TRY
    std::fill(m_pos, m_pos + 5, Vector2::ZERO);
    std::fill(m_field_x, m_field_x + 3, 0.0f);
    m_back = new cPicture(this);
    m_eco_text = new cIconTextExt(m_back);
    m_eco_tip_btn = new cUIButton(m_eco_text);
    m_ppl_text = new cIconTextExt(m_back);
    m_ppl_tip_btn = new cUIButton(m_ppl_text);
    m_power_text = new cIconTextExt(m_back);
    m_power_tip_btn = new cUIButton(m_power_text);
    m_men_text = new cIconTextExt(&m_men_panel);
    // onMenClick_s finds the panel as this button's grandparent, so the button has to stay a
    // direct child of m_men_panel, and that one a direct child of the panel.
    m_men_btn = new cUIButton(&m_men_panel);
    m_men_tip_btn = new cUIButton(&m_men_panel);
    m_back_mover = new cActionsController(nullptr);
    m_men_mover = new cActionsController(nullptr);
    if (cEngine* engine = cEngine::getSingletonPtr())
        engine->registerListener(this);
    RUK_CATCH("cParamPanel::cParamPanel( cLevelUI* parent )")
}

cParamPanel::~cParamPanel()
{
    // Actions in the movers carry this panel as their callback data, so they must not outlive it.
    cScavenger::discard(m_back_mover);
    cScavenger::discard(m_men_mover);
    if (cEngine* engine = cEngine::getSingletonPtr())
        engine->unregisterListener(this);
}

void cParamPanel::loadParam(iXml* xml_doc, const char* text_name, cIconTextExt* text, const char* tip_name,
                            cUIButton* tip_btn, Int threshold)
{
    loadChild(xml_doc, text_name, text);
    text->m_ok_threshold = threshold;
    loadChild(xml_doc, tip_name, tip_btn);
}

void cParamPanel::loadXML(iXml* xml_doc)
{
    RUK_TRY
    cControl::loadXML(xml_doc);
    loadChild(xml_doc, "ParamPanel", m_back);
    m_back->hide();
    loadParam(xml_doc, "EcoText", m_eco_text, "EcoTipBtn", m_eco_tip_btn,
              cGameConfig::getSingletonPtr()->critical_eco_value);
    loadParam(xml_doc, "PplText", m_ppl_text, "PplTipBtn", m_ppl_tip_btn, 1);
    loadParam(xml_doc, "PowerText", m_power_text, "PowerTipBtn", m_power_tip_btn, 0);
    const cIconTextExt* const texts[] = {m_eco_text, m_ppl_text, m_power_text};
    // The offsets are taken from the layout's own places, before placeFields moves the texts. With
    // the strip at x 100 and the texts at 110, 170 and 230 they are 10, 70 and 130.
    for (Int i = 0; i < 3; ++i)
        m_field_x[i] = texts[i]->getPosition().x - m_back->getPosition().x;
    m_power_flash = flashUnder(m_level_ui, m_power_text);
    m_eco_flash = flashUnder(m_level_ui, m_eco_text);
    m_ppl_flash = flashUnder(m_level_ui, m_ppl_text);
    for (Int i = 0; i < 5; ++i)
        fromString(m_pos[i], xml_doc->getAttribute("pos" + std::to_string(i)));
    // Without a slide time the parts arrive in the first frame.
    m_move_time = 0;
    fromString(m_move_time, xml_doc->getAttribute("move_time"));
    loadChild(xml_doc, "MenPanel", &m_men_panel);
    loadChild(xml_doc, "MenText", m_men_text);
    loadChild(xml_doc, "MenBtn", m_men_btn);
    loadChild(xml_doc, "MenTipBtn", m_men_tip_btn);
    // updateMenBtn overwrites this caption while hiring is closed, so the layout's tag is kept
    // here to be put back later.
    if (m_men_tip_btn->getCaption())
        m_men_tip_tag = m_men_tip_btn->getCaption()->m_text;
    m_men_panel.hide();
    m_men_btn->setOnClick(onMenClick_s);
    m_men_btn->setOnHover(onMenHover_s);
    m_men_btn->setOnUnhover(onHideTips_s);
    for (cUIButton* tip : {m_eco_tip_btn, m_ppl_tip_btn, m_power_tip_btn, m_men_tip_btn})
    {
        tip->setOnHover(onTipParamHover_s);
        tip->setOnUnhover(onHideTips_s);
    }
    hide();
    RUK_CATCH("void cParamPanel::loadXML( iXml* xml_doc )")
}

Bool cParamPanel::showPanel()
{
    RUK_TRY
    const Int level = cProfile::getInt(PROFILE_MAX_LAUNCHED_LVL);
    const cGameConfig& config = *cGameConfig::getSingletonPtr();
    // With limits of 2, 4, 6 and 8 for ecology, workers, people and power, level 5 shows ecology
    // and workers. The chain relies on the configuration's limits rising in this order.
    if (level < config.show_eco_param_lvl)
        return false;
    if (level < config.show_worker_param_lvl)
        showPanel(true, false, false, false, false);
    else if (level < config.show_ppl_param_lvl)
        showPanel(true, false, false, true, false);
    else if (level < config.show_power_param_lvl)
        showPanel(true, true, false, true, false);
    else
        showPanel(true, true, true, true, false);
    return true;
    RUK_CATCH("Bool cParamPanel::showPanel()")
}

// The first and last arguments are ignored: ecology is shown on each call. The number of shown
// fields picks the strip's offset, so ecology and people with the men panel slide the strip to
// m_pos[2] + m_pos[4], counted from this panel's screen position.
void cParamPanel::showPanel(Bool, Bool ppl, Bool power, Bool workers, Bool)
{
    RUK_TRY
    m_eco_text->show();
    Int shown = 1;
    if (ppl)
    {
        m_ppl_text->show();
        shown = 2;
    }
    else
        m_ppl_text->hide();
    if (power)
    {
        m_power_text->show();
        ++shown;
    }
    else
        m_power_text->hide();
    placeFields(ppl, power);
    Vector2 target = m_pos[shown];
    m_back->show();
    if (workers)
    {
        m_men_panel.show();
        target += m_pos[4];
    }
    else
        m_men_panel.hide();
    const Vector2 origin = getScreenPosition();
    show();
    // Set before the slides start, since without a slide time slide reports its end before it
    // returns. From 2, the first end leaves 1 and only the second one goes on to the level's
    // handler.
    m_moves_left = workers ? 2 : 1;
    slide(m_back_mover, m_back, origin.x + target.x);
    if (workers)
        slide(m_men_mover, &m_men_panel, origin.x + m_pos[0].x);
    RUK_CATCH("void cParamPanel::showPanel( Bool eco, Bool ppl, Bool power, Bool "
              "workers, Bool is_cheat )")
}

void cParamPanel::placeFields(Bool ppl, Bool power)
{
    cIconTextExt* shown[3] = {m_eco_text, nullptr, nullptr};
    Int count = 1;
    if (ppl)
        shown[count++] = m_ppl_text;
    if (power)
        shown[count++] = m_power_text;
    const Float strip = m_back->getPosition().x;
    // The offsets are handed out backwards. With three fields ecology gets m_field_x[2], people
    // [1] and power [0]; ecology alone gets m_field_x[0]. Only x changes.
    for (Int i = 0; i < count; ++i)
        shown[i]->setPosition(Vector2(strip + m_field_x[count - 1 - i], shown[i]->getPosition().y));
}

void cParamPanel::slide(cActionsController* mover, cControl* view, Float x)
{
    // The earlier slide is cleared first, so that two do not move the same view. x is a screen
    // coordinate but setPosition takes the view's own, so the distance still to go is added to the
    // view's position: own x 40, screen x 140 and target 200 give 100.
    mover->clear();
    // Only x changes; the layout's positions are the view's own, its screen alignment aside.
    const Vector2 end = view->getPosition() + Vector2(x - view->getScreenPosition().x, 0);
    if (m_move_time <= 0)
    {
        view->setPosition(end);
        onMoveFinished_s(this);
        return;
    }
    cAction* action = new cAction();
    action->addParam(new cTweenPositionsParam(action, view->getPosition(), end, view, m_move_time, tween::QUART,
                                              tween::EASE_IN_OUT, 0));
    action->m_callback = onMoveFinished_s;
    // onMoveFinished_s casts the void pointer straight back to cParamPanel, so exactly that
    // pointer type must be passed.
    action->m_userData = this;
    mover->addAction(action);
    mover->start();
}

void cParamPanel::onMoveFinished_s(void* data)
{
    RUK_TRY
    cParamPanel* panel = static_cast<cParamPanel*>(data);
    if (panel && --panel->m_moves_left > 0)
        return;
    if (panel && panel->m_on_slides_finished)
        panel->m_on_slides_finished();
    RUK_CATCH("void cParamPanel::onMoveFinished_s()")
}

void cParamPanel::update(Int men_amount)
{
    RUK_TRY
    const cGameConfig& config = *cGameConfig::getSingletonPtr();
    cGame* game = m_level_ui->m_game;
    const Int limit = config.max_param_value;

    const Int eco = clampParam(game->m_eco_value, limit);
    // The text still holds the former value here, so each flash check has to come before the
    // startChangeEffect that replaces it.
    flashOnFall(m_eco_flash, m_eco_text->getValue(), eco, config.critical_eco_value);
    m_eco_text->startChangeEffect(eco, true);

    const Int ppl = std::min(game->m_ppl_value, limit);
    flashOnFall(m_ppl_flash, m_ppl_text->getValue(), ppl, 0);
    m_ppl_text->startChangeEffect(ppl, true);

    const Int power = clampParam(game->getFreePower(), limit);
    flashOnFall(m_power_flash, m_power_text->getValue(), power, 0);
    m_power_text->startChangeEffect(power, true);

    m_men_text->setText(std::to_string(men_amount) + "/" + std::to_string(game->m_workers));
    m_men_text->update(men_amount);
    updateMenBtn();
    RUK_CATCH("void cParamPanel::update(Int men_amount)")
}

void cParamPanel::updateMenBtn()
{
    const cGameConfig& config = *cGameConfig::getSingletonPtr();
    const cGame* game = m_level_ui->m_game;
    const Bool open = hiringOpen();
    // The empty test stands before front(), which needs at least one row. Only the first row
    // counts as the offer, here as in the click and the tip.
    const Bool can_buy = open && !config.m_buy_men_table.empty() &&
                         game->getMoney() >= config.m_buy_men_table.front().price &&
                         game->m_workers < config.max_workers_value;
    m_men_btn->active(can_buy);
    m_men_tip_btn->setText(open ? m_men_tip_tag : UTFString(HIRE_LATER_TIP));
}

void cParamPanel::onMenClick_s(cView* btn)
{
    RUK_TRY
    if (!hiringOpen())
        return;
    // hiringOpen is asked before the tip is stopped, because the tip on screen may be all that
    // holds hiring open.
    iTutorialManager* tutorial = iTutorialManager::instance();
    if (tutorial->isTipShown() && tutorial->currentTipId() == TIP_BUY_MEN)
        tutorial->stopCurrentTip();
    const RES_PRICES& table = cGameConfig::getSingletonPtr()->m_buy_men_table;
    cParamPanel* panel = dynamic_cast<cParamPanel*>(btn->getParent()->getParent());
    if (!panel || table.empty() || !panel->m_on_buy_men)
        return;
    panel->m_on_buy_men(table.front().amount, table.front().price);
    RUK_CATCH("void cParamPanel::onMenClick_s( cView* btn )")
}

void cParamPanel::onMenHover_s(cView* btn)
{
    RUK_TRY
    makeWayForHudTip();
    iTooltips* tips = iTooltips::get();
    const RES_PRICES& table = cGameConfig::getSingletonPtr()->m_buy_men_table;
    if (!tips || table.empty())
        return;
    if (!hiringOpen())
    {
        tips->showGuiInfoTip(HIRE_LATER_TIP, btn);
        return;
    }
    iStringManager* strings = iStringManager::getSingletonPtr();
    // The two resource sets keep cost and gain apart: for a row with price 500 and amount 2 they
    // are price(500, 0) and price(0, 2). Without a string manager the key itself is the title.
    tips->showHireTip(btn, strings ? strings->getString(HIRE_TITLE) : UTFString(HIRE_TITLE),
                      cGameResources::price(table.front().price, 0), cGameResources::price(0, table.front().amount));
    RUK_CATCH("void cParamPanel::onMenHover_s( cView* btn )")
}

void cParamPanel::onTipParamHover_s(cView* _btn)
{
    RUK_TRY
    showGuiTipOf(static_cast<cUIButton*>(_btn));
    RUK_CATCH("void cParamPanel::onTipParamHover_s( cView* _btn )")
}

void cParamPanel::onHideTips_s(cView*)
{
    RUK_TRY
    if (iTooltips* tips = iTooltips::get())
        tips->hideAllTooltips();
    RUK_CATCH("void cParamPanel::onHideTips_s( cView* _btn )")
}

void cParamPanel::process()
{
    RUK_TRY
    cControl::process();
    if (!m_show_tips)
        return;
    iTutorialManager* tutorial = iTutorialManager::instance();
    const std::pair<Int, cView*> tips[] = {
        {TIP_ECOLOGY, m_eco_text}, {TIP_WORKERS, m_men_text}, {TIP_PEOPLE, m_ppl_text}, {TIP_POWER, m_power_text}};
    // The order of the list is the order of precedence. A tip that shows ends the frame's work, so
    // no second one is offered with it, and while the build panel slides checkAndShow is not
    // called for these four.
    for (const auto& tip : tips)
        if (offerTips() && tutorial->checkAndShow(tip.first, TIP_TYPE_PAUSING, true, tip.second, cUnitWPtr(), Vector2::ZERO))
        {
            if (iTooltips* tips = iTooltips::get())
                tips->hideAllTooltips();
            return;
        }
    if (!tutorial->checkAndShow(TIP_BUY_MEN, TIP_TYPE_POINTER, false, m_men_btn, cUnitWPtr(), Vector2::ZERO))
        return;
    // The tip now on screen opens hiring, so the button and its tip text are refreshed at once.
    updateMenBtn();
    if (iTooltips* tips = iTooltips::get())
        tips->hideAllTooltips();
    // Clearing comes first, or it would also drop the menu button, the hire button and the
    // tutorial unit that are added next.
    clearEnabledViews();
    cGame* game = m_level_ui->m_game;
    addEnabledView(game->m_menu_button);
    addEnabledView(m_men_btn);
    clearEnabledUnits();
    addEnabledUnit(game->m_tutor_unit);
    RUK_CATCH("void cParamPanel::process()")
}

Bool cParamPanel::offerTips() const
{
    const cHousePanel* houses = m_level_ui->m_house_panel;
    return !houses || !houses->m_moving;
}

void cParamPanel::enabled()
{
    cControl::enabled();
    m_back_mover->resume();
    m_men_mover->resume();
}

void cParamPanel::disabled()
{
    cControl::disabled();
    m_back_mover->pause();
    m_men_mover->pause();
}

void cParamPanel::onFullScreenChanged(Bool)
{
    RUK_TRY
    cGame* game = m_level_ui->m_game;
    // The slide targets rest on screen positions, so they are worked out anew. The game may still
    // be null, as the panel listens to the engine from its construction on. When showPanel slides
    // the parts again, their end also runs m_on_slides_finished again.
    if (game && game->m_level_state > 0)
        showPanel();
    RUK_CATCH("void cParamPanel::onFullScreenChanged( bool isFullScreen )")
}
