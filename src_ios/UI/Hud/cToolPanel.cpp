#include "UI/Hud/cToolPanel.h"
#include "Interface/iTutorialManager.h"
#include "Tutorial/TutorialTips.h"
#include "Tips/iTooltips.h"
#include "Tips/tipPlacement.h"
#include "Tutorial/TutorialGate.h"
#include "UI/Hud/cLevelUI.h"
#include "UI/Hud/cSpecialProgress.h"
#include "Units/cUnit.h"
#include "Units/cViewState.h"
#include "Level/cGame.h"
#include "Config/cGameConfig.h"
#include "UI/Buttons/cUIButton.h"
#include "core/cXmlManager.h"
#include "core/callStack.h"
#include "core/iXml.h"
#include "ui/input/uiInputManager.h"
#include "utils/fromString.h"
#include <OgreException.h>

using namespace ruk;

const char* const cToolPanel::LAYOUT_FILE = "UI/ToolPanel.xml";

namespace
{
// The tips of the panel's own, during which it stays open.
const Int OWN_TIPS[] = {TIP_ECO_FEATURE, TIP_DESTROY, TIP_SELL, TIP_REPAIR, TIP_POWER_FEATURE, TIP_DESTROY_PLATFORM};
// The tips the panel offers when it opens, tried in this order: the level, the id of the
// selected unit (empty: any unit) and the button pointed at.
struct sOpeningTip
{
    Int level;
    const char* unit_id;
    Int tip;
    cToolPanel::ACTION_TYPES button;
};
const sOpeningTip OPENING_TIPS[] = {
    {2, "", TIP_ECO_FEATURE, cToolPanel::ECO_UP_1},
    {13, CAFE_TUTOR_ID, TIP_POWER_FEATURE, cToolPanel::POWER_UP_1},
    {3, OLD_HOUSE_TUTOR_ID, TIP_DESTROY, cToolPanel::DESTROY_UNIT},
    {1, PLATFORM_TUTOR_ID, TIP_DESTROY_PLATFORM, cToolPanel::DESTROY_PLATFORM}};

Bool isOwnTip(Int tip)
{
    for (Int own : OWN_TIPS)
        if (tip == own)
            return true;
    return false;
}
} // namespace

cToolPanel::cToolPanel(cView* parent)
    : cControl(parent), m_game(nullptr), m_unit_view(nullptr), m_large_corners(), m_small_corners(),
      m_first_btn_pos(Vector2::ZERO), m_next_btn_offset(Vector2::ZERO), m_repair_tip_wanted(false),
      m_repair_tip_opened(false)
{
    RUK_TRY
    loadXML(cXmlManager::getSingletonPtr()->getXml(LAYOUT_FILE)->getXml());
    hide();
    iUnitPanel::install(this);
    RUK_CATCH("cToolPanel::cToolPanel( cView* parent )")
}

cToolPanel::~cToolPanel()
{
    if (iUnitPanel::installed() == this)
        iUnitPanel::install(nullptr);
}

void cToolPanel::loadXML(iXml* xml_doc)
{
    RUK_TRY
    cControl::loadXML(xml_doc);
    fromString(m_first_btn_pos, xml_doc->getAttribute("first_btn_pos"));
    fromString(m_next_btn_offset, xml_doc->getAttribute("next_btn_offset"));
    loadCorners(xml_doc);

    iXml* actions = nullptr;
    const UInt count = xml_doc->getChild("Actions", actions) && actions ? actions->getChildCount() : 0;
    // The panel addresses every action by its number.
    if (count < ACTIONS_COUNT)
        OGRE_EXCEPT(Ogre::Exception::ERR_INVALIDPARAMS,
                    "\"" + xml_doc->getDocumentName() + "\" holds " + std::to_string(count) +
                        " action entries under \"Actions\"; the unit action panel needs " +
                        std::to_string(ACTIONS_COUNT),
                    "cToolPanel::loadXML");
    m_buttons.assign(count, nullptr);
    const cButtonPrototype::tCallback hovers[ACTIONS_COUNT] = {
        onBuyEnemyUnitHover, nullptr,           nullptr, nullptr,          nullptr, nullptr, nullptr, onRepairBtnHover,
        onSellSlowBtnHover,  onDestroyBtnHover, nullptr, onDestroyBtnHover};
    const cButtonPrototype::tCallback clicks[ACTIONS_COUNT] = {onBuyEnemyUnit, nullptr,   nullptr, nullptr,
                                                               nullptr,        nullptr,   nullptr, onRepair,
                                                               onSellSlow,     onDestroy, nullptr, onDestroy};
    for (UInt index = 0; index < count; ++index)
    {
        iXml* entry = nullptr;
        actions->getChild(index, entry);
        cUIButton* btn = new cUIButton(this);
        btn->loadXML(entry);
        btn->hide();
        m_buttons[index] = btn;
        const String& caption = entry->getAttribute("Name");
        if (!caption.empty())
            btn->setText(caption);
        btn->setOnUnhover(onBtnUnHover);
        // The feature buttons get theirs when they are offered.
        if (index < ACTIONS_COUNT && clicks[index])
        {
            btn->setOnHover(hovers[index]);
            btn->setOnUnclick(clicks[index]);
        }
    }
    RUK_CATCH("void cToolPanel::loadXML( iXml* xml_doc )")
}

