/*
 * Waits by counting m_time down once per update, then ends through finish, which checks the mode
 * first.
 */
#include "Controllers/IdleAction.h"
#include "core/callStack.h"
#include <OgreException.h>

using namespace ruk;

IdleAction::IdleAction() : ActionItem(AT_IDLE), m_time(0), m_finishMode(0) {}

void IdleAction::Update()
{
    RUK_TRY
    if (countDown(m_time))
        finish();
    RUK_CATCH("void IdleAction::Update()")
}

void IdleAction::finish()
{
    // Any mode but 0 and 1 throws before the base finish runs.
    RUK_TRY
    // Mode 1's hook has nothing to do in this game.
    if (m_finishMode != 0 && m_finishMode != 1)
        OGRE_EXCEPT(Ogre::Exception::ERR_INVALID_STATE, "false", "IdleAction::finish");
    ActionItem::finish();
    RUK_CATCH("void IdleAction::finish()")
}
