#include "UI/Hud/cGoalsPanel.h"
#include "Interface/iTutorialManager.h"
#include "Tips/iTooltips.h"
#include "Tutorial/TutorialTips.h"
#include "UI/Hud/cGoalBrief.h"
#include "UI/Hud/cGoalItem.h"
#include "Level/cGame.h"
#include "core/cEngine.h"
#include "core/callStack.h"
#include "core/iXml.h"
#include "ui/utils/uiScavenger.h"
#include "ui/views/core/cPicture.h"
#include "utils/fromString.h"

using namespace ruk;

namespace
{
void pauseLevel(Bool flag)
{
    if (cGame* game = cGame::getSingletonPtr())
        game->setPause(flag);
}
}

cGoalsPanel::cGoalsPanel(cView* parent)
    : cUIButton(parent), m_parent(parent), m_brief(nullptr), m_first_goal_pos(Vector2::ZERO),
      m_next_goal_offset(Vector2::ZERO), m_last_goal_room(0), m_selected(nullptr)
{
    RUK_TRY
    m_brief = new cGoalBrief(this);
    if (cEngine* engine = cEngine::getSingletonPtr())
        engine->registerListener(this);
    RUK_CATCH("cGoalsPanel::cGoalsPanel( cView* parent )")
}

cGoalsPanel::~cGoalsPanel()
{
    for (cGoalItem* item : m_goal_items)
    {
        item->disable();
        item->hide();
        cScavenger::discard(item);
    }
    m_goal_items.clear();
    if (cEngine* engine = cEngine::getSingletonPtr())
        engine->unregisterListener(this);
    // The brief may be open (a level ended from the exit confirmation): it lets
    // go of Escape and of the current view and goes at the end of the frame.
    m_brief->release();
    m_brief->hide();
    m_brief->disable();
    cScavenger::discard(m_brief);
    m_brief = nullptr;
}

void cGoalsPanel::loadXML(iXml* xml_doc)
{
    RUK_TRY
    cUIButton::loadXML(xml_doc);
    fromString(m_first_goal_pos, xml_doc->getAttribute("first_goal_pos"));
    fromString(m_next_goal_offset, xml_doc->getAttribute("next_goal_offset"));
    fromString(m_last_goal_room, xml_doc->getAttribute("last_goal_room"));
    iXml* brief = nullptr;
    if (xml_doc->getChild("GoalBrief", brief) && brief)
        m_brief->loadXML(brief);
    m_brief->hide();

    iXml* item_xml = nullptr;
    if (!xml_doc->getChild("GoalItem", item_xml))
        item_xml = nullptr;
    cGame* game = cGame::getSingletonPtr();
    if (game)
        for (const sGoal& goal : game->m_goals.m_goals)
        {
            cGoalItem* item = new cGoalItem(this, goal);
            if (item_xml)
                item->loadXML(item_xml);
            item->setTextureByName(goalIconTexture(goal));
            item->markChanged();
            item->setOnClick(onGoalClick_s);
            item->setOnHover(onGoalHover_s);
            item->setOnUnhover(onGoalUnhover_s);
            m_goal_items.push_back(item);
        }
    fitGoals();
    updateItemsPos();
    RUK_CATCH("void cGoalsPanel::loadXML( iXml *xml_doc )")
}

void cGoalsPanel::update()
{
    RUK_TRY
    for (cGoalItem* item : m_goal_items)
        item->update();
    RUK_CATCH("void cGoalsPanel::update()")
}

cGoalItem* cGoalsPanel::firstItem() const { return m_goal_items.empty() ? nullptr : m_goal_items.front(); }

