/*
 * Loads the build menu from its layout, animates it and leads the player through the first
 * building steps. loadXML has to run before the tabs are used: it fills a set of vectors that
 * share the tab number as index, and a tab whose layout child could not be fetched stays null in
 * them. Clicks on the main button lead to open or close, clicks on a tab to onTab, and these start
 * slides whose callbacks finish the change by attaching handlers, hiding views or clearing
 * m_moving. process, once armed, offers the tutorial tips in a fixed order and narrows the input
 * to what the shown tip points at.
 */
#include "UI/Hud/cHousePanel.h"
#include "Config/GameStatics.h"
#include "Interface/iGame.h"
#include "Interface/iTutorialManager.h"
#include "Tips/iTooltips.h"
#include "Tutorial/TutorialGate.h"
#include "Tweener/cActionTween.h"
#include "Tweener/cActionsController.h"
#include "Tweener/tween/Easing.h"
#include "UI/Hud/BuildTips.h"
#include "UI/Hud/cHouseView.h"
#include "Units/cUnitsConfig.h"
#include "Level/cGame.h"
#include "Config/cGameConfig.h"
#include "UI/Buttons/cUIButton.h"
#include "core/cEngine.h"
#include "core/cProfile.h"
#include "core/callStack.h"
#include "core/iXml.h"
#include "core/log.h"
#include "ui/utils/loadChild.h"
#include "ui/utils/uiScavenger.h"
#include "ui/views/core/cPicture.h"
#include "utils/fromString.h"
#include <cassert>

using namespace ruk;

Int s_destroyCount = 0;

namespace
{
// The tutorial's tips point at these tabs, so a layout has at least this many.
const UInt MIN_TABS = 4;
// Zero-based positions in m_tabs. Both stay in range because a layout with fewer than MIN_TABS
// tabs is refused.
const UInt ECO_TAB = 2;
const UInt INDUSTRY_TAB = 3;
// On this level onTab holds the player at the first tab until the tip for ECO_TAB is up or done.
const Int TAB_GATE_LEVEL = 2;

// A missing list counts as 0, the same as an empty one, so checkTabCounts needs no separate case
// for it.
UInt childCount(iXml* xml_doc, const char* name)
{
    iXml* child = nullptr;
    return xml_doc->getChild(name, child) ? child->getChildCount() : 0;
}

// Null while no game object exists, so callers test the result before use.
cGame* runningGame() { return cGame::getSingletonPtr(); }
}

// Creates the fixed children empty; their looks and places come with loadXML. The panel starts
// closed, with the first tab as the current one.
cHousePanel::cHousePanel(cView* _parent)
    : cControl(_parent), m_current_tab(0), m_tutor_armed(false), m_moving(false), m_pick_house(startDragHouse_s),
      m_main_btn(nullptr), m_house_proto(nullptr), m_closed(true), m_tabs_move_time(0), m_bottom_pic(nullptr),
      m_bottom_rest_pos(Vector2::ZERO), m_bottom_offset(0), m_bottom_controller(nullptr),
      m_first_plan_pos(Vector2::ZERO), m_next_plan_offset(Vector2::ZERO), m_move_up_time(0), m_move_up_time_delta(0),
      m_inactive_tab_color(Color::White)
{
    RUK_TRY
    m_house_proto = new cHouseView(this);
    m_house_proto->hide();
    m_main_btn = new cUIButton(this);
    m_bottom_pic = new cPicture(this);
    m_bottom_controller = new cActionsController(nullptr);
    if (cEngine* engine = cEngine::getSingletonPtr())
        engine->registerListener(this);
    RUK_CATCH("cHousePanel::cHousePanel(cView* _parent)")
}

cHousePanel::~cHousePanel()
{
    // An entry is null where loadXML skipped the tab, hence the test before handing the controller
    // over.
    for (cActionsController* controller : m_tab_controllers)
        if (controller)
            cScavenger::discard(controller);
    cScavenger::discard(m_bottom_controller);
    if (cEngine* engine = cEngine::getSingletonPtr())
        engine->unregisterListener(this);
}

