/*
 * Declares the interface through which a game supplies its data folder, archives and identity and
 * hears about the application's life cycle. Most hooks are pure virtual and must be implemented;
 * the few with a body are optional.
 */
#pragma once
#include "core/rukTypes.h"
#include <OgreCommon.h>
#include <memory>
#include <vector>

namespace ruk
{
typedef std::vector<String> tStringVector;
typedef std::shared_ptr<tStringVector> tStringVectorPtr;

// The game's hooks into the application object.
class iApplicationDelegate
{
public:
    virtual ~iApplicationDelegate() {}

    virtual void onInit() = 0;
    virtual Bool onClose() = 0;
    virtual void onShutdown() = 0;
    virtual void onFocusChanged(Bool active) = 0;
    virtual void onBackgroundChange(Bool background) = 0;
    virtual void onTerminate() = 0;
    // Does nothing unless overridden.
    virtual void onRestartSound(Bool restart) {}
    virtual const String& getDataDirName() = 0;
    virtual tStringVectorPtr getResourceArchives() = 0;
    virtual const String& getApplicationId() = 0;
    // The default of -1 applies to a game that doesn't override this.
    virtual Int getIconId() { return -1; }
    virtual Bool isDebugMode() = 0;
    // The default answers false whatever the trace says.
    virtual Bool onError(const String& trace) { return false; }

    // The command-line pairs exactly as the program entry parsed them.
    Ogre::NameValuePairList mParams;
};
}