void cGoalsPanel::showGoalBrief(cGoalItem* item)
{
    RUK_TRY
    iTutorialManager* tutorial = iTutorialManager::instance();
    if (tutorial->isTipShown() && tutorial->currentTipId() == TIP_FIRST_GOAL)
        tutorial->stopCurrentTip();
    if (item == m_selected)
    {
        hideBrief();
        return;
    }
    // A press on another goal while a brief is open only changes the brief: the level
    // is paused already, and the brief's close resumes it once.
    if (!m_selected)
        pauseLevel(true);
    m_selected = item;
    tutorial->resetDragUnitIdleTip();
    m_brief->open(item->getGoal());
    hideSelection();
    item->getSelection()->show();
    // A root view of its own, the panel is out of reach of the paused HUD's
    // state.
    setParent(nullptr);
    disable();
    m_parentEnabled = true;
    enable();
    RUK_CATCH("void cGoalsPanel::showGoalBrief( cGoalItem* item )")
}

void cGoalsPanel::onHideGoalBrief()
{
    RUK_TRY
    setParent(m_parent);
    pauseLevel(false);
    hideSelection();
    m_selected = nullptr;
    RUK_CATCH("void cGoalsPanel::onHideGoalBrief()")
}

void cGoalsPanel::hideBrief()
{
    RUK_TRY
    // With no brief open there is nothing to close, and the level is not resumed.
    if (!m_selected)
        return;
    m_brief->close();
    hideSelection();
    m_selected = nullptr;
    RUK_CATCH("void cGoalsPanel::hideBrief()")
}

void cGoalsPanel::hideSelection()
{
    RUK_TRY
    for (cGoalItem* item : m_goal_items)
        item->getSelection()->hide();
    RUK_CATCH("void cGoalsPanel::hideSelection()")
}

void cGoalsPanel::updateItemsPos()
{
    RUK_TRY
    Vector2 pos = getScreenPosition() + m_first_goal_pos;
    for (cGoalItem* item : m_goal_items)
    {
        item->setPosition(pos);
        pos += m_next_goal_offset;
    }
    RUK_CATCH("void cGoalsPanel::updateItemsPos()")
}

void cGoalsPanel::fitGoals()
{
    RUK_TRY
    if (m_goal_items.empty() || m_last_goal_room <= 0)
        return;
    const Float last = m_first_goal_pos.y + m_next_goal_offset.y * Float(m_goal_items.size() - 1);
    const Float grow = last + m_last_goal_room - getSize().y * 0.5f;
    if (grow <= 0)
        return;
    // The top stays: the middle moves down by half of what the column grows, and the
    // goals, placed from the middle, move up by as much.
    setSize(getSize() + Vector2(0, grow));
    setPosition(getPosition() + Vector2(0, grow * 0.5f));
    m_first_goal_pos.y -= grow * 0.5f;
    RUK_CATCH("void cGoalsPanel::fitGoals()")
}

void cGoalsPanel::onGoalClick_s(cView* _btn)
{
    RUK_TRY
    if (cGoalsPanel* panel = dynamic_cast<cGoalsPanel*>(_btn->getParent()))
        panel->showGoalBrief(static_cast<cGoalItem*>(_btn));
    RUK_CATCH("void cGoalsPanel::onGoalClick_s( cView* _btn )")
}

void cGoalsPanel::onGoalHover_s(cView* _btn)
{
    RUK_TRY
    if (iTooltips* tips = iTooltips::get())
        tips->showGoalTip(static_cast<cGoalItem*>(_btn)->getGoal().text, _btn);
    RUK_CATCH("void cGoalsPanel::onGoalHover_s( cView* _btn )")
}

void cGoalsPanel::onGoalUnhover_s(cView*)
{
    RUK_TRY
    if (iTooltips* tips = iTooltips::get())
        tips->hideAllTooltips();
    RUK_CATCH("void cGoalsPanel::onGoalUnhover_s( cView* _btn )")
}

void cGoalsPanel::onFullScreenChanged(Bool)
{
    RUK_TRY
    updateItemsPos();
    RUK_CATCH("void cGoalsPanel::onFullScreenChanged( bool isFullScreen )")
}