void cHousePanel::startDragHouse_s(cUnitTypePtr unit_type)
{
    if (cGame* game = runningGame())
        game->startDragHouse(unit_type);
}

// Slides mix places of the panel and of the main button, so both are read through this one
// function: any alignment flag selects the screen position, no flag the plain one.
Vector2 cHousePanel::placeOf(cControl* control)
{
    return control->getScreenAlign().flags ? control->getScreenPosition() : control->getPosition();
}

void cHousePanel::checkTabCounts(iXml* xml_doc)
{
    iXml* tabs = nullptr;
    const Bool has_tabs = xml_doc->getChild("Tabs", tabs);
    const UInt buttons = childCount(xml_doc, "CategoryBtns");
    const UInt marks = childCount(xml_doc, "NewCategoryIcons");
    const UInt rows = has_tabs ? tabs->getChildCount() : 0;
    // Equal lengths let one tab number index all three lists. With 5 buttons, 5 marks and 4 rows
    // the chain stops at 5 == 4 and the exception names all three counts.
    if (has_tabs && buttons == marks && marks == rows && rows >= MIN_TABS)
        return;
    OGRE_EXCEPT(Ogre::Exception::ERR_INVALIDPARAMS,
                xml_doc->getDocumentName() + ": the build panel needs at least " + toString(MIN_TABS) +
                    " tabs with as many \"CategoryBtns\" as \"NewCategoryIcons\" "
                    "and \"Tabs\" children, but has " +
                    toString(buttons) + ", " + toString(marks) + " and " +
                    (has_tabs ? toString(rows) : String("no \"Tabs\"")),
                "cHousePanel::loadXML");
}

// The order of the steps matters: the main button gives the anchor for the tabs, the tabs give the
// places for their marks, and the slot attributes, the prototype and the marks must be ready
// before loadTab builds the houses.
void cHousePanel::loadXML(iXml* xml_doc)
{
    RUK_TRY
    checkTabCounts(xml_doc);
    iXml* child = nullptr;
    if (xml_doc->getChild("MainBtn", child))
        m_main_btn->loadXML(child);
    m_main_btn->setOnClick(onMainBtnClick_s);
    if (xml_doc->getChild("BottomPic", child))
        m_bottom_pic->loadXML(child);
    // Kept because the picture moves later: close slides it back here, and onTab takes its height
    // from here while changing only x.
    m_bottom_rest_pos = m_bottom_pic->getPosition();
    m_bottom_pic->hide();
    fromString(m_first_plan_pos, xml_doc->getAttribute("first_plan_pos"));
    fromString(m_next_plan_offset, xml_doc->getAttribute("next_plan_offset"));
    fromString(m_tabs_move_time, xml_doc->getAttribute("tabs_move_time"));
    fromString(m_bottom_offset, xml_doc->getAttribute("bottom_pic_offset"));
    fromString(m_move_up_time, xml_doc->getAttribute("move_up_time"));
    fromString(m_move_up_time_delta, xml_doc->getAttribute("move_up_time_delta"));
    fromString(m_inactive_tab_color, xml_doc->getAttribute("inactive_tab_color"));
    // Closed tabs wait at the main button's place, so that open can slide them out from there.
    const Vector2 anchor = placeOf(m_main_btn);

    iXml* buttons = nullptr;
    xml_doc->getChild("CategoryBtns", buttons);
    const UInt tabs_count = buttons->getChildCount();
    // All per-tab vectors get the same length here, so an index valid for m_tabs is valid for the
    // others too.
    m_tabs.assign(tabs_count, nullptr);
    m_tab_offsets.assign(tabs_count, Vector2::ZERO);
    m_tab_controllers.assign(tabs_count, nullptr);
    m_row_end_x.assign(tabs_count, 0);
    m_houses.assign(tabs_count, tHouseList());
    for (UInt i = 0; i < tabs_count; ++i)
    {
        if (!buttons->getChild(i, child))
            continue;
        cUIButton* tab = new cUIButton(this);
        tab->loadXML(child);
        // The layout position has to be saved before the tab is moved to the anchor below; open
        // adds it to the panel's place to get the target.
        m_tab_offsets[i] = tab->getPosition();
        m_tab_controllers[i] = new cActionsController(nullptr);
        tab->setPosition(anchor);
        tab->hide();
        // The tab's number travels with the button; onTabHovered_s reads it back to choose the
        // category tip.
        tab->m_userData = i;
        m_tabs[i] = tab;
    }

    iXml* marks = nullptr;
    xml_doc->getChild("NewCategoryIcons", marks);
    m_new_category_icons.assign(tabs_count, nullptr);
    for (UInt i = 0; i < tabs_count; ++i)
    {
        if (!m_tabs[i] || !marks->getChild(i, child))
            continue;
        cPicture* mark = new cPicture(m_tabs[i]);
        mark->loadXML(child);
        // The layout gives the mark's place relative to its tab, which already stands at the
        // anchor. A mark at (8, -4) on a tab at (100, 50) goes to (108, 46).
        mark->setPosition(mark->getPosition() + m_tabs[i]->getPosition());
        mark->hide();
        m_new_category_icons[i] = mark;
    }

    // Each house button is a copy of this prototype, so it must be loaded before the rows are
    // built.
    loadChild(xml_doc, "HouseBtnProto", m_house_proto);
    m_house_proto->hide();

    // A profile without the entry counts as level 0, which leaves only houses of plan level 0 or
    // lower unlocked.
    const Int max_launched_lvl =
        cProfile::hasInt(PROFILE_MAX_LAUNCHED_LVL) ? cProfile::getInt(PROFILE_MAX_LAUNCHED_LVL) : 0;
    iXml* tabs = nullptr;
    xml_doc->getChild("Tabs", tabs);
    for (UInt t = 0; t < tabs_count; ++t)
        if (tabs->getChild(t, child))
            loadTab(child, t, max_launched_lvl);

    cControl::loadXML(xml_doc);
    update();
    RUK_CATCH("void cHousePanel::loadXML(iXml* xml_doc)")
}

