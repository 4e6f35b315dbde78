/*
 * Displays the state of a running level: money, rent, men, goals and the clock. The constructor
 * creates the children, loadXML lays them out, and init loads the two panels with files of their
 * own and connects the goals' update signal; they must run in that order. After that, money and
 * men arrive through onResourcesChanged, goals through the signal, and the clock through process
 * while m_timer_running is set. setPause switches both that flag and the input.
 */
#include "UI/Hud/cLevelUI.h"
#include "Config/GameStatics.h"
#include "Tips/iTooltips.h"
#include "UI/Hud/cGameUI.h"
#include "UI/Hud/cGoalsPanel.h"
#include "UI/Hud/cHousePanel.h"
#include "UI/Hud/cIconText.h"
#include "UI/Hud/cParamPanel.h"
#include "UI/Hud/cUnitProgress.h"
#include "UI/Hud/showGuiTip.h"
#include "Units/cUnitsConfig.h"
#include "Util/Util.h"
#include "Effects/cFlashEffect.h"
#include "Level/cGame.h"
#include "Config/cGameConfig.h"
#include "Level/cGameResources.h"
#include "Effects/cScaleEffect.h"
#include "UI/Buttons/cUIButton.h"
#include "core/cXmlManager.h"
#include "core/callStack.h"
#include "core/iXml.h"
#include "ui/utils/loadChild.h"
#include "ui/views/widgets/cProgressRadial.h"
#include "ui/views/widgets/cTextLine.h"
#include <OgreException.h>
#include <algorithm>

using namespace ruk;

namespace
{
const char* const HOUSE_PANEL_FILE = "UI/HousePanel.xml";
const char* const GOALS_PANEL_FILE = "UI/GoalsPanel.xml";
const Float HOUR = 3600.0f;
}

cLevelUI::cLevelUI(cGame* parent)
    : cAlphaBack(nullptr), m_param_panel(nullptr), m_goals_panel(nullptr), m_house_panel(nullptr),
      m_rent_text(nullptr), m_money(nullptr), m_flash_proto(nullptr), m_game(parent), m_time_text(nullptr),
      m_time_effect(nullptr), m_money_flash(nullptr), m_progress(nullptr), m_timer_running(false), m_rent_tip_btn(nullptr), m_money_tip_btn(nullptr), m_clock(nullptr)
{
    RUK_TRY
    m_param_panel = new cParamPanel(this);
    m_goals_panel = new cGoalsPanel(this);
    m_house_panel = new cHousePanel(this);
    m_rent_text = new cIconText(this);
    m_money = new cIconText(this);
    m_flash_proto = new cFlashEffect(this);
    m_flash_proto->hide();
    m_time_text = new cTextLine(this);
    m_time_effect = new cScaleEffect(m_time_text, m_time_text);
    m_progress = new cUnitProgress(this);
    m_rent_tip_btn = new cUIButton(this);
    m_money_tip_btn = new cUIButton(this);
    m_clock = new cProgressRadial(this);
    // The factory learns of this HUD here, and the destructor withdraws it only if no other HUD
    // has taken its place.
    if (cGameUI* factory = cGameUI::getSingletonPtr())
        factory->setLevelUI(this);
    RUK_CATCH("cLevelUI::cLevelUI(cGame* parent)")
}

cLevelUI::~cLevelUI()
{
    cGameUI* factory = cGameUI::getSingletonPtr();
    if (factory && factory->getLevelUI() == this)
        factory->setLevelUI(nullptr);
    // The signal holds a lambda that captured this HUD, so it must not outlive it.
    if (m_game && m_game->m_goals.m_sigUpdate)
        m_game->m_goals.m_sigUpdate = nullptr;
    // While its brief is open the goals panel stands alone as a root view: it
    // goes with the HUD in every case.
    if (m_goals_panel && !m_goals_panel->getParent())
        delete m_goals_panel;
}