void cToolPanel::start(cUnitView* unit_view)
{
    RUK_TRY
    // A unit may be selected once the start effect has finished, and while the level runs.
    if (!m_game || (m_game->m_level_state != LEVEL_READY && m_game->m_level_state != LEVEL_RUNNING))
        return;
    stop();
    if (cSpecialProgress* progress = unit_view->getSpecialProgress())
        progress->reset();
    m_unit_view = unit_view;
    m_unit = unit_view->getUnit();
    unit_view->selectUnit();
    updateSelection();
    updateButtonsPos();
    show();
    updateUnitColor();
    if (m_repair_tip_wanted)
        m_repair_tip_opened = true;
    showOpeningTip();
    RUK_CATCH("void cToolPanel::start( cUnitView* unit_view )")
}

void cToolPanel::showOpeningTip()
{
    const cUnitPtr unit = m_unit_view->getUnit();
    if (!unit)
        return;
    for (const sOpeningTip& rule : OPENING_TIPS)
        if (rule.level == m_game->m_level && (!*rule.unit_id || unit->getId() == rule.unit_id) &&
            showTip(rule.tip, m_buttons[rule.button]))
            return;
}

void cToolPanel::stop()
{
    RUK_TRY
    if (isOwnTip(iTutorialManager::instance()->currentTipId()))
        return;
    if (!m_unit_view)
        return;
    m_unit_view->unselectUnit();
    m_unit_view->updateDimmish();
    m_unit_view = nullptr;
    m_unit.reset();
    m_repair_tip_opened = false;
    if (iTooltips* tips = iTooltips::get())
        tips->hideAllToolBtnTips();
    hide();
    RUK_CATCH("void cToolPanel::stop()")
}

void cToolPanel::dropLostUnit()
{
    if (!m_unit_view || !m_unit.expired())
        return;
    m_unit_view = nullptr;
    m_repair_tip_opened = false;
    if (iTooltips* tips = iTooltips::get())
        tips->hideAllToolBtnTips();
    hide();
}

void cToolPanel::updateButtonsPos()
{
    RUK_TRY
    // Laid out again as the money changes: a button still offered stays shown, so that the
    // one under a resting pointer keeps its hover and its price tip.
    const Int count = updateActions();
    for (size_t action = 0; action < m_buttons.size(); ++action)
        if (!m_offered.test(action))
            m_buttons[action]->hide();
    const Vector2& first = m_unit_view->getCellMin();
    const Vector2& last = m_unit_view->getCellMax();
    // Centred along x on the middle of the unit's bottom row; the y steps are not centred.
    Vector2 cell((first.x + last.x) / 2 - (count - 1) * m_next_btn_offset.x / 2 + m_first_btn_pos.x,
                 last.y + m_first_btn_pos.y);
    const cGameConfig* config = cGameConfig::getSingletonPtr();
    // A layer of their own, whatever the unit's depth: over the field's bubbles and the goals
    // column, where a unit at the left edge would put them under, and under the build panel,
    // where the front units of a large level would put them over its cards.
    const Float deep = config->toolpanel_btn_deep;
    const cUIButton* placed = nullptr;
    cRect row;
    for (cUIButton* btn : m_buttons)
    {
        if (!btn->m_visible)
            continue;
        btn->setDeep(deep);
        btn->setPosition(cZoomObj::modelToScreen(m_game->fromCellsToScreenPos(cell)));
        cell += m_next_btn_offset;
        row = placed ? unite(row, boxOf(btn)) : boxOf(btn);
        placed = btn;
    }
    // A unit at an edge of the window keeps its whole row of buttons inside it and off the
    // HUD's panels.
    cRect panels[cLevelUI::PANEL_BOXES];
    const cLevelUI* hud = m_game->getLevelUI();
    const size_t count_panels = hud ? hud->panelBoxes(panels) : 0;
    const Vector2 inside = placed ? clearingMove(row, panels, count_panels, windowBox()) : Vector2::ZERO;
    if (inside != Vector2::ZERO)
        for (cUIButton* btn : m_buttons)
            if (btn->m_visible)
                btn->setPosition(btn->getPosition() + inside);
    // The row may have moved under the pointer: each button takes or drops the hover there.
    for (cUIButton* btn : m_buttons)
        if (btn->isVisible())
            btn->pointerCheck();
    // Screen y grows downwards: a row that low would lie under the build panel.
    if (placed && placed->getPosition().y >= config->max_toolpanel_y)
        m_game->openHousePanel(false);
    RUK_CATCH("void cToolPanel::updateButtonsPos()")
}

