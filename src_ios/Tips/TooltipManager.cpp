// The tooltip manager's own part: its views and layout, the show and hide rules every tip
// shares, the cost check on resource changes and the message tips.
#include "Tips/TooltipManager.h"
#include "Config/GameStatics.h"
#include "Tips/cCascadeTip.h"
#include "Tips/cChildTip.h"
#include "Tips/cTip.h"
#include "Tips/cTipHolder.h"
#include "Tips/cTipRowItem.h"
#include "Tips/cToolTip.h"
#include "Units/cUnit.h"
#include "Config/cGameConfig.h"
#include "Level/cGameResources.h"
#include "Effects/cScaleEffect.h"
#include "core/cXmlManager.h"
#include "core/callStack.h"
#include "core/iXml.h"
#include "ui/utils/uiScavenger.h"
#include "ui/views/core/cControl.h"

using namespace ruk;

const char* const TooltipManager::LAYOUT_FILE = "UI/Tooltip.xml";

namespace
{
// The index is the eRow value: loadXML() loads ROW_ELEMENTS[i] into m_rows[i], so a new row needs
// its name at the matching place.
const char* const ROW_ELEMENTS[TooltipManager::ROWS_COUNT] = {
    "EcoParam",  "PplParam", "PwrParam",    "RentParam", "PplCapLbl", "PplCapValue", "NeededLbl",
    "MoneyValue", "MenValue", "EffectsLbl", "PwrEffect", "EcoEffect", "IncomeLbl",   "ActionBtn"};
const char* const TIP_ELEMENTS[] = {"NormalUnitTip", "ProblemUnitTip", "ToolBtnTip", "UpgradeBtnTip"};
const char* const TOOL_TIP_ELEMENTS[TooltipManager::TOOL_TIPS_COUNT] = {
    "BuildCategoryTip", "BuildHouseTip", "BuildCommercialTip", "BuildCommercialTipWithCapacity",
    "BuildEcoTip",      "BuildIndustrialTip", "GuiTip",           "InfoTip"};
// The tool tips that bring a second tip.
const bool IS_CASCADE[TooltipManager::TOOL_TIPS_COUNT] = {true, false, true, true, true, false, false, false};

// Loads the view from the element of that name when the layout has it.
template <class tView>
void loadFrom(iXml* root, const char* element, tView* view)
{
    // A missing element is not an error: the view keeps the state its constructor gave it.
    iXml* xml = nullptr;
    if (root->getChild(element, xml) && xml)
        view->loadXML(xml);
}
} // namespace

TooltipManager::TooltipManager()
    : cView(nullptr), m_current_tip(nullptr), m_normal_unit_tip(nullptr), m_problem_unit_tip(nullptr),
      m_tool_btn_tip(nullptr), m_upgrade_btn_tip(nullptr), m_rows(), m_money_flash(nullptr),
      m_workers_flash(nullptr), m_current_tool_tip(nullptr), m_tool_tips()
{
    RUK_TRY
    // A missing layout fails before any view is made.
    cXmlManager::getSingletonPtr()->getXml(LAYOUT_FILE);
    for (cTipRowItem*& row : m_rows)
        row = new cTipRowItem();
    for (cTip** tip : {&m_normal_unit_tip, &m_problem_unit_tip, &m_tool_btn_tip, &m_upgrade_btn_tip})
        *tip = new cTip(nullptr);
    for (Int i = 0; i < TOOL_TIPS_COUNT; ++i)
        m_tool_tips[i] = IS_CASCADE[i] ? new cCascadeTip(nullptr) : new cToolTip(nullptr);
    // loadXML() writes through the row and tip pointers without checking them, so all the views
    // have to exist by now.
    loadXML();
    enable();
    show();
    // Tooltips installed before, as the tests' doubles are, stay in place.
    if (!get())
        install(this);
    RUK_CATCH("TooltipManager::TooltipManager()")
}

TooltipManager::~TooltipManager()
{
    // Another object may be the installed one, as when tooltips were there before this manager,
    // and it must stay installed.
    if (get() == this)
        install(nullptr);
    // Hiding makes the tips root views and hands the rows back before they all go.
    hideAllTooltips();
    for (cTipRowItem* row : m_rows)
        cScavenger::discard(row);
    for (cTip* tip : {m_normal_unit_tip, m_problem_unit_tip, m_tool_btn_tip, m_upgrade_btn_tip})
        cScavenger::discard(tip);
    for (cToolTip* tip : m_tool_tips)
        cScavenger::discard(tip);
    m_tip_unit.reset();
}