// Turns each usable entry into a copy of the prototype, placed, initialised and hidden until its
// tab is selected. An entry that is left out takes no slot, so the row shows no gap.
void cHousePanel::loadTab(iXml* tab_xml, UInt tab, Int max_launched_lvl)
{
    RUK_TRY
    const cUnitsConfig& units = *cUnitsConfig::getSingletonPtr();
    const UInt count = tab_xml->getChildCount();
    iXml* house = nullptr;
    for (UInt i = 0; i < count; ++i)
    {
        if (!tab_xml->getChild(i, house))
            continue;
        const String& name = house->getAttribute("Name");
        const String& icon = house->getAttribute("Icon");
        // A negative id stands for "no such type" and becomes an empty pointer, so an absent name
        // and an unknown one end in the same log message.
        const UnitTypeId id = name.empty() ? -1 : units.findUnitType(name);
        const cUnitTypePtr type = id < 0 ? cUnitTypePtr() : units.getUnitType(id);
        // A type without upgrades has no plan level and no cost; refusing it here is what lets
        // update and others call m_upgrades.front() without a test.
        if (!type || type->m_upgrades.empty())
        {
            logError(tab_xml->getDocumentName() + ": the house \"" + name + "\" of tab " + toString(tab) +
                     (type ? " has no upgrades" : " names no unit type") + "; the build panel leaves it out");
            continue;
        }
        const Int plan_level = type->m_upgrades.front()->m_plan.m_level;
        // The slot follows from the number of houses already in the row, not from i. With a first
        // place of (100, 600) and an offset of (90, 0), the third house gets (280, 600) and the
        // row's end x becomes 280.
        const Vector2 slot = m_first_plan_pos + Float(m_houses[tab].size()) * m_next_plan_offset;
        m_row_end_x[tab] = slot.x;
        cHouseView* button = new cHouseView(*m_house_proto);
        // The slot must be set before init, which takes the button's current position as the place
        // where its rise ends.
        button->setPosition(slot);
        button->setParent(this);
        button->init(type, icon, plan_level <= max_launched_lvl);
        button->enable();
        button->hide();
        button->setOnRelease(cHouseView::onClick_s);
        m_houses[tab].push_back(button);
        // Only houses of exactly the highest launched level are marked as new. With that level at
        // 5, a plan of level 4 is plain, one of level 5 is marked and one of level 6 is locked.
        if (plan_level != max_launched_lvl)
            continue;
        button->showNewIcon(m_house_proto);
        // The first tab gets no mark of its own, though its houses still carry theirs.
        if (tab != 0 && m_new_category_icons[tab])
            m_new_category_icons[tab]->show();
    }
    RUK_CATCH("void cHousePanel::loadTab(iXml* tab_xml, UInt tab, Int "
              "max_launched_lvl)")
}

