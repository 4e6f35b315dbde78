/*
 * Keeps one goal button in step with its goal. Each update() asks the goal whether it is done and
 * shows either the count text or the done mark. The mark's visibility doubles as the memory of the
 * previous state, so the sound and the particle effect start only on the change to done. The
 * effect has no parent view, so the button moves, hides and discards it itself.
 */
#include "UI/Hud/cGoalItem.h"
#include "UI/Hud/goalCounts.h"
#include "Util/Util.h"
#include "Level/cGame.h"
#include "Config/cGameConfig.h"
#include "Level/cGameGoals.h"
#include "Config/cGameSounds.h"
#include "Config/GameStatics.h"
#include "core/callStack.h"
#include "core/iXml.h"
#include "ui/utils/loadChild.h"
#include "ui/utils/uiScavenger.h"
#include "ui/views/core/cPicture.h"
#include "ui/views/widgets/cPyroEffect.h"
#include "ui/views/widgets/cTextLine.h"

using namespace ruk;

namespace
{
const Float GOAL_SOUND_SILENCE = 0.1f;

// The goals are updated every frame: a part is shown only when it is hidden, since a show
// registers the view and its children with the UI's passes again.
void showPart(cView* part)
{
    if (!part->m_visible)
        part->show();
}
}

cGoalItem::cGoalItem(cView* _parent, const sGoal& goal)
    : cUIButton(_parent), m_goal(goal), m_text(nullptr), m_done_icon(nullptr), m_effect(nullptr), m_selection(nullptr),
      m_effect_offset(Vector2::ZERO), m_text_made(false), m_shown_progress(0), m_shown_number(0)
{
    RUK_TRY
    m_done_icon = new cPicture(this);
    m_text = new cTextLine(this);
    m_selection = new cPicture(this);
    if (cGameConfig::getSingletonPtr()->UsePyro)
        m_effect = new cPyroEffect(nullptr, "");
    RUK_CATCH("cGoalItem::cGoalItem( cView *_parent, const sGoal& goal )")
}

cGoalItem::~cGoalItem()
{
    // The effect is not a child of the button and has to be discarded here; without one there is
    // nothing to do.
    if (!m_effect)
        return;
    m_effect->hide();
    cScavenger::discard(m_effect);
    m_effect = nullptr;
}

void cGoalItem::loadXML(iXml* xml_doc)
{
    RUK_TRY
    cUIButton::loadXML(xml_doc);
    loadChild(xml_doc, "DoneIcon", m_done_icon);
    loadChild(xml_doc, "Text", m_text);
    // The text widget has just been loaded again, so the next update() must write the counts even
    // if they have not changed.
    m_text_made = false;
    loadChild(xml_doc, "Selection", m_selection);
    m_done_icon->hide();
    m_text->hide();
    m_selection->hide();
    if (m_effect)
    {
        loadChild(xml_doc, "Effect", m_effect);
        // Taken before anything moves the effect, since setPosition() adds this offset to the
        // button's position: a button at (100, 50) with an offset of (0, -10) puts the effect at
        // (100, 40).
        m_effect_offset = m_effect->getPosition();
        m_effect->hide();
    }
    update();
    RUK_CATCH("void cGoalItem::loadXML( iXml* xml_doc )")
}

void cGoalItem::hid()
{
    cUIButton::hid();
    if (m_effect)
        m_effect->hide();
}

void cGoalItem::setPosition(const Vector2& _pos)
{
    RUK_TRY
    cUIButton::setPosition(_pos);
    if (m_effect)
        m_effect->setOffset(_pos + m_effect_offset);
    RUK_CATCH("void cGoalItem::setPosition(const Vector2& _pos)")
}

void cGoalItem::update()
{
    // Has to be read before the mark is shown or hidden below, or the change to done could not be
    // seen.
    RUK_TRY
    const Bool was_done = m_done_icon->m_visible;
    // The recounted kinds count the field when asked; the goal itself stays the
    // level's.
    const Bool done = const_cast<sGoal&>(m_goal).isDone();
    // A goal that stops being done gets its text back, and meeting it again counts as a new
    // change.
    if (!done)
    {
        m_done_icon->hide();
        showPart(m_text);
        // With progress 3 of 10 on show, nothing is rewritten until either number differs, for
        // example at 4 of 10.
        if (m_text_made && m_shown_progress == m_goal.progress && m_shown_number == m_goal.number)
            return;
        m_text->setText(goalCountsText(m_goal, true));
        m_text_made = true;
        m_shown_progress = m_goal.progress;
        m_shown_number = m_goal.number;
        return;
    }
    showPart(m_done_icon);
    m_text->hide();
    cGame* game = cGame::getSingletonPtr();
    // Goals met before the level runs (a level continued from its save) show their mark quietly.
    if (was_done || !game || game->m_level_state < LEVEL_RUNNING)
        return;
    if (cGameSounds* sounds = cGameSounds::getSingletonPtr())
        sounds->playSingle(SND_GAME_GOAL, GOAL_SOUND_SILENCE, 0);
    if (m_effect)
    {
        m_effect->start(false, 0, nullptr, nullptr);
        m_effect->show();
    }
    RUK_CATCH("void cGoalItem::update()")
}
