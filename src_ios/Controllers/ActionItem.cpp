/*
 * Holds what timed actions share: their running state, their place in the controller's table of
 * started actions, a progress bar over a unit and the saved header. start sets the fade rate,
 * progressOn creates the bar, and Update fades it in and keeps it at the unit. An action ends
 * through finish, cancel or destroy; the first two also take it out of the controller's table, and
 * finish tells the game. The bar is optional, so the methods that use it accept a null m_progress.
 * A press on its cancel button comes back through s_onCancelClick.
 */
#include "Controllers/ActionItem.h"
#include "Level/levelFrameTime.h"
#include "Controllers/GameController.h"
#include "Controllers/iActionProgress.h"
#include "Util/Util.h"
#include "Level/cGameBase.h"
#include "Level/cRecordReader.h"
#include "Config/cGameConfig.h"
#include "core/callStack.h"
#include "Interface/iGame.h"
#include "ui/input/uiInputManager.h"
#include <OgreException.h>
#include <cmath>
#include <limits>

using namespace ruk;

iActionProgressSource* iActionProgressSource::ms_installed = nullptr;

ActionItem::ActionItem(ActionTypes type)
    : m_id(-1), m_type(type), m_controller(nullptr), m_running(false), m_paused(false), m_cancelled(false),
      m_progress(nullptr), m_fadeSpeed(0)
{
}

ActionItem::~ActionItem() {}

const Int& ActionItem::getId() { return m_id; }

void ActionItem::setId(const Int& id) { m_id = id; }

void ActionItem::start()
{
    m_running = true;
    // Without a show time the bar is there at once.
    const Float show_time = cGameConfig::getSingletonPtr()->feature_show_time;
    // The rate is alpha per second: a show time of 0.5 gives 2, so the bar is opaque after half a
    // second.
    m_fadeSpeed = show_time > 0 ? 1.0f / show_time : std::numeric_limits<Float>::infinity();
}

void ActionItem::Update()
{
    RUK_TRY
    if (m_paused || !m_progress)
        return;
    const Float alpha = m_progress->getAlpha();
    const Float step = m_fadeSpeed * levelFrameTime();
    // An infinite rate gives an infinite step, or NaN when the frame time is 0; isfinite catches
    // both and sets full alpha. A finite step may overshoot once, as 0.9 + 0.2 = 1.1, and the next
    // call sets 1.
    m_progress->setAlpha(alpha < 1 && std::isfinite(step) ? alpha + step : 1.0f);
    // The unit is held weakly, so the bar does not keep it alive. Once the unit is gone the bar
    // stays at its last position.
    if (cUnitPtr unit = m_wpProgressUnit.lock())
        m_progress->setPosition(unit->getPosition() + unit->m_progressOffset);
    RUK_CATCH("void ActionItem::Update()")
}

// Returns true just in the call that brings the time to 0 or below. With 0.03 left and frames of
// 0.02 the results are false, true, then false again. A time that is already 0 at the first call
// gives no true at all.
Bool ActionItem::countDown(Float& time)
{
    if (m_paused || time <= 0)
        return false;
    time -= levelFrameTime();
    return time <= 0;
}

void ActionItem::pause()
{
    RUK_TRY
    m_paused = true;
    if (m_progress)
        m_progress->enableCancelBtn(false);
    RUK_CATCH("void ActionItem::pause()")
}

void ActionItem::unpause()
{
    RUK_TRY
    m_paused = false;
    if (m_progress)
        m_progress->enableCancelBtn(true);
    RUK_CATCH("void ActionItem::unpause()")
}

void ActionItem::cancel()
{
    RUK_TRY
    progressOff();
    hideCancelBtn();
    m_running = false;
    m_cancelled = true;
    // Comes last because leaving the table may release the last reference to this action; the
    // members must be set before it.
    leaveTable();
    RUK_CATCH("void ActionItem::cancel()")
}