void cHousePanel::update()
{
    RUK_TRY
    const cGameBase* level = cGameBase::getRunningLevel();
    // Without a running level there is nothing to compare with, and the buttons keep their state.
    if (!level)
        return;
    const cGameResources& resources = level->m_resources;
    const Int men = resources.getItemValue(RES_MEN);
    const Int money = resources.getItemValue(RES_MONEY);
    for (const tHouseList& houses : m_houses)
        for (cHouseView* house : houses)
        {
            // The whole cost of the first upgrade decides, not just the men and money shown on the
            // button. A locked house may pass here too; its own enable keeps it inactive.
            if (resources.contains(house->getUnitType()->m_upgrades.front()->m_res_up))
                house->enable();
            else
                house->disable();
            house->update(men, money);
        }
    RUK_CATCH("void cHousePanel::update()")
}

void cHousePanel::slide(cActionsController* controller, cControl* view, const Vector2& from, const Vector2& to,
                        void (*finished)(void*))
{
    // The controller is emptied first, so a new slide replaces one still under way instead of
    // running beside it.
    controller->clear();
    cAction* action = new cAction();
    action->addParam(
        new cTweenPositionsParam(action, from, to, view, m_tabs_move_time, tween::QUART, tween::EASE_IN_OUT, 0));
    // On the action, so it runs in the frame the view arrives.
    action->m_callback = finished;
    // The callback gets the moved view itself and reaches the panel through the view's parent. The
    // callback may be null when nothing has to follow the slide.
    action->m_userData = view;
    controller->addAction(action);
    controller->start();
}

// Each tab starts from the main button even if the panel is already open and force is given.
// Places are read anew on each call, which is what makes a forced reopening suit a changed screen.
void cHousePanel::open(Bool select_tab, Bool force)
{
    RUK_TRY
    if (!m_closed && !force)
        return;
    m_closed = false;
    if (iTooltips* tips = iTooltips::get())
        tips->hideAllTooltips();
    const Vector2 base = placeOf(this);
    const Vector2 anchor = placeOf(m_main_btn);
    for (size_t i = 0; i < m_tabs.size(); ++i)
    {
        cUIButton* tab = m_tabs[i];
        if (!tab)
            continue;
        tab->setState(cButtonPrototype::BS_NORMAL);
        tab->show();
        // The click and hover handlers are attached by the callback, on arrival. A panel at (0,
        // 400) and an offset of (60, -20) give the target (60, 380).
        slide(m_tab_controllers[i], tab, anchor, base + m_tab_offsets[i], onElementMoveFinished_s);
    }
    if (select_tab)
    {
        assert(m_current_tab < m_tabs.size() && "m_current_tab < m_tabs.size()");
        onTab(m_tabs[m_current_tab], true);
    }
    m_bottom_pic->show();
    // Must come after onTab, which has just raised and highlighted the current tab. All tabs leave
    // from beneath the main button in the normal look, and each arrival restores the selection.
    tabsDeepHack();
    RUK_CATCH("void cHousePanel::open(Bool select_tab, Bool force)")
}

