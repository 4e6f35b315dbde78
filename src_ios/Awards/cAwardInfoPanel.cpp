/*
 * Plays the award announcement as three tween actions in one controller: slide in, hold, slide
 * out. showAward builds and starts the sequence, then fills the item with the award's text and
 * icon from the manager. The end of the last action goes through a static callback to the manager,
 * which calls stop() and so makes the panel free for the next award. m_award also serves as the
 * busy mark, with -1 for idle.
 */
#include "Awards/cAwardInfoPanel.h"
#include "Awards/AwardManager.h"
#include "Awards/cAwardItem.h"
#include "Config/GameStatics.h"
#include "Tweener/cActionTween.h"
#include "Tweener/cActionsController.h"
#include "Tweener/tween/Easing.h"
#include "Config/cGameSounds.h"
#include "core/cXmlManager.h"
#include "core/callStack.h"
#include "core/iXml.h"
#include "ui/utils/loadChild.h"
#include "ui/utils/uiScavenger.h"
#include "utils/fromString.h"
#include "utils/utf8.h"

using namespace ruk;

const char* const cAwardInfoPanel::LAYOUT = "Awards/InfoPanel.xml";

cAwardInfoPanel::cAwardInfoPanel(cAwardManager* parent)
    : cUIButton(nullptr), m_manager(parent), m_award(-1), m_item(nullptr), m_src_pos(0, 0), m_dst_pos(0, 0),
      m_move_time(0), m_wait_time(0), m_actions(nullptr)
{
    RUK_TRY
    m_item = new cAwardItem(this);
    m_actions = new cActionsController(nullptr);
    // The item must exist before this call, which loads its layout; the start position is known
    // only after it.
    loadXML(cXmlManager::getSingletonPtr()->getXml(LAYOUT)->getXml());
    setPosition(m_src_pos);
    hide();
    RUK_CATCH("cAwardInfoPanel::cAwardInfoPanel(cAwardManager* parent)")
}

cAwardInfoPanel::~cAwardInfoPanel()
{
    // The controller is handed to the scavenger instead of being deleted here, and the check keeps
    // it from being discarded twice.
    if (m_actions && !cScavenger::isInGarbage(m_actions))
        cScavenger::discard(m_actions);
}

void cAwardInfoPanel::loadXML(iXml* xml_doc)
{
    RUK_TRY
    cUIButton::loadXML(xml_doc);
    loadChild(xml_doc, "AwardItem", m_item);
    fromString(m_src_pos, xml_doc->getAttribute("src_pos"));
    fromString(m_dst_pos, xml_doc->getAttribute("dst_pos"));
    fromString(m_move_time, xml_doc->getAttribute("move_time"));
    fromString(m_wait_time, xml_doc->getAttribute("wait_time"));
    RUK_CATCH("void cAwardInfoPanel::loadXML(iXml* xml_doc)")
}

void cAwardInfoPanel::addMove(const Vector2& from, const Vector2& to, Float time, void (*finished)(void*))
{
    cAction* action = new cAction();
    action->addParam(new cTweenPositionsParam(action, from, to, this, time, tween::QUART, tween::EASE_IN_OUT, 0));
    action->m_callback = finished;
    action->m_userData = this;
    m_actions->addAction(action);
}

void cAwardInfoPanel::showAward(Int award)
{
    // Clearing first drops whatever is left of an earlier run, so its steps can't mix with the new
    // ones.
    RUK_TRY
    m_actions->clear();
    addMove(m_src_pos, m_dst_pos, m_move_time, onMoveDownFinished_s);
    // The stay is a move that stands still, so the three steps run as one sequence.
    addMove(m_dst_pos, m_dst_pos, m_wait_time, nullptr);
    // With a move_time of 1 and a wait_time of 3, the way back starts after 4 and the whole run
    // takes 5.
    addMove(m_dst_pos, m_src_pos, m_move_time, onEffectFinished_s);
    m_actions->start();
    setOnUnclick(onClick);

    // From here isBusy() is true, and the manager holds back further awards until stop().
    m_award = award;
    const cAwardManager::sAwardInfo& info = m_manager->getAward(eAwards(award));
    m_item->setTitle(decodeUtf8(info.m_name));
    m_item->setDescr(decodeUtf8(info.m_text));
    m_item->setIconTexture(m_manager->getTextureByAlias(info.m_icon));
    m_item->setCompleted(true);
    show();
    RUK_CATCH("void cAwardInfoPanel::showAward(Int award)")
}

// Leaves the actions alone; the next showAward clears them.
void cAwardInfoPanel::stop()
{
    hide();
    m_award = -1;
}

void cAwardInfoPanel::onClick(cView* view)
{
    // The handler removes itself on the first click, which is why showAward sets it for each
    // announcement. The moves run on regardless.
    if (cButtonPrototype* button = dynamic_cast<cButtonPrototype*>(view))
        button->setOnUnclick(nullptr);
}

void cAwardInfoPanel::onMoveDownFinished_s(void*)
{
    RUK_TRY
    if (cGameSounds* sounds = cGameSounds::getSingletonPtr())
        sounds->playImmediately(SND_FANFARE_AWARD);
    RUK_CATCH("void cAwardInfoPanel::onMoveDownFinished_s(void* data)")
}

void cAwardInfoPanel::onEffectFinished_s(void*)
{
    RUK_TRY
    cAwardManager::getInstance()->onInfoPanelFinished();
    RUK_CATCH("void cAwardInfoPanel::onEffectFinished_s(void* data)")
}