// The returned pointer keeps the action alive while the caller holds it, even after the table has
// let go. The action must already be owned by a shared pointer, as shared_from_this requires.
ActionItemPtr ActionItem::leaveTable()
{
    ActionItemPtr self = shared_from_this();
    if (m_controller)
        m_controller->removeFromStartedActions(m_id, self);
    return self;
}

// Unlike cancel, this neither marks the action as cancelled nor removes it from the controller's
// table.
void ActionItem::destroy()
{
    RUK_TRY
    m_running = false;
    progressOff();
    hideCancelBtn();
    RUK_CATCH("void ActionItem::destroy()")
}

void ActionItem::finish()
{
    RUK_TRY
    m_running = false;
    if (!m_controller)
        return;
    // Held until the end of the call, because m_controller is still read after the removal.
    const ActionItemPtr self = leaveTable();
    if (cGameBase* game = m_controller->getGame())
        game->onActionFinished();
    RUK_CATCH("void ActionItem::finish()")
}

Float ActionItem::getTimeLeft() { return 0; }

// The order of the fields is the record format and has to match load, which begins after the type.
void ActionItem::save(Ogre::DataStream& saver, const std::map<cUnitPtr, Int>&)
{
    RUK_TRY
    saveInt(saver, m_type);
    saveBool(saver, m_running);
    saveBool(saver, m_paused);
    saveFloat(saver, m_fadeSpeed);
    RUK_CATCH("void ActionItem::save( DataStream &saver, const std::map<cUnitPtr, Int> &unitsIDs )")
}

void ActionItem::load(Ogre::DataStream& loader, const std::vector<cUnitPtr>&)
{
    RUK_TRY
    cRecordReader in(loader, "action record");
    // The type has already been consumed at this point, so its four bytes are taken off the header
    // size.
    if (bytesLeft(loader) < HEADER_SIZE - sizeof(int32_t))
        in.refuse("header", "is cut short");
    const Bool running = in.readFlag("running flag");
    const Bool paused = in.readFlag("pause flag");
    // The bar fades in at a rate, or at once (infinite).
    const Float fade_speed = in.readFloat("fade speed");
    // Written as a negation so that NaN is refused along with negative values. Infinity passes, as
    // start sets it when there is no show time.
    if (!(fade_speed >= 0))
        in.refuse("fade speed", "is " + std::to_string(fade_speed));
    // The members are assigned after all values have been read and checked.
    m_running = running;
    m_paused = paused;
    m_fadeSpeed = fade_speed;
    RUK_CATCH("void ActionItem::load( DataStream &loader, const std::vector<cUnitPtr> &units )")
}

// Stores the unit as its number in unitsIDs, or -1 for a null or unlisted unit. readUnit uses that
// number as a position in its vector, so both must follow the same order.
void ActionItem::writeUnit(Ogre::DataStream& saver, const cUnitPtr& unit, const std::map<cUnitPtr, Int>& unitsIDs)
{
    std::map<cUnitPtr, Int>::const_iterator found = unit ? unitsIDs.find(unit) : unitsIDs.end();
    saveInt(saver, found != unitsIDs.end() ? found->second : -1);
}

cUnitPtr ActionItem::readUnit(Ogre::DataStream& loader, const std::vector<cUnitPtr>& units)
{
    if (bytesLeft(loader) < sizeof(int32_t))
        OGRE_EXCEPT(Ogre::Exception::ERR_INVALIDPARAMS, "Damaged action record: a unit reference is cut short",
                    "ActionItem::readUnit");
    const Int index = loadInt(loader);
    if (index == -1)
        return cUnitPtr();
    // -1 was handled above. With 5 units the valid numbers are 0 to 4, and 5 is refused.
    if (index < 0 || static_cast<size_t>(index) >= units.size())
        OGRE_EXCEPT(Ogre::Exception::ERR_INVALIDPARAMS,
                    "Damaged action record: unit " + std::to_string(index) + " of " + std::to_string(units.size()),
                    "ActionItem::readUnit");
    return units[static_cast<size_t>(index)];
}