void cHousePanel::close()
{
    RUK_TRY
    // A closed panel stays at rest: its parts slide nowhere, and the panel is not counted as
    // moving, which would hold back the tips and a player waiting for the panel.
    if (m_closed)
        return;
    m_closed = true;
    const Vector2 anchor = placeOf(m_main_btn);
    const Float deep = m_main_btn->getDeep();
    for (size_t i = 0; i < m_tabs.size(); ++i)
    {
        cUIButton* tab = m_tabs[i];
        if (tab)
        {
            // Without handlers a tab on its way back takes no click and shows no tip;
            // onElementMoveFinished_s attaches them again after the next opening.
            tab->setOnClick(nullptr);
            tab->setOnHover(nullptr);
            tab->setOnUnhover(nullptr);
            tab->setDeep(deep - 1);
            slide(m_tab_controllers[i], tab, tab->getPosition(), anchor, onElementMoveBackFinished_s);
        }
        for (cHouseView* house : m_houses[i])
            house->hide();
    }
    // This slide's callback clears m_moving, so the panel counts as moving until the picture is
    // back at rest.
    slide(m_bottom_controller, m_bottom_pic, m_bottom_pic->getPosition(), m_bottom_rest_pos,
          onBottomElementMoveBackFinished_s);
    m_moving = true;
    RUK_CATCH("void cHousePanel::close()")
}

// Completes the opening for one tab. The selection is refreshed for all tabs at each arrival,
// because open has put them in the normal look.
void cHousePanel::onElementMoveFinished_s(void* data)
{
    RUK_TRY
    cUIButton* tab = static_cast<cUIButton*>(data);
    tab->enable();
    tab->setOnClick(onTab_s);
    tab->setOnHover(onTabHovered_s);
    tab->setOnUnhover(onTabUnhovered_s);
    static_cast<cHousePanel*>(tab->getParent())->updateTabSelection();
    RUK_CATCH("void cHousePanel::onElementMoveFinished_s(void* data)")
}

void cHousePanel::onElementMoveBackFinished_s(void* data) { static_cast<cUIButton*>(data)->hide(); }

void cHousePanel::onBottomElementMoveBackFinished_s(void* data)
{
    cPicture* bottom = static_cast<cPicture*>(data);
    bottom->hide();
    static_cast<cHousePanel*>(bottom->getParent())->m_moving = false;
}

void cHousePanel::onMainBtnClick_s(cView* _btn)
{
    RUK_TRY
    assert(_btn && "_btn");
    static_cast<cHousePanel*>(_btn->getParent())->onMainBtnClick();
    RUK_CATCH("void cHousePanel::onMainBtnClick_s(cView* _btn)")
}

// Toggles the panel first and then ends the current tip if it is one of the four tested below;
// another tip stays.
void cHousePanel::onMainBtnClick()
{
    RUK_TRY
    if (m_closed)
        open(true, false);
    else
        close();
    iTutorialManager* tutor = iTutorialManager::instance();
    const Int tip = tutor->currentTipId();
    if (tip == TIP_MAIN_BUTTON || tip == TIP_MORE_HOUSES || tip == TIP_SPARE_32 || tip == TIP_SPARE_33)
        tutor->stopCurrentTip();
    RUK_CATCH("void cHousePanel::onMainBtnClick()")
}