void cLevelUI::loadXML(iXml* xml_doc)
{
    RUK_TRY
    cAlphaBack::loadXML(xml_doc);
    loadChild(xml_doc, "FlashEffectProto", m_flash_proto);
    m_flash_proto->hide();
    // Copied after the prototype has read its layout, so that the copy starts with those settings.
    // Until this line has run there is no money flash, so loadXML must come before the first
    // onResourcesChanged.
    m_money_flash = new cFlashEffect(*m_flash_proto, m_money);
    m_money_flash->setParent(m_money);
    loadChild(xml_doc, "ParamsPanel", m_param_panel);
    loadChild(xml_doc, "Money", m_money);
    loadChild(xml_doc, "ClockRadial", m_clock);
    loadChild(xml_doc, "TimeText", m_time_text);
    loadChild(xml_doc, "TimeScaleEffect", m_time_effect);
    // Prepared only after its attributes and the text it scales have been loaded.
    m_time_effect->init();
    loadChild(xml_doc, "CurRentText", m_rent_text);
    loadChild(xml_doc, "RentTipBtn", m_rent_tip_btn);
    loadChild(xml_doc, "MoneyTipBtn", m_money_tip_btn);
    loadChild(xml_doc, "Progress", m_progress);
    RUK_CATCH("void cLevelUI::loadXML(iXml* xml_doc)")
}

void cLevelUI::init()
{
    RUK_TRY
    m_house_panel->loadXML(cXmlManager::getSingletonPtr()->getXml(HOUSE_PANEL_FILE)->getXml());
    m_goals_panel->loadXML(cXmlManager::getSingletonPtr()->getXml(GOALS_PANEL_FILE)->getXml());
    // Connected after the goals panel has its layout, so that a signal never updates an unloaded
    // panel.
    m_game->m_goals.m_sigUpdate = [this]() { updateGameGoals(); };
    // The full money, uncapped and without a count, until the money next changes.
    m_money->setValue(m_game->getMoney());
    update();
    // The clock is drawn once by hand: process leaves it alone until setPause(false) starts the
    // timer.
    updateTimer();
    RUK_CATCH("void cLevelUI::init()")
}

void cLevelUI::process()
{
    RUK_TRY
    cAlphaBack::process();
    if (m_timer_running)
        updateTimer();
    RUK_CATCH("void cLevelUI::process()")
}

void cLevelUI::onResourcesChanged(cGameResources* res)
{
    RUK_TRY
    const cUnitsConfig& units = *cUnitsConfig::getSingletonPtr();
    const Int money = res->getItemValueById(units.unitIntType(RES_MONEY));
    const Int men = res->getItemValueById(units.unitIntType(RES_MEN));
    const cGameConfig& config = *cGameConfig::getSingletonPtr();
    // Once on each fall from above the critical value to it or below.
    if (config.critical_money_value < m_money->getValue() && money <= config.critical_money_value)
        m_money_flash->start();
    // The new figure goes in after the test above, which needs the counter's old one. With a
    // critical value of 100, a counter at 120 and money of 90 flash; a counter at 90 and money of
    // 80 do not.
    m_money->startChangeEffect(std::min(money, config.max_money_value), true);
    m_param_panel->update(men);
    m_house_panel->update();
    RUK_CATCH("void cLevelUI::onResourcesChanged( cGameResources* res )")
}

void cLevelUI::settleMoney()
{
    // Uses the same cap as onResourcesChanged, so the figure does not jump when a running count is
    // cut short.
    RUK_TRY
    m_money->setValue(std::min(m_game->getMoney(), cGameConfig::getSingletonPtr()->max_money_value));
    RUK_CATCH("void cLevelUI::settleMoney()")
}

// Boxes are packed from the front: if only the first and fourth panels are visible, they fill
// entries 0 and 1 and the result is 2. Entries from the returned count on are left as the caller
// had them. The list and the caller's array share PANEL_BOXES as their size, so a new panel needs
// that constant raised.
size_t cLevelUI::panelBoxes(cRect (&boxes)[PANEL_BOXES]) const
{
    // The parameter and house panels are dereferenced here, so both must exist; a null entry in
    // the list itself is skipped below.
    const cControl* panels[PANEL_BOXES] = {m_goals_panel, m_progress, m_param_panel->m_back,
                                           &m_param_panel->m_men_panel, m_house_panel->getMainBtn()};
    size_t count = 0;
    for (const cControl* panel : panels)
        if (panel && panel->isVisible())
            boxes[count++] = panel->getRect();
    return count;
}

void cLevelUI::update()
{
    RUK_TRY
    m_param_panel->update(m_game->m_resources.getItemValue(RES_MEN));
    m_house_panel->update();
    RUK_CATCH("void cLevelUI::update()")
}

void cLevelUI::setPause(Bool flag)
{
    // Set in both directions before the early return, so that a pause stops the clock too.
    RUK_TRY
    m_timer_running = !flag;
    if (flag)
    {
        disable();
        return;
    }
    enable();
    // The handlers are set at each resume, not in loadXML, so the tips stay silent until play
    // first begins.
    for (cUIButton* button : {m_rent_tip_btn, m_money_tip_btn})
    {
        button->setOnHover(onTipBtnHover_s);
        button->setOnUnhover(onHideTips_s);
    }
    // The house panel is brought up to date again, now that the HUD is enabled.
    m_house_panel->updateTabSelection();
    m_house_panel->update();
    RUK_CATCH("void cLevelUI::setPause(Bool flag)")
}

