// The action-list section of the level save.
#include "Controllers/GameController.h"
#include "Util/Util.h"
#include "core/callStack.h"
#include <OgreException.h>

using namespace ruk;

namespace
{
// Sequences keep no record; an action that is no longer running has nothing to resume.
Bool isSaved(const ActionItemPtr& action) { return action->isRunning() && action->getType() != AT_BASE_ACTIONS; }

// Traffic and the small actions are not resumed: the level starts its traffic anew.
Bool isDroppedOnLoad(Int type) { return type >= AT_SPAWN_VEHICLE && type <= AT_SHOW; }

[[noreturn]] void refuse(const String& why)
{
    OGRE_EXCEPT(Ogre::Exception::ERR_INVALIDPARAMS, "Damaged action list in the level save: " + why,
                "GameController::load");
}
}

void GameController::save(Ogre::DataStream& saver, const std::map<cUnitPtr, Int>& unitsIDs)
{
    RUK_TRY
    Int count = 0;
    for (const auto& entry : m_started_actions)
        count += isSaved(entry.second) ? 1 : 0;
    saveInt(saver, count);
    for (const auto& entry : m_started_actions)
        if (isSaved(entry.second))
            entry.second->save(saver, unitsIDs);
    RUK_CATCH("void GameController::save(DataStream & saver, const MAP(cUnitPtr, Int) &unitsIDs)")
}

void GameController::load(Ogre::DataStream& loader, const tUnitsPtrVector& units)
{
    RUK_TRY
    if (bytesLeft(loader) < sizeof(int32_t))
        refuse("the count is cut short");
    const Int count = loadInt(loader);
    // Every record holds at least its kind.
    if (count < 0 || static_cast<size_t>(count) > bytesLeft(loader) / sizeof(int32_t))
        refuse("a count of " + std::to_string(count) + " with " + std::to_string(bytesLeft(loader)) + " bytes left");
    std::vector<ActionItemPtr> kept;
    try
    {
        for (Int record = 0; record < count; ++record)
        {
            const String where = "record " + std::to_string(record + 1) + " of " + std::to_string(count);
            if (bytesLeft(loader) < sizeof(int32_t))
                refuse(where + " is cut short");
            const Int type = loadInt(loader);
            ActionItemPtr action = ActionItem::createByType(static_cast<ActionTypes>(type));
            if (!action)
                refuse(where + " has the unknown kind " + std::to_string(type));
            action->setController(this);
            kept.push_back(action);
            try
            {
                action->load(loader, units);
            }
            catch (...)
            {
                ruk::rethrowWithSignature(("Reading " + where + " of kind " + std::to_string(type)).c_str());
            }
            if (isDroppedOnLoad(type) || !action->isRunning())
            {
                kept.pop_back();
                action->destroy();
            }
        }
    }
    catch (...)
    {
        // Nothing of a refused section stays: what the records put up comes down again.
        for (const ActionItemPtr& action : kept)
            action->destroy();
        throw;
    }
    for (const ActionItemPtr& action : kept)
        addToStartedActions(action);
    RUK_CATCH("void GameController::load(DataStream & loader, const tUnitsPtrVector &units)")
}