Bool cToolPanel::getButtonsBox(cRect& box) const
{
    Bool any = false;
    for (const cUIButton* btn : m_buttons)
        if (btn->isVisible())
        {
            box = any ? unite(box, boxOf(btn)) : boxOf(btn);
            any = true;
        }
    return any;
}

Bool cToolPanel::isMouseOver()
{
    RUK_TRY
    const cInputManagerUI* input = cInputManagerUI::getSingletonPtr();
    if (!input)
        return false;
    const Vector2& pointer = input->getMousePosition();
    for (cUIButton* btn : m_buttons)
        if (btn->m_visible && btn->pointInRect(pointer))
            return true;
    return false;
    RUK_CATCH("Bool cToolPanel::isMouseOver()")
}

Bool cToolPanel::pointInRect(const Vector2& pnt)
{
    RUK_TRY
    const Bool over = isMouseOver();
    if (m_unit_view)
    {
        if (m_unit_view->pointInRect(pnt, false))
            return true;
        if (const cViewState* state = m_unit_view->getCurrentState())
            setSize(state->getLargestPartSize());
    }
    const Bool inside = cControl::pointInRect(pnt) || over;
    setSize(Vector2::ZERO);
    return inside;
    RUK_CATCH("Bool cToolPanel::pointInRect( const Vector2& pnt )")
}

void cToolPanel::hovered()
{
    RUK_TRY
    if (iTooltips* tips = iTooltips::get())
        tips->unitUnhovered();
    RUK_CATCH("void cToolPanel::hovered()")
}

void cToolPanel::process()
{
    RUK_TRY
    cControl::process();
    dropLostUnit();
    updateSelection();
    if (!m_game || !m_repair_tip_wanted || !m_repair_tip_opened)
        return;
    cUIButton* repair_btn = m_buttons[REPAIR_UNIT];
    if (repair_btn->m_visible && m_visible && repair_btn->isActive() && showTip(TIP_REPAIR, repair_btn))
        m_repair_tip_wanted = false;
    RUK_CATCH("void cToolPanel::process()")
}

void cToolPanel::updateUnitColor()
{
    RUK_TRY
    if (!m_unit_view)
        return;
    if (const cViewState* state = m_unit_view->getCurrentState())
        setColor(state->getColor());
    RUK_CATCH("void cToolPanel::updateUnitColor()")
}

void cToolPanel::updateUnitColor(cUnitPtr unit)
{
    if (m_unit_view && unit && m_unit_view->getUnit() == unit)
        updateUnitColor();
}

Bool cToolPanel::showTip(Int tip, cUIButton* btn, Int type)
{
    if (!iTutorialManager::instance()->checkAndShow(tip, type, false, btn, cUnitWPtr(), Vector2::ZERO))
        return false;
    if (iTooltips* tips = iTooltips::get())
        tips->hideAllTooltips();
    clearEnabledViews();
    addEnabledView(m_game->m_menu_button);
    addEnabledView(btn);
    clearEnabledUnits();
    addEnabledUnit(m_game->m_tutor_unit);
    return true;
}