// An action has at most one bar: a second call throws until progressOff has run. Without an
// installed source the action simply goes on without a bar.
void ActionItem::progressOn(cUnitPtr forUnit, Int icon_id)
{
    RUK_TRY
    if (m_progress)
        OGRE_EXCEPT(Ogre::Exception::ERR_INVALID_STATE, "!m_progress", "ActionItem::progressOn");
    if (!forUnit)
        OGRE_EXCEPT(Ogre::Exception::ERR_INVALIDPARAMS, "forUnit", "ActionItem::progressOn");
    iActionProgressSource* hud = iActionProgressSource::installed();
    if (!hud)
        return;
    m_progress = hud->createActionProgress(icon_id);
    m_wpProgressUnit = forUnit;
    if (cGameConfig::getSingletonPtr()->m_use_zoom)
        m_progress->followZoom();
    m_progress->setPosition(forUnit->getPosition() + forUnit->m_progressOffset);
    // Starts transparent; Update raises the alpha from here.
    m_progress->setAlpha(0);
    m_progress->setRoundProgress(true);
    m_progress->show();
    if (icon_id >= 0)
        m_progress->showIcon(true);
    RUK_CATCH("\" void ActionItem::progressOn(cUnitPtr forUnit, Bool inverse) \"")
}

void ActionItem::setProgressValue(Float percent)
{
    RUK_TRY
    if (m_progress)
        m_progress->setCurrent(percent);
    RUK_CATCH("void ActionItem::setProgressValue( Float percent )")
}

void ActionItem::progressOff()
{
    RUK_TRY
    if (!m_progress)
        return;
    iActionProgress* bar = m_progress;
    // Cleared before the discard, so that a call back into the action during it finds no bar.
    m_progress = nullptr;
    m_wpProgressUnit.reset();
    bar->discard();
    RUK_CATCH("void ActionItem::progressOff()")
}

void ActionItem::showProgress(Bool show)
{
    RUK_TRY
    if (!m_progress)
        return;
    if (show)
    {
        m_progress->show();
        return;
    }
    // Hiding keeps the bar, so its value and text can still be updated, unlike after progressOff.
    m_progress->hide();
    m_progress->setAlpha(0);
    RUK_CATCH("void ActionItem::showProgress( Bool show )")
}

void ActionItem::updateProgressText(const UTFString& txt)
{
    RUK_TRY
    if (m_progress)
        m_progress->updateText(txt);
    RUK_CATCH("void ActionItem::updateProgressText( const UTFString& txt )")
}

// The bar receives a bare pointer to this action, which does not keep it alive. progressOff
// therefore has to run before the action is destroyed, as the destructor does not do it.
void ActionItem::showCancelBtn()
{
    RUK_TRY
    if (m_progress)
        m_progress->armCancelBtn(&ActionItem::s_onCancelClick, this);
    RUK_CATCH("void ActionItem::showCancelBtn()")
}

void ActionItem::hideCancelBtn()
{
    RUK_TRY
    if (m_progress)
        m_progress->showCancelBtn(false);
    RUK_CATCH("void ActionItem::hideCancelBtn()")
}

void ActionItem::s_onCancelClick(void* data)
{
    RUK_TRY
    if (!data)
        OGRE_EXCEPT(Ogre::Exception::ERR_INVALIDPARAMS, "data", "ActionItem::s_onCancelClick");
    ActionItem* action = static_cast<ActionItem*>(data);
    // A paused action's button is disabled; a press that still arrives changes nothing.
    if (action->m_paused)
        return;
    // A press on the house being placed over the bar is the house's, not the button's.
    const cInputManagerUI* input = cInputManagerUI::getSingletonPtr();
    if (input && iGame::instance()->isDragHouseAt(input->getMousePosition()))
        return;
    // May release the action, so nothing uses it afterwards.
    action->cancel();
    RUK_CATCH("void ActionItem::s_onCancelClick( cView* btn )")
}