// A tab click also ends a running tool and resets the mouse state before the rows change, then
// moves the tutorial from a tab tip to the tip for that tab's first house.
void cHousePanel::onTab_s(cView* _btn)
{
    RUK_TRY
    cHousePanel* panel = static_cast<cHousePanel*>(_btn->getParent());
    iGame* game = iGame::instance();
    if (iToolPanel* tools = game->getToolPanel())
        tools->stop();
    game->setMouseState(iGame::MOUSE_NONE);
    // Must be worked out before onTab changes m_current_tab. A click on the tab already selected
    // puts its row in place without the rise.
    const Bool with_effect = panel->m_current_tab < panel->m_tabs.size() && panel->m_tabs[panel->m_current_tab] != _btn;
    panel->onTab(static_cast<cUIButton*>(_btn), with_effect);
    iTutorialManager* tutor = iTutorialManager::instance();
    const Int tip = tutor->currentTipId();
    UInt next_tab = 0;
    Int next_tip = -1;
    // The next tab follows from the tip, not from the clicked button; process let only that tab
    // take clicks, besides the game's own, when it showed the tip.
    if (tip == TIP_ECO_TAB)
    {
        next_tab = ECO_TAB;
        next_tip = TIP_ECO_HOUSE;
    }
    else if (tip == TIP_INDUSTRY_TAB)
    {
        next_tab = INDUSTRY_TAB;
        next_tip = TIP_INDUSTRY_HOUSE;
    }
    if (next_tip < 0)
        return;
    tutor->stopCurrentTip();
    cHouseView* house = panel->firstHouse(next_tab);
    if (showTip(next_tip, house))
        restrictInputTo(house);
    RUK_CATCH("void cHousePanel::onTab_s(cView* _btn)")
}

void cHousePanel::onTab(cUIButton* btn, Bool with_effect)
{
    RUK_TRY
    iTutorialManager* tutor = iTutorialManager::instance();
    const cGameBase* level = cGameBase::getRunningLevel();
    // While the gate holds, the call leaves the panel as it was. On level 2, choosing the third
    // tab before its tip is up does nothing, whether by click or through setCurrentTab.
    if (level && level->m_level == TAB_GATE_LEVEL && tutor->isTutorialOn() && !tutor->isTipDone(TIP_ECO_TAB) &&
        tutor->currentTipId() != TIP_ECO_TAB && !m_tabs.empty() && btn != m_tabs.front())
        return;
    // All rises start together and differ in length. With 0.3 for the first house and a delta of
    // 0.1, the third takes 0.5, so with a positive delta the last house arrives last.
    Float time = m_move_up_time;
    for (size_t i = 0; i < m_tabs.size(); ++i)
    {
        if (m_tabs[i] != btn)
        {
            for (cHouseView* house : m_houses[i])
                house->hide();
            continue;
        }
        m_current_tab = UInt(i);
        // Selecting the tab counts as having seen its new houses.
        if (m_new_category_icons[i])
            m_new_category_icons[i]->hide();
        for (cHouseView* house : m_houses[i])
        {
            // The button is moved to its starting place before it is shown, so it does not appear
            // for a moment where it stood last.
            house->startMoveUp(time, with_effect);
            house->show();
            time += m_move_up_time_delta;
        }
    }
    update();
    updateTabSelection();
    // A row without houses has no rise to end the switch, so it does not count as
    // moving.
    const Bool rises = with_effect && m_current_tab < m_houses.size() && !m_houses[m_current_tab].empty();
    // Only the last button reports the end of the rise; its callback clears m_moving.
    if (rises)
        m_houses[m_current_tab].back()->setLastInRow(true);
    const Vector2 base = placeOf(this);
    // The picture stops behind the row: a row end of 280, a panel at x 10 and an offset of 40 give
    // 330. An empty row has the end 0.
    const Float row_end = m_current_tab < m_row_end_x.size() ? m_row_end_x[m_current_tab] : 0;
    slide(m_bottom_controller, m_bottom_pic, m_bottom_pic->getPosition(),
          Vector2(row_end + base.x + m_bottom_offset, m_bottom_rest_pos.y), nullptr);
    m_moving = rises;
    RUK_CATCH("void cHousePanel::onTab(cUIButton* btn, Bool with_effect)")
}

// Puts the row in place without a rise; the level gate in onTab applies here as well.
void cHousePanel::setCurrentTab(UInt index) { onTab(getTabBtn(index), false); }

