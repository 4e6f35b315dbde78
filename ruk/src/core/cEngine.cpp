/*
 * Brings OGRE and the engine services up in a fixed order, runs them frame by frame and takes them
 * down again. initialize() goes from folders and log through resource locations, configuration and
 * window to scene, sound and logic; each stage uses what the earlier ones made. update() then
 * passes every frame through the services, and shutdown() copes with a start that stopped half-way
 * by testing the member pointers. Components and listeners are kept as plain pointers that the
 * engine does not delete. Window mode changes and resizes are passed on to the listeners.
 */
#include "core/cEngine.h"
#include "core/callStack.h"
#include "core/cApplication.h"
#include "core/cConstants.h"
#include "core/cFileManager.h"
#include "core/cLogic.h"
#include "core/cSettings.h"
#include "core/cStaticPluginLoader.h"
#include "core/cStringManager.h"
#include "core/cXmlManager.h"
#include "core/helpers.h"
#include "core/iComponent.h"
#include "core/iEngineListener.h"
#include "core/log.h"
#include "core/platform.h"
#include "debug/cEngineDebug.h"
#include "input/cInputManager.h"
#include "resources/cResourceManager.h"
#include "resources/textureLimit.h"
#include "ogre/cWindowEvents.h"
#include "ogre/x11Window.h"
#include "sound/cSoundManager.h"
#include "utils/cStepTimer.h"
#include "utils/cTime.h"
#include <Ogre.h>
#include <Overlay/OgreOverlayManager.h>
#include <Overlay/OgreOverlaySystem.h>
#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <limits>