void TooltipManager::loadXML()
{
    RUK_TRY
    iXml* root = cXmlManager::getSingletonPtr()->getXml(LAYOUT_FILE)->getXml();
    for (Int i = 0; i < ROWS_COUNT; ++i)
    {
        loadFrom(root, ROW_ELEMENTS[i], m_rows[i]);
        m_rows[i]->hide();
    }
    cTip* tips[] = {m_normal_unit_tip, m_problem_unit_tip, m_tool_btn_tip, m_upgrade_btn_tip};
    for (Int i = 0; i < 4; ++i)
    {
        loadFrom(root, TIP_ELEMENTS[i], tips[i]);
        tips[i]->setHiding();
    }
    for (Int i = 0; i < TOOL_TIPS_COUNT; ++i)
    {
        loadFrom(root, TOOL_TIP_ELEMENTS[i], m_tool_tips[i]);
        m_tool_tips[i]->hide();
    }
    m_money_flash = new cScaleEffect(m_rows[ROW_MONEY_VALUE], m_rows[ROW_MONEY_VALUE]);
    m_workers_flash = new cScaleEffect(m_rows[ROW_MEN_VALUE], m_rows[ROW_MEN_VALUE]);
    for (cScaleEffect* flash : {m_money_flash, m_workers_flash})
        loadFrom(root, "FlashEffect", flash);
    RUK_CATCH("void TooltipManager::loadXML()")
}

void TooltipManager::process()
{
    RUK_TRY
    cView::process();
    // The lock keeps the unit alive for the rest of this step; when the unit is gone or none is
    // set, there is nothing to follow.
    const cUnitPtr unit = m_tip_unit.lock();
    if (!unit)
        return;
    if (unit->isChanged())
    {
        // Cleared before the refresh, so a change flagged during the refresh is picked up on the
        // next frame.
        unit->setChanged(false);
        updateSelectedUnitTip();
    }
    if (m_current_tip)
    {
        // The tip goes back to its raw anchor first and is then pushed clear, so the correction
        // starts afresh each frame instead of adding up.
        m_current_tip->updatePos(unitTipAnchor(*unit));
        keepClearOfActions(m_current_tip);
    }
    RUK_CATCH("void TooltipManager::process()")
}

void TooltipManager::hideAllTooltips()
{
    RUK_TRY
    for (cTip* tip : {m_normal_unit_tip, m_problem_unit_tip})
        tip->setHiding();
    hideAllToolBtnTips();
    hideAllNotUnitTips();
    m_tip_unit.reset();
    RUK_CATCH("void TooltipManager::hideAllTooltips()")
}

void TooltipManager::hideAllToolBtnTips()
{
    RUK_TRY
    m_tool_btn_tip->setHiding();
    m_upgrade_btn_tip->setHiding();
    RUK_CATCH("void TooltipManager::hideAllToolBtnTips()")
}

// Unlike hideAllTooltips(), this leaves the button tips up and keeps m_tip_unit, so process() goes
// on following that unit.
void TooltipManager::hideAllUnitTips()
{
    RUK_TRY
    for (cTip* tip : {m_normal_unit_tip, m_problem_unit_tip})
        tip->setHiding();
    hideAllNotUnitTips();
    RUK_CATCH("void TooltipManager::hideAllUnitTips()")
}

void TooltipManager::hideAllNotUnitTips()
{
    RUK_TRY
    for (cToolTip* tip : m_tool_tips)
        tip->setHiding();
    RUK_CATCH("void TooltipManager::hideAllNotUnitTips()")
}

void TooltipManager::onUnitDestroy(cUnitPtr unit)
{
    RUK_TRY
    const cUnitPtr held = m_tip_unit.lock();
    // A unit that is not the one being followed leaves the tips alone, and so does an expired
    // pointer, which locks to null.
    if (!held || held != unit)
        return;
    hideAllTooltips();
    RUK_CATCH("void TooltipManager::onUnitDestroy( cUnitPtr unit )")
}

// The followed unit is dropped on every path, since process() would otherwise drag the button tip
// to the unit's anchor on the next frame. Passing the tip that is already current only moves it
// and shows it again; it is not hidden.
void TooltipManager::setUpTip(cTip* new_tip, const Vector2& pos)
{
    RUK_TRY
    m_tip_unit.reset();
    if (!new_tip)
    {
        if (m_current_tip)
            m_current_tip->setHiding();
        m_current_tip = nullptr;
        return;
    }
    new_tip->updatePos(pos);
    new_tip->setShowing();
    if (m_current_tip && m_current_tip != new_tip)
        m_current_tip->setHiding();
    m_current_tip = new_tip;
    RUK_CATCH("void TooltipManager::setUpTip( cTip* new_tip, const Vector2& pos )")
}

// Works on m_current_tool_tip, apart from the m_current_tip that setUpTip() handles, and does not
// place the tip, so callers do that first through attach() or updatePos(). An empty unit pointer,
// which the message tips pass, leaves process() nothing to follow.
void TooltipManager::setUpCurrentTip(cToolTip* new_tip, cUnitPtr unit)
{
    RUK_TRY
    if (!new_tip)
    {
        if (m_current_tool_tip)
            m_current_tool_tip->setHiding();
        m_current_tool_tip = nullptr;
        m_tip_unit.reset();
        return;
    }
    m_tip_unit = unit;
    // Started before the old one stops: the tip that is up stays up.
    new_tip->setShowing();
    if (m_current_tool_tip && m_current_tool_tip != new_tip)
        m_current_tool_tip->setHiding();
    // A unit or button tip gives way as well, but m_current_tip still points to it, so a current
    // tip is not always a visible one.
    if (m_current_tip)
        m_current_tip->setHiding();
    m_current_tool_tip = new_tip;
    RUK_CATCH("void TooltipManager::setUpCurrentTip( cToolTip* new_tip, cUnitPtr unit )")
}