// The index must be below the number of tabs. The result is null for a tab that loadXML skipped.
cUIButton* cHousePanel::getTabBtn(UInt index)
{
    assert(index < m_tabs.size() && "index < m_tabs.size()");
    return m_tabs[index];
}

// Uses the main button's depth as the middle layer: with 10 there, the current tab gets 11 and the
// others 9.
void cHousePanel::updateTabSelection()
{
    RUK_TRY
    const Float deep = m_main_btn->getDeep();
    for (size_t i = 0; i < m_tabs.size(); ++i)
    {
        cUIButton* tab = m_tabs[i];
        if (!tab)
            continue;
        const Bool current = i == m_current_tab;
        tab->setState(current ? cButtonPrototype::BS_HOVERED : cButtonPrototype::BS_NORMAL);
        tab->setDeep(current ? deep + 1 : deep - 1);
        tab->setColor(current ? Color::White : m_inactive_tab_color);
    }
    RUK_CATCH("void cHousePanel::updateTabSelection()")
}

// Leaves the tab colours alone, so the current tab can still be told apart by colour while it
// slides.
void cHousePanel::tabsDeepHack()
{
    RUK_TRY
    const Float deep = m_main_btn->getDeep();
    for (cUIButton* tab : m_tabs)
        if (tab)
        {
            tab->setDeep(deep - 1);
            tab->setState(cButtonPrototype::BS_NORMAL);
        }
    RUK_CATCH("void cHousePanel::tabsDeepHack()")
}

void cHousePanel::onTabHovered_s(cView* _btn) 
{
    if (iTooltips* tips = iTooltips::get())
        tips->showBuildCategoryTip(_btn, Int(_btn->m_userData));
}


void cHousePanel::onHideTips_s(cView*) 
{
    if (iTooltips* tips = iTooltips::get())
        tips->hideAllTooltips();
}


void cHousePanel::onTabUnhovered_s(cView* tab)
{
    cHousePanel* panel = static_cast<cHousePanel*>(tab->getParent());
    // The current tab shows the hovered look, so every move of the pointer elsewhere
    // unhovers it: it keeps that look, and the tips of what the pointer is over stay.
    if (panel->m_current_tab < panel->m_tabs.size() && panel->m_tabs[panel->m_current_tab] == tab)
        panel->updateTabSelection();
    else
        onHideTips_s(tab);
}

Bool cHousePanel::pointInRect(const Vector2& pnt)
{
    // The main button is tested before m_closed because it takes the pointer in both states.
    RUK_TRY
    if (m_main_btn->pointInRect(pnt))
        return true;
    if (m_closed)
        return false;
    for (cUIButton* tab : m_tabs)
        if (tab && tab->pointInRect(pnt))
            return true;
    assert(m_current_tab < m_tabs.size() && "m_current_tab < m_tabs.size()");
    // Only the current row is tested, since onTab hides the houses of the other rows.
    for (cHouseView* house : m_houses[m_current_tab])
        if (house->pointInRect(pnt))
            return true;
    return false;
    RUK_CATCH("ruk::Bool cHousePanel::pointInRect(const Vector2& pnt)")
}

void cHousePanel::onFullScreenChanged(Bool)
{
    RUK_TRY
    const cGameBase* level = cGameBase::getRunningLevel();
    // Force is needed because the panel is already open; a closed one is left closed.
    if (level && level->m_level_state > 0 && !m_closed)
        open(true, true);
    RUK_CATCH("void cHousePanel::onFullScreenChanged(Bool isFullScreen)")
}

// A tab number beyond the last one gives null as well, so callers need no range check.
cHouseView* cHousePanel::firstHouse(UInt tab) const
{
    return tab < m_houses.size() && !m_houses[tab].empty() ? m_houses[tab].front() : nullptr;
}

void cHousePanel::restrictInputTo(cView* view)
{
    if (iTooltips* tips = iTooltips::get())
        tips->hideAllTooltips();
    cGame* game = runningGame();
    // Emptied before anything is added, so what an earlier tutorial step had enabled does not stay
    // clickable.
    clearEnabledViews();
    if (game)
    {
        addEnabledView(game->m_menu_button);
        game->keepBuildButtonsClickable();
    }
    if (view)
        addEnabledView(view);
    clearEnabledUnits();
    if (game)
        addEnabledUnit(game->m_tutor_unit);
}

