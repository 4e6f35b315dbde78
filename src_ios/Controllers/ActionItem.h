#pragma once
#include "Units/cUnit.h"
#include "core/rukTypes.h"
#include <OgreDataStream.h>
#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>
#include <map>
#include <vector>

class GameController;
class iActionProgress;

// The kinds of timed actions, stored as int32 in the level save. 2 and 8 are the kinds
// of the abstract journal and repair-effect layers; 11 is unused.
enum ActionTypes : ruk::Int
{
    AT_BASE_ACTIONS = 1,
    AT_JOURNAL = 2,
    AT_DESTROY = 3,
    AT_BUILD = 4,
    AT_UPGRADE = 5,
    AT_GIVE_FEATURE = 6,
    AT_RENT = 7,
    AT_REPAIR_EFFECT = 8,
    AT_REPAIR = 9,
    AT_SELL_UNIT = 10,
    AT_CREATE_DYN_GARBAGE = 12,
    AT_SPAWN_VEHICLE = 13,
    AT_SPAWN_PED = 14,
    AT_MOVE = 15,
    AT_MOVE_PED = 16,
    AT_IDLE = 17,
    AT_PLAY_CONTROL_ANIM = 18,
    AT_MOVE_CONTROL = 19,
    AT_SHOW = 20,
    AT_SPECIAL_DESTROY = 21,
    AT_REMOVE_DISASTER = 22,
    AT_CREATE_TREASURE = 23,
    AT_DESTROY_TREASURE = 24
};

class ActionItem;
typedef boost::shared_ptr<ActionItem> ActionItemPtr;
typedef boost::weak_ptr<ActionItem> ActionItemWPtr;

// The base of every timed action of a level. An action is always owned through an
// ActionItemPtr; the level's game controller registers it under an id, ticks it while it
// runs and takes it out of its table when it finishes or is cancelled. An action may show
// a progress bar over its unit, with a cancel button that cancels the action.
class ActionItem : public boost::enable_shared_from_this<ActionItem>
{
public:
    // Bytes of the header that begins every saved action.
    static const size_t HEADER_SIZE = 10;

    explicit ActionItem(ActionTypes type);
    virtual ~ActionItem();

    virtual const ruk::Int& getId();
    virtual void setId(const ruk::Int& id);
    virtual void start();
    virtual void Update();
    virtual void pause();
    virtual void unpause();
    virtual void cancel();
    virtual void destroy();
    // The header, then the subclass's fields; units go through writeUnit and readUnit.
    virtual void save(Ogre::DataStream& saver, const std::map<cUnitPtr, ruk::Int>& unitsIDs);
    // Reads the header after its type, which the controller has read to pick the class.
    virtual void load(Ogre::DataStream& loader, const std::vector<cUnitPtr>& units);
    virtual ruk::Float getTimeLeft();
    virtual void finish();
    virtual void progressOn(cUnitPtr forUnit, ruk::Int icon_id);
    virtual void setProgressValue(ruk::Float percent);
    virtual void progressOff();

    void showProgress(ruk::Bool show);
    void showCancelBtn();
    void hideCancelBtn();
    void updateProgressText(const ruk::UTFString& txt);
    // The cancel button's press; data is the action the button belongs to.
    static void s_onCancelClick(void* data);

    // A new action of the kind, not registered; empty for a kind with no class.
    static ActionItemPtr createByType(ActionTypes type);

    // A unit reference in a record: its index in the save, -1 for none.
    static void writeUnit(Ogre::DataStream& saver, const cUnitPtr& unit, const std::map<cUnitPtr, ruk::Int>& unitsIDs);
    // Fails on an index that is neither -1 nor one of the units.
    static cUnitPtr readUnit(Ogre::DataStream& loader, const std::vector<cUnitPtr>& units);

    ActionTypes getType() const { return m_type; }
    ruk::Bool isRunning() const { return m_running; }
    ruk::Bool isPaused() const { return m_paused; }
    ruk::Bool isCancelled() const { return m_cancelled; }
    GameController* getController() const { return m_controller; }
    void setController(GameController* controller) { m_controller = controller; }
    iActionProgress* getProgress() const { return m_progress; }
    ruk::Float getFadeSpeed() const { return m_fadeSpeed; }

protected:
    // Counts time down by the frame time unless paused or already run out; true on the
    // tick that runs it out.
    ruk::Bool countDown(ruk::Float& time);
    // Takes the action out of its controller's table, so that a save the level takes from
    // here on no longer lists it; the reference returned keeps the action alive meanwhile.
    // A finish or a cancel that tells the level calls it first.
    ActionItemPtr leaveTable();

    ruk::Int m_id;
    ActionTypes m_type;
    GameController* m_controller;
    ruk::Bool m_running;
    ruk::Bool m_paused;
    ruk::Bool m_cancelled;
    iActionProgress* m_progress;
    ruk::Float m_fadeSpeed;
    cUnitWPtr m_wpProgressUnit;
};