namespace ruk
{
namespace
{
// Made by initialize() once the root exists, and deleted by shutdown() before the root is shut
// down.
cStaticPluginLoader* g_pluginLoader = nullptr;

// OGRE takes window creation parameters as text, so flags have to be spelled out.
const char* boolText(Bool value) { return value ? "true" : "false"; }

// The smallest client size the window may take.
const Int MIN_WINDOW_SIDE = 100;
// The most samples per pixel any render system offers for anti-aliasing.
const UInt MAX_FSAA = 16;

// The check for switches in readSetting(): both values are usable, so just a missing or unreadable
// text leaves the default.
Bool anyValue(Bool) { return true; }

// A client size of whole pixels. One larger than the monitor is the player's all the same:
// the game then starts full screen, and the size serves again on a larger monitor.
Bool isWindowSize(const Vector2& size)
{
    // The order matters: the range is tested before the conversion to Int. 1024 passes, 99 fails
    // the first test, 1024.5 fails the last, and NaN fails the first because every comparison with
    // it is false.
    auto side = [](Float length) {
        return length >= MIN_WINDOW_SIDE && length <= Float(std::numeric_limits<Int>::max()) &&
               length == Float(Int(length));
    };
    return side(size.x) && side(size.y);
}

// Tells archives from plain folders by the ending, whatever its case: "Data.PACK" is an archive,
// "data/ui" is not.
Bool isZipName(const String& path)
{
    String lower = path;
    Ogre::StringUtil::toLowerCase(lower);
    return Ogre::StringUtil::endsWith(lower, ".pack") || Ogre::StringUtil::endsWith(lower, ".obb");
}

// Shuts a service down and deletes it, when it was made.
template <class Service>
void release(Service*& service)
{
    // The pointer is taken by reference, so the engine's own member becomes null at the end. It
    // stays set while the service's shutdown() runs, and a service that was never made is passed
    // over.
    if (!service)
        return;
    service->shutdown();
    delete service;
    service = nullptr;
}
}

// Every pointer starts null because shutdown() reads null as "never made". The window size given
// here stands when the resolution setting is missing or refused.
cEngine::cEngine()
    : mRoot(nullptr), mWindow(nullptr), mViewport(nullptr), mSceneManager(nullptr), mCamera(nullptr),
      mLogic(nullptr), mXmlManager(nullptr), mOverlaySystem(nullptr), mTime(nullptr), mResourceManager(nullptr),
      mStringManager(nullptr), mInputManager(nullptr), mFileManager(nullptr), mSoundManager(nullptr),
      mSettings(nullptr), mWindowSize(1024, 768), mEngineDebug(nullptr), mDefaultMipMaps(0), mStarted(false)
{
}

// Takes nothing down: the services go in shutdown(), which has to be called before.
cEngine::~cEngine() {}

const sVersion& cEngine::getVersion()
{
    static const sVersion version{0, 2, 0, 0, "Zanthor"};
    return version;
}

// Gives, for example, "1.2.3 (Name) rev. 4" for major 1, minor 2, patch 3 and revision 4.
String cEngine::getVersionString(const sVersion& version)
{
    return std::to_string(version.major) + "." + std::to_string(version.minor) + "." +
           std::to_string(version.patch) + " (" + version.name + ")" + " rev. " + std::to_string(version.revision);
}

// Must run to its end before update() is called. A failure leaves by exception with the services
// made so far still in place; shutdown() then removes them. A null params counts as an empty list.
void cEngine::initialize(const Ogre::NameValuePairList* params)
{
    const Ogre::NameValuePairList noParams;
    const Ogre::NameValuePairList& pairs = params ? *params : noParams;
    // Returns a pointer into the list, or null when the key is absent, so an absent key can be
    // told from an empty value.
    auto param = [&](const char* name) -> const String* {
        auto found = pairs.find(name);
        return found == pairs.end() ? nullptr : &found->second;
    };

    mFileManager = new cFileManager();
    mFileManager->setDirs(mGameDataDir, mGameDataDir);

    const String* sharedDir = param("sharedDir");
    // The log's name is appended to this folder without a separator, so the path has to end in
    // one.
    mWritableDir = makeWritableDir(sharedDir ? *sharedDir : String("rukApplication"));
    // The folder has to exist before the log is opened, since the log lies in it.
    if (!mFileManager->fileExists(mWritableDir) && !mFileManager->createDirectory(mWritableDir))
        OGRE_EXCEPT(Ogre::Exception::ERR_CANNOT_WRITE_TO_FILE, "Can't create the writable folder " + mWritableDir,
                    "cApplication::initialize()");

    openLog(mWritableDir + "ruk.log");
    mRoot = new Ogre::Root("", "", mWritableDir + "ruk.log");
    // The product is taken in 64 bits and cut to its low 32, so starts one second apart get seeds
    // 123456789 apart (modulo 2^32) instead of neighbouring ones.
    std::srand(unsigned(uint32_t(uint64_t(std::time(nullptr)) * 123456789ull)));
    logMessage("-*- Initialize engine version: " + getVersionString(getVersion()) + " -*-");
    cStepTimer timer("Start-up");
    timer.sinceLaunch("log opened");

    g_pluginLoader = new cStaticPluginLoader(mRoot);
    mXmlManager = new cXmlManager();
    // OGRE's overlay system needs the root, and has to exist before the resource groups are
    // initialised so that overlay and font scripts find their loaders.
    mOverlaySystem = new Ogre::OverlaySystem();
    timer.step("render system and overlays");

    addResourceLocations(pairs);

    mResourceManager = new cResourceManager();
    mResourceManager->initialize();
    timer.step("resource locations");

    // Has to come before the window: createRenderWindow() reads constants and settings, and
    // without their services it would fall back to its defaults.
    loadConfiguration();
    timer.step("constants, settings and strings");

    // Guards the front() below, which must not be called on an empty list. With several render
    // systems the first one registered is used.
    if (mRoot->getAvailableRenderers().empty())
        OGRE_EXCEPT(Ogre::Exception::ERR_ITEM_NOT_FOUND, "Can't find suitable render", "cApplication::initialize()");
    mRoot->setRenderSystem(mRoot->getAvailableRenderers().front());

    createRenderWindow(pairs);
    readLargestTextureSide();
    timer.step("render window");

    mInputManager = new cInputManager();
    mInputManager->initialize(mWindow);
    timer.step("input");

    mSceneManager = mRoot->createSceneManager(Ogre::DefaultSceneManagerFactory::FACTORY_TYPE_NAME, "Default");
    // OGRE's debug drawer shows bounding boxes, which nothing here asks for; as the scene
    // manager's one listener it would have the listener list copied four times a frame.
    mSceneManager->removeListener(mSceneManager->getDebugDrawer());
    mCamera = mSceneManager->createCamera("Default");
    mSceneManager->getRootSceneNode()->createChildSceneNode()->attachObject(mCamera);
    // Overlays are drawn from within the scene's render queue, so the overlay system listens to
    // it. shutdown() undoes this before deleting the overlay system.
    mSceneManager->addRenderQueueListener(mOverlaySystem);

    // Opaque black stays when the constant is missing.
    Color background(0, 0, 0, 1);
    readConstant("graph", "back_color", background);
    mViewport = mWindow->addViewport(mCamera, 0, 0, 0, 1, 1);
    mViewport->setBackgroundColour(background);
    mCamera->setAutoAspectRatio(true);
    // The automatic ratio follows later changes of the viewport; this sets the first one, for
    // example 1024 / 768 = 1.33.
    mCamera->setAspectRatio(Ogre::Real(mViewport->getActualWidth()) / Ogre::Real(mViewport->getActualHeight()));
    mCamera->setNearClipDistance(1);
    mCamera->setFarClipDistance(10000);
    Ogre::Math::setAngleUnit(Ogre::Math::AU_DEGREE);

    timer.step("scene");

    // Parses the scripts of all the locations added above, so it comes after them and after the
    // window, whose render system the resources may need.
    Ogre::ResourceGroupManager::getSingleton().initialiseAllResourceGroups();
    timer.step("resource groups");

    mTime = new cTime();

    // The application opens the audio device once the first frame is shown.
    mSoundManager = new cSoundManager();
    mSoundManager->install();
    timer.step("sound");

    mLogic = new cLogic();
    mLogic->initialize();

    // Textures made while the logic, the debug display and the helpers start get no mipmaps by
    // default. The configured count is set below, for textures made after that.
    Ogre::TextureManager::getSingleton().setDefaultNumMipmaps(0);

    // The frame rate and frame time show in any build when the constant asks for them;
    // the debug keys come only with debug runs.
    Bool showFps = false;
    readConstant("debug", "show_fps", showFps);
    const Bool debug = cApplication::getSingletonPtr()->isDebugMode();
    // Otherwise mEngineDebug stays null, which update() and shutdown() allow for.
    if (debug || showFps)
    {
        mEngineDebug = new cEngineDebug();
        mEngineDebug->initialize(debug);
        mEngineDebug->showOverlay(showFps, true);
    }

    installHelpers();

    Ogre::TextureManager::getSingleton().setDefaultNumMipmaps(mDefaultMipMaps);

    // Root::startRendering() would do these two steps itself, but the main loop runs its frames
    // without it.
    mRoot->getRenderSystem()->_initRenderTargets();
    mRoot->clearEventTimes();
    // Set last, so an exception anywhere above leaves it false and shutdown() does not save the
    // settings.
    mStarted = true;
    timer.step("logic and helpers");
}

// Sets mGameDataDir and registers where resources are found. It needs mFileManager and
// mWritableDir, so it runs after both are set. The two flags passed with each location mean "with
// subfolders" and "read-only".
void cEngine::addResourceLocations(const Ogre::NameValuePairList& pairs)
{
    Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
    auto gameData = pairs.find("gameData");
    if (gameData != pairs.end())
    {
        mGameDataDir = getResourceRoot() + "/" + gameData->second;
        const String enginePack = mGameDataDir + "/engine.pack";
        // A missing pack is only logged, and the start goes on without it.
        if (mFileManager->fileExists(enginePack))
            groups.addResourceLocation(enginePack, "Zip", Ogre::RGN_INTERNAL, true, true);
        else
            logMessage("Warning! engine.pack not found.");
    }
    else
        mGameDataDir = Ogre::StringUtil::normalizeFilePath("./", false);

    // The application's paths are relative to the game data folder; each is opened as an archive
    // or a folder according to its ending.
    tStringVectorPtr archives = cApplication::getSingletonPtr()->getArchives();
    for (const String& path : *archives)
        groups.addResourceLocation(mGameDataDir + "/" + path, isZipName(path) ? "Zip" : "FileSystem",
                                   RESOURCE_GROUP_GAME_DATA, true, true);
    groups.addResourceLocation(mWritableDir, "FileSystem", RESOURCE_GROUP_GAME_DATA, true, true);
}

// The constants object is not kept in a member: it is reached through the iConstants singleton,
// and shutdown() deletes it the same way.
void cEngine::loadConfiguration()
{
    (new cConstants())->load("common/constants.xml");

    mSettings = new cSettings("common/settings.xml", mWritableDir);
    mSettings->load();

    mStringManager = new cStringManager();
    mStringManager->load();
}

// Starts from built-in defaults, lets constants and then the player's settings replace them, and
// creates the window from the result. The render system must have been chosen before.
void cEngine::createRenderWindow(const Ogre::NameValuePairList& pairs)
{
    UInt vsyncInterval = 1, colorDepth = 32, fsaa = 0;
    Bool depthBuffer = true, outerDimension = false, vsync = true, fullScreen = false;
    readConstant("graph", "vsync_interval", vsyncInterval);
    readConstant("graph", "color_depth", colorDepth);
    readConstant("graph", "depth_buffer", depthBuffer);
    readConstant("graph", "outer_dimension", outerDimension);
    readConstant("graph", "default_mip_maps", mDefaultMipMaps);
    const Vector2 monitor = getMonitorSize();
    readSetting("graph", "vsync", vsync, anyValue);
    // A setting of 8 is taken; 32 exceeds MAX_FSAA and is refused, which leaves anti-aliasing off.
    readSetting("graph", "fsaa", fsaa, [](UInt samples) { return samples <= MAX_FSAA; });
    readSetting("graph", "resolution", mWindowSize, isWindowSize);
    readSetting("graph", "full_screen", fullScreen, anyValue);
    UTFString title = String("RUK: Engine");
    readConstant("game", "window_title", title);

    cApplication* application = cApplication::getSingletonPtr();
    // Works on a copy of the caller's list: keys set below replace the caller's, other keys reach
    // OGRE unchanged.
    Ogre::NameValuePairList creation = pairs;
    creation["vsync"] = boolText(vsync);
    creation["vsyncInterval"] = std::to_string(vsyncInterval);
    creation["colourDepth"] = std::to_string(colorDepth);
    creation["FSAA"] = std::to_string(fsaa);
    creation["depthBuffer"] = boolText(depthBuffer);
    creation["outerDimensions"] = boolText(outerDimension);
    creation["border"] = "fixed";
    creation["iconId"] = std::to_string(application->getIconId());
    creation["wndClassName"] = getWindowClassName(application->getSharedDir());

    // False keeps OGRE from making a window of its own; the one below is made with our parameters.
    mRoot->initialise(false, "OGRE Render Window", "");
    // Measured once: before there is a window each look at the monitor opens a display connection.
    const Bool full = !fitsMonitor(monitor) || fullScreen;
    // mWindowSize itself is left alone. With 2560x1440 saved and a 1920x1080 monitor the window
    // opens full screen at 1920x1080, and the saved size is still there for later.
    const Vector2 size = full ? monitor : mWindowSize;
    mWindow = mRoot->createRenderWindow(title.asUTF8(), unsigned(size.x), unsigned(size.y), full, &creation);
    if (!mWindow)
        OGRE_EXCEPT(Ogre::Exception::ERR_INTERNAL_ERROR, "Can't create render window", "cApplication::initialize()");
    x11Window::setClass(mWindow, creation["wndClassName"]);
    x11Window::setMinimumSize(mWindow, MIN_WINDOW_SIDE, MIN_WINDOW_SIDE);
    // Paired with forgetWindow() in shutdown().
    cWindowEvents::watchWindow(mWindow);
    setWindowTitle(title);
    setWindowIcon(application->getIconId());
    // OGRE must not deactivate the window when it loses the focus.
    mWindow->setDeactivateOnFocusChange(false);
}

// Needs a finished initialize(), as only the debug display is tested for null. Time goes first
// because the logic is given the frame time measured by mTime, not dt; input goes before the logic
// so that it works with this frame's input.
void cEngine::update(Float dt)
{
    RUK_TRY mTime->update(dt); RUK_CATCH("mTime->update(dt)")
    RUK_TRY mResourceManager->update(dt); RUK_CATCH("mResourceManager->update(dt)")
    RUK_TRY mInputManager->update(); RUK_CATCH("mInputManager->update()")
    RUK_TRY mSoundManager->update(dt); RUK_CATCH("mSoundManager->update(dt)")
    RUK_TRY mLogic->process(mTime->getLastFrameTime()); RUK_CATCH("mLogic->process(mTime->getLastFrameTime())")
    if (mEngineDebug)
    {
        RUK_TRY mEngineDebug->process(); RUK_CATCH("mEngineDebug->process()")
    }
}

void cEngine::shutdown()
{
    // A start that failed part-way made only some of the services: those are taken down.
    uninstallHelpers();

    // Goes before all overlays are destroyed below.
    release(mEngineDebug);

    // The overlay manager is created by the overlay system, so it may be asked for only when that
    // was made. The listener is removed before the delete, or the scene manager would keep a
    // dangling pointer.
    if (mOverlaySystem)
    {
        Ogre::OverlayManager::getSingleton().destroyAll();
        if (mSceneManager)
            mSceneManager->removeRenderQueueListener(mOverlaySystem);
        delete mOverlaySystem;
        mOverlaySystem = nullptr;
    }

    release(mLogic);
    release(mSoundManager);
    delete mTime;
    mTime = nullptr;
    release(mResourceManager);
    release(mStringManager);
    delete mXmlManager;
    mXmlManager = nullptr;
    release(mInputManager);

    // The player's own choice is kept (setFullScreen writes it): a saved size the monitor
    // can't hold opens full screen without being one. Settings of a failed start are not
    // written: they may not have been read.
    if (mSettings && mStarted)
        mSettings->save();
    delete mSettings;
    mSettings = nullptr;

    // Deletes what loadConfiguration() made; when that was never reached the pointer is null and
    // nothing happens.
    delete iConstants::getSingletonPtr();

    delete g_pluginLoader;
    g_pluginLoader = nullptr;

    // Done while the window still exists, before the root is shut down.
    cWindowEvents::forgetWindow(mWindow);
    if (mRoot)
        mRoot->shutdown();

    release(mFileManager);

    logMessage("-*- Shutdown engine -*-");
    delete mRoot;
    mRoot = nullptr;
    closeLog();
    // OGRE owns these four objects and they are gone with the root, so the pointers are only
    // cleared. isFullScreen() then answers false.
    mWindow = nullptr;
    mViewport = nullptr;
    mSceneManager = nullptr;
    mCamera = nullptr;
    mStarted = false;
}

// Installing the same component twice throws. The component is listed before its install() runs,
// so it already counts as installed during that call.
Bool cEngine::installComponent(iComponent* component)
{
    if (isComponentInstalled(component))
        OGRE_EXCEPT(Ogre::Exception::ERR_DUPLICATE_ITEM, "Component '" + component->getName() + "' already installed",
                    "bool cEngine::installComponent(iComponent *component)");
    mComponents.push_back(component);
    logMessage("Register: component '" + component->getName() + "'");
    component->install();
    return true;
}

void cEngine::uninstallComponent(iComponent* component)
{
    auto found = std::find(mComponents.begin(), mComponents.end(), component);
    if (found == mComponents.end())
        OGRE_EXCEPT(Ogre::Exception::ERR_ITEM_NOT_FOUND,
                    "There are no insyalled component '" + component->getName() + "'",
                    "void cEngine::uninstallComponent(iComponent *component)");
    logMessage("Unregister: component '" + component->getName() + "'");
    component->uninstall();
    // Searched for again because uninstall() may itself change the list, which would make the
    // iterator found above invalid.
    mComponents.erase(std::find(mComponents.begin(), mComponents.end(), component));
}

Bool cEngine::isComponentInstalled(iComponent* component)
{
    return std::find(mComponents.begin(), mComponents.end(), component) != mComponents.end();
}

// The listener must unregister before it is destroyed, since only its pointer is kept. Registering
// twice, or unregistering one that is not listed, throws.
void cEngine::registerListener(iEngineListener* listener)
{
    if (isListenerRegistered(listener))
        OGRE_EXCEPT(Ogre::Exception::ERR_DUPLICATE_ITEM, "Listener already registered",
                    "void cEngine::registerListener(iEngineListener *listener)");
    mListeners.push_back(listener);
}

void cEngine::unregisterListener(iEngineListener* listener)
{
    auto found = std::find(mListeners.begin(), mListeners.end(), listener);
    if (found == mListeners.end())
        OGRE_EXCEPT(Ogre::Exception::ERR_ITEM_NOT_FOUND, "Listener doesn't registered",
                    "void cEngine::unregisterListener(iEngineListener *listener)");
    mListeners.erase(found);
}

Bool cEngine::isListenerRegistered(iEngineListener* listener)
{
    return std::find(mListeners.begin(), mListeners.end(), listener) != mListeners.end();
}

template <class Call>
void cEngine::notifyListeners(Call call)
{
    // Goes through a copy, so a listener may register or unregister others during its call. One
    // removed in this round is still called and must live until the round ends; one added is first
    // called in the next.
    const std::vector<iEngineListener*> listeners = mListeners;
    for (iEngineListener* listener : listeners)
        call(listener);
}

Vector2 cEngine::getViewportSize()
{
    return Vector2(Float(mViewport->getActualWidth()), Float(mViewport->getActualHeight()));
}

Bool cEngine::isFullScreen() { return mWindow && mWindow->isFullScreen(); }

Bool cEngine::fitsMonitor() { return fitsMonitor(getMonitorSize()); }

// Compares the size adjustWindowSize() gives for the window, not the bare client size. An exact
// match fits: 1920 wide on a 1920 monitor does, 1921 does not.
Bool cEngine::fitsMonitor(const Vector2& monitor)
{
    const Vector2 outer = adjustWindowSize(mWindowSize);
    return outer.x <= monitor.x && outer.y <= monitor.y;
}

void cEngine::setFullScreen(Bool fullScreen)
{
    // A window too large for the monitor stays full screen; the request is dropped without
    // touching the setting or telling the listeners.
    if (!fullScreen && !fitsMonitor())
        return;
    if (fullScreen == isFullScreen())
        return;
    const Vector2 size = fullScreen ? getMonitorSize() : mWindowSize;
    // The fixed window border limits the window to its own size, full screen too.
    if (fullScreen)
        x11Window::setMaximumSize(mWindow, 0, 0);
    mWindow->setFullscreen(fullScreen, unsigned(size.x), unsigned(size.y));
    // Back in a window, the size limit lifted for full screen is put back.
    if (!fullScreen)
        x11Window::setMaximumSize(mWindow, int(size.x), int(size.y));
    // Only the setting's value changes here; shutdown() saves the settings.
    if (iSettings* settings = iSettings::getSingletonPtr())
        settings->setPropertyT("graph", "full_screen", fullScreen);
    // Draws and shows a frame in the new mode at once, before the window's size is read again and
    // the listeners are told.
    mWindow->update(true);
    mWindow->windowMovedOrResized();
    notifyListeners([&](iEngineListener* listener) { listener->onFullScreenChanged(fullScreen); });
}

void cEngine::toggleFullScreen() { setFullScreen(!isFullScreen()); }

// Passes on the size OGRE reports. mWindowSize is not changed, so the size used on leaving full
// screen survives the switch.
void cEngine::onWindowResized(Ogre::RenderWindow* window)
{
    unsigned int width, height, depth;
    int left, top;
    window->getMetrics(width, height, depth, left, top);
    const Vector2 size = Vector2(Float(width), Float(height));
    notifyListeners([&](iEngineListener* listener) { listener->onWindowResized(Vector2(0, 0), size); });
}
}