// Asking and showing are one call: a true result means the tip has just been put up, and the
// caller narrows the input at once.
Bool cHousePanel::showTip(Int tip, cView* control)
{
    return iTutorialManager::instance()->checkAndShow(tip, TIP_TYPE_POINTER, false, control, cUnitWPtr(),
                                                      Vector2::ZERO);
}

// Offers the steps in order of priority and returns after the first tip shown, so one call puts up
// at most one.
void cHousePanel::process()
{
    RUK_TRY
    cControl::process();
    if (!m_tutor_armed)
        return;
    cHouseView* first = firstHouse(0);
    if (showTip(TIP_MAIN_BUTTON, m_main_btn))
    {
        restrictInputTo(m_main_btn);
        return;
    }
    const cGameBase* level = cGameBase::getRunningLevel();
    // The optional is filled here on the first pass, so reading its value further down is valid.
    if (!m_first_tutor_play)
        m_first_tutor_play =
            cProfile::hasInt(PROFILE_OPENED_LEVEL) && cProfile::getInt(PROFILE_OPENED_LEVEL) == BUILD_TUTOR_LEVEL;
    // showTip stands last in the condition because it has an effect: the tip must not go up unless
    // the other tests have passed.
    if (level && level->m_level == BUILD_TUTOR_LEVEL && !iGame::instance()->isDragging() && *m_first_tutor_play &&
        showTip(TIP_MORE_HOUSES, first))
    {
        restrictInputTo(first);
        // Opens without raising a row; setCurrentTab then puts the first row straight into place,
        // and tabsDeepHack takes back the highlight it gave while the tabs are still sliding.
        open(false, false);
        setCurrentTab(0);
        tabsDeepHack();
        return;
    }
    // The house tip waits for the panel to be open: a player who closed it again would
    // otherwise be held at a button that is not on screen.
    if (!m_closed && showTip(TIP_FIRST_HOUSE, first))
    {
        restrictToFirstHouse(first);
        return;
    }
    if (checkBuildPlatformTutor())
        return;
    if (showTip(TIP_ECO_TAB, getTabBtn(ECO_TAB)))
    {
        // No row is raised here: the player is to click the tab, and onTab_s then leads on to its
        // first house.
        open(false, false);
        restrictInputTo(getTabBtn(ECO_TAB));
        return;
    }
    if (showTip(TIP_INDUSTRY_TAB, getTabBtn(INDUSTRY_TAB)))
        restrictInputTo(getTabBtn(INDUSTRY_TAB));
    RUK_CATCH("void cHousePanel::process()")
}

void cHousePanel::restrictToFirstHouse(cHouseView* first)
{
    const cGameConfig* config = cGameConfig::getSingletonPtr();
    // A missing configuration is treated like a zoom that is off.
    if (!config || !config->m_use_zoom)
    {
        restrictInputTo(first);
        return;
    }
    // With the zoom on, the pointed house takes no clicks either.
    if (iTooltips* tips = iTooltips::get())
        tips->hideAllTooltips();
    clearEnabledViews();
    clearEnabledUnits();
}

Bool cHousePanel::checkBuildPlatformTutor()
{
    RUK_TRY
    if (s_destroyCount <= 0)
        return false;
    cHouseView* first = firstHouse(0);
    if (!showTip(TIP_BUILD_PLATFORM, first))
        return false;
    if (m_closed || m_current_tab != 0)
    {
        // Set before open, which raises the row of m_current_tab. If the panel is already open at
        // the first tab, it is left as it is.
        m_current_tab = 0;
        open(true, true);
    }
    restrictToFirstHouse(first);
    return true;
    RUK_CATCH("ruk::Bool cHousePanel::checkBuildPlatformTutor()")
}
