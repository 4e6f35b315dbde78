/*
 * Runs a list of sub-logics and remembers the last mouse position. process hands the time step to
 * the sub-logics in the order they were added, unless the whole logic or the single sub-logic is
 * paused. initialize hooks the object into the input manager, whose mouse callbacks all end in
 * storeMousePosition, and shutdown takes it out again.
 */
#include "core/cLogic.h"
#include "core/iSubLogic.h"
#include "input/cInputManager.h"
#include <OgreLogManager.h>
#include <algorithm>

namespace ruk
{
cLogic::cLogic() : mPaused(false), mMousePosition(0, 0) {}

cLogic::~cLogic() {}

void cLogic::initialize()
{
    cInputManager::getSingletonPtr()->registerMouseListener(this);
}

void cLogic::shutdown()
{
    // The input manager may already be gone at this point, so its pointer is tested; initialize
    // makes no such test and needs it to exist.
    if (cInputManager* input = cInputManager::getSingletonPtr())
        input->unregisterMouseListener(this);
}

void cLogic::process(Float dt)
{
    if (mPaused)
        return;
    // The list must not change during this loop: adding or removing a sub-logic from within its
    // process would invalidate the vector's iterators.
    for (iSubLogic* subLogic : mSubLogics)
        if (!subLogic->isPaused())
            subLogic->process(dt);
}

void cLogic::setPaused(Bool paused) { mPaused = paused; }

Bool cLogic::isPaused() { return mPaused; }

void cLogic::addSubLogic(iSubLogic* subLogic)
{
    if (hasSubLogic(subLogic))
        OGRE_EXCEPT(Ogre::Exception::ERR_DUPLICATE_ITEM,
                    "Sub-logic '" + subLogic->getName() + "' already exist",
                    "cLogic::addSubLogic(iSubLogic *subLogic)");
    // Listed before onRegister runs, so hasSubLogic already answers true inside that callback.
    mSubLogics.push_back(subLogic);
    Ogre::LogManager::getSingleton().logMessage("Register: " + subLogic->getName());
    subLogic->onRegister();
}

void cLogic::removeSubLogic(iSubLogic* subLogic)
{
    Ogre::LogManager::getSingleton().logMessage("Unregister: " + subLogic->getName());
    subLogic->onUnregister();
    auto it = std::find(mSubLogics.begin(), mSubLogics.end(), subLogic);
    if (it == mSubLogics.end())
        OGRE_EXCEPT(Ogre::Exception::ERR_ITEM_NOT_FOUND,
                    "Can't find sub-logic '" + subLogic->getName() + "'",
                    "cLogic::removeSubLogic(iSubLogic *subLogic)");
    mSubLogics.erase(it);
}

Bool cLogic::hasSubLogic(iSubLogic* subLogic)
{
    return std::find(mSubLogics.begin(), mSubLogics.end(), subLogic) != mSubLogics.end();
}

const Vector2& cLogic::getMousePosition() { return mMousePosition; }

bool cLogic::storeMousePosition(const OIS::MouseEvent& arg)
{
    mMousePosition = Vector2(Float(arg.state.X.abs), Float(arg.state.Y.abs));
    return true;
}

bool cLogic::mouseMoved(const OIS::MouseEvent& arg) { return storeMousePosition(arg); }

bool cLogic::mousePressed(const OIS::MouseEvent& arg, OIS::MouseButtonID) { return storeMousePosition(arg); }

bool cLogic::mouseReleased(const OIS::MouseEvent& arg, OIS::MouseButtonID) { return storeMousePosition(arg); }
}
