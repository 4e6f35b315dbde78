#pragma once
#include "core/rukTypes.h"
#include "core/sVersion.h"
#include "core/iConstants.h"
#include "core/iSettings.h"
#include "core/usableSetting.h"
#include "core/log.h"
#include "utils/cSingleton.h"
#include <OgreCommon.h>
#include <vector>

namespace Ogre
{
class Root;
class RenderWindow;
class Viewport;
class SceneManager;
class Camera;
class OverlaySystem;
}

namespace ruk
{
class cLogic;
class cTime;
class cInputManager;
class cResourceManager;
class cFileManager;
class cSoundManager;
class cXmlManager;
class cSettings;
class cStringManager;
class cEngineDebug;
class iComponent;
class iEngineListener;

// Owns OGRE's root object and every engine service; starts, updates and stops them.
class cEngine : public cSingleton<cEngine>
{
public:
    cEngine();
    ~cEngine() override;

    void initialize(const Ogre::NameValuePairList* params);
    void update(Float dt);
    void shutdown();

    Bool installComponent(iComponent* component);
    void uninstallComponent(iComponent* component);
    Bool isComponentInstalled(iComponent* component);

    void registerListener(iEngineListener* listener);
    void unregisterListener(iEngineListener* listener);
    Bool isListenerRegistered(iEngineListener* listener);

    Vector2 getViewportSize();
    static String getVersionString(const sVersion& version);
    static const sVersion& getVersion();

    Bool isFullScreen();
    Bool fitsMonitor();
    // The same for a monitor of the size given.
    Bool fitsMonitor(const Vector2& monitor);
    void setFullScreen(Bool fullScreen);
    void toggleFullScreen();
    void onWindowResized(Ogre::RenderWindow* window);

    // A property read at start-up: logs "Can't get property ..." and keeps the
    // default when the value is missing (or its service does not exist yet).
    template <class T>
    static void readConstant(const String& section, const String& name, T& value)
    {
        iConstants* constants = iConstants::getSingletonPtr();
        if (!constants || !constants->getPropertyT(section, name, value))
            logMissingProperty(section, name);
    }
    // A setting the engine must be able to use: a text that does not parse or a value
    // `usable` refuses is replaced by the default (see readUsableSetting).
    template <class T, class Usable>
    static void readSetting(const String& section, const String& name, T& value, Usable usable)
    {
        iSettings* settings = iSettings::getSingletonPtr();
        if (!settings || !readUsableSetting(*settings, section, name, value, usable))
            logMissingProperty(section, name);
    }

    Ogre::Root* mRoot;
    Ogre::RenderWindow* mWindow;
    Ogre::Viewport* mViewport;
    Ogre::SceneManager* mSceneManager;
    Ogre::Camera* mCamera;
    cLogic* mLogic;
    cXmlManager* mXmlManager;
    Ogre::OverlaySystem* mOverlaySystem;
    cTime* mTime;
    cResourceManager* mResourceManager;
    cStringManager* mStringManager;
    cInputManager* mInputManager;
    cFileManager* mFileManager;
    cSoundManager* mSoundManager;
    cSettings* mSettings;
    std::vector<iComponent*> mComponents;
    String mGameDataDir;
    String mWritableDir;
    Vector2 mWindowSize;
    cEngineDebug* mEngineDebug;
    std::vector<iEngineListener*> mListeners;

private:
    static void logMissingProperty(const String& section, const String& name);
    // Read with the window's properties, applied once the helpers are installed.
    UInt mDefaultMipMaps;
    // True once every service has started.
    Bool mStarted;
    void createRenderWindow(const Ogre::NameValuePairList& params);
    void addResourceLocations(const Ogre::NameValuePairList& params);
    void loadConfiguration();
    template <class Call>
    void notifyListeners(Call call);
};
}