void cLevelUI::updateCurrentRent(Int rent)
{
    RUK_TRY
    if (rent <= 0)
    {
        m_rent_text->setText("0");
        return;
    }
    // The cap is applied after the rounding, so rounding up cannot push the text past it: with a
    // cap of 1000, a rounded 1005 shows as "+1000".
    const Int shown = std::min(roundPrice(Float(rent)), cGameConfig::getSingletonPtr()->max_income_value);
    m_rent_text->setText("+" + std::to_string(shown));
    RUK_CATCH("void cLevelUI::updateCurrentRent( Int rent )")
}

void cLevelUI::updateGameGoals()
{
    RUK_TRY
    if (!m_goals_panel)
        OGRE_EXCEPT(Ogre::Exception::ERR_INVALID_STATE, "m_goals_panel", "LeveUI");
    m_goals_panel->update();
    RUK_CATCH("void cLevelUI::updateGameGoals()")
}

void cLevelUI::updateTimer()
{
    RUK_TRY
    updateRadialTimer(Float(m_game->m_gold_time), Float(m_game->m_silver_time), m_game->getLevelTime());
    RUK_CATCH("void cLevelUI::updateTimer()")
}

// Each of the two spans takes half the dial, however long it is. With gold 60 and silver 120, 30 s
// gives 1 - 30/120 = 0.75, 60 s gives 0.5, 90 s gives 0.5 - 30/120 = 0.25, and 120 s gives 0. With
// gold 60 and silver 180, the 0.25 comes at 120 s instead.
void cLevelUI::updateRadialTimer(const Float& gold_time, const Float& slvr_time, const Float& cur_time)
{
    RUK_TRY
    // Where a quotient is undefined (a gold time of 0 at the start) the dial
    // stays as it is.
    Float value = m_clock->getProgress();
    if (cur_time <= gold_time)
    {
        // At 0 / 0 the result is NaN, which fails the comparison below and so never reaches the
        // dial.
        const Float v = 1.0f - cur_time / (2.0f * gold_time);
        if (v >= 0.5f)
            value = v;
    }
    else if (cur_time <= slvr_time)
    {
        // This branch is reached only with gold < cur_time <= silver, so the divisor is above
        // zero. A silver time no later than the gold time skips it, and the dial drops straight to
        // 0.
        const Float v = 0.5f - (cur_time - gold_time) / (2.0f * (slvr_time - gold_time));
        if (v >= 0.0f)
            value = v;
    }
    else
        value = 0.0f;
    m_clock->setProgress(value);
    m_clock->markChanged();
    m_clock->makeTransform();

    // The text is made without hours, so from 3600 s on dashes stand in for it.
    if (cur_time >= HOUR)
        m_time_text->setText("--:--");
    else
        m_time_text->setText(convertTimeToStr(Int(cur_time), false));
    RUK_CATCH("void cLevelUI::updateRadialTimer( const Float& gold_time, const "
              "Float& slvr_time, const Float& cur_time )")
}

// Answers false when the panel or its button is absent.
Bool cLevelUI::pointInMenBtn(const Vector2& pos)
{
    RUK_TRY
    return m_param_panel && m_param_panel->m_men_btn && m_param_panel->m_men_btn->pointInRect(pos);
    RUK_CATCH("Bool cLevelUI::pointInMenBtn( const Vector2& pos )")
}

void cLevelUI::startLevelTimeEffect()
{
    RUK_TRY
    m_time_effect->start();
    RUK_CATCH("void cLevelUI::startLevelTimeEffect()")
}

// The cast relies on setPause attaching this handler to cUIButton objects alone.
void cLevelUI::onTipBtnHover_s(cView* _btn)
{
    RUK_TRY
    showGuiTipOf(static_cast<cUIButton*>(_btn));
    RUK_CATCH("void cLevelUI::onTipBtnHover_s( cView* _btn )")
}

void cLevelUI::onHideTips_s(cView*)
{
    // Without a tooltip service there is nothing to hide.
    RUK_TRY
    if (iTooltips* tips = iTooltips::get())
        tips->hideAllTooltips();
    RUK_CATCH("void cLevelUI::onHideTips_s( cView* _btn )")
}