void TooltipManager::enableActionBtn(Bool flag)
{
    RUK_TRY
    cTipRowItem* row = m_rows[ROW_ACTION_BTN];
    if (!row)
        return;
    if (flag)
        row->enable();
    else
        row->disable();
    RUK_CATCH("void TooltipManager::enableActionBtn( Bool flag )")
}

void TooltipManager::styleCost(eRow row, cScaleEffect* flash, Int have)
{
    cTipRowItem* item = m_rows[row];
    // A cost of 500 with 300 in hand is short; with exactly 500 it is not. A row that is not an
    // input is never short, whatever its amount.
    const Bool short_of = item->getIsInput() && have < item->getAmount();
    item->setPositive(!short_of);
    if (short_of)
        flash->start();
    else
        flash->stop();
}

// Only a row with an amount above 0 is restyled, so a row without one keeps its look. The workers
// row also needs the config to show workers.
void TooltipManager::onResourcesChanged(cGameResources* res)
{
    RUK_TRY
    if (m_rows[ROW_MONEY_VALUE]->getAmount() > 0)
        styleCost(ROW_MONEY_VALUE, m_money_flash, res->getItemValue(RES_MONEY));
    if (m_rows[ROW_MEN_VALUE]->getAmount() > 0 && cGameConfig::getSingletonPtr()->showWorkerParam())
        styleCost(ROW_MEN_VALUE, m_workers_flash, res->getItemValue(RES_MEN));
    RUK_CATCH("void TooltipManager::onResourcesChanged( cGameResources* res )")
}

// An anchor that is not a control gives no position here, so the tip keeps the place it had. A new
// holder is made only when the anchor changes.
void TooltipManager::attach(cToolTip* tip, cView* anchor, Bool on_screen)
{
    if (const cControl* control = dynamic_cast<const cControl*>(anchor))
        tip->updatePos(on_screen ? control->getScreenPosition() : control->getPosition());
    if (anchorOf(tip) != anchor)
        tip->setParent(new cTipHolder(anchor));
}

// The tip hangs two levels below its anchor: the tip's parent is the holder attach() made, and the
// holder's parent is the anchor.
cView* TooltipManager::anchorOf(const cToolTip* tip)
{
    const cView* holder = tip->getParent();
    return holder ? holder->getParent() : nullptr;
}

void TooltipManager::showGuiInfoTip(const UTFString& tag, cView* btn)
{
    RUK_TRY
    cToolTip* tip = m_tool_tips[TOOL_GUI];
    // Repeated calls for the same button leave the visible tip alone, whatever the tag.
    if (tip->isVisible() && anchorOf(tip) == btn)
        return;
    // The panel is shared between tags, so all its texts are hidden before the wanted one is
    // shown.
    tip->showAllTexts(false);
    tip->showText(tag, true);
    // The button's place with its alignment on the screen.
    attach(tip, btn, true);
    setUpCurrentTip(tip, cUnitPtr());
    RUK_CATCH("void TooltipManager::showGuiInfoTip( const UTFString& tag, cView* btn )")
}

void TooltipManager::showGoalTip(const UTFString& msg, cView* anchor)
{
    RUK_TRY
    cToolTip* tip = m_tool_tips[TOOL_INFO];
    // The goal and info messages share one panel, so the texts this one does not use are emptied
    // to remove what an earlier call left.
    tip->setText("UnitName", "");
    tip->setText("InfoMsg", "");
    tip->setText("GoalMsg", msg);
    attach(tip, anchor, false);
    setUpCurrentTip(tip, cUnitPtr());
    RUK_CATCH("void TooltipManager::showGoalTip( const UTFString& msg, cView* anchor )")
}

void TooltipManager::showInfotip(const UTFString& msg, const Vector2& pos)
{
    RUK_TRY
    cToolTip* tip = m_tool_tips[TOOL_INFO];
    tip->setText("UnitName", "");
    tip->setText("InfoMsg", msg);
    tip->setText("GoalMsg", "");
    tip->updatePos(pos);
    setUpCurrentTip(tip, cUnitPtr());
    RUK_CATCH("void TooltipManager::showInfotip( const UTFString& msg, const Vector2& pos )")
}

void TooltipManager::addRow(eRow row, cChildTip* child)
{
    if (child)
        child->addRow(m_rows[row]);
}

// With a null child the row still takes the text and look but is added to no column.
void TooltipManager::setRow(eRow row, const UTFString& text, Bool positive, cChildTip* child)
{
    m_rows[row]->setText(text);
    m_rows[row]->setPositive(positive);
    addRow(row, child);
}
