/*
 * Carries the program from engine start to shutdown and routes window, key and focus events to the
 * engine, the frame runner and the delegate. start builds the engine, hooks this object into its
 * events and sets up the game, then either loops or returns so that the caller drives
 * processFrame. Both ways pump window messages before running a frame, and Ogre calls
 * frameRenderingQueued during a rendered frame to update the engine. quit and a closed window only
 * clear mRunning, which the loop tests; stop does the teardown.
 */
#include "core/cApplication.h"
#include "core/cEngine.h"
#include "core/cFramePacer.h"
#include "core/cFrameRunner.h"
#include "core/platform.h"
#include "input/cInputManager.h"
#include "sound/cSoundManager.h"
#include "ogre/cWindowEvents.h"
#include "utils/cStepTimer.h"
#include <OgreRenderSystem.h>
#include <OgreRenderSystemCapabilities.h>
#include <OgreRenderWindow.h>
#include <OgreRoot.h>

namespace ruk
{
namespace
{
// The frame rate the main loop keeps to when the display's vsync does not hold it.
const double FRAMES_PER_SECOND = 60;

// Mesa's software rasterizers copy the back buffer to the window at a swap and keep it,
// so a frame may draw only what changed. Other drivers may flip buffers.
Bool keepsPictureBetweenFrames(Ogre::Root* root)
{
    const Ogre::RenderSystemCapabilities* caps = root->getRenderSystem()->getCapabilities();
    // Without capabilities the name is empty and neither search matches, so the answer is the
    // cautious one: draw whole frames.
    const String device = caps ? caps->getDeviceName() : String();
    return device.find("llvmpipe") != String::npos || device.find("softpipe") != String::npos;
}
}

cApplication::cApplication(iApplicationDelegate* appDelegate)
    : mRunning(false), mAutoLoop(false), mEngine(nullptr), mHooked(false), mDelegate(appDelegate), mActive(false),
      mBackground(false)
{
}

cApplication::~cApplication() {}

void cApplication::onInit()
{
    if (mDelegate)
        mDelegate->onInit();
}

Bool cApplication::onClose() { return mDelegate ? mDelegate->onClose() : true; }

void cApplication::onShutdown()
{
    if (mDelegate)
        mDelegate->onShutdown();
}

void cApplication::start(const Ogre::NameValuePairList* params, Bool autoLoop)
{
    Ogre::NameValuePairList local;
    local["gameData"] = getGameDataDir();
    local["sharedDir"] = getSharedDir();

    // Tested before the engine exists: on this return mEngine is still null and mRunning false, so
    // stop does nothing and processFrame returns false.
    if (findRunningInstance(getSharedDir()))
        return;

    // Applied after the defaults, so the caller's value wins for a key such as "gameData".
    if (params)
        for (const auto& pair : *params)
            local[pair.first] = pair.second;

    // Stored before initialize runs, so that stop can still take the engine down if initialization
    // throws.
    mEngine = new cEngine();
    mEngine->initialize(&local);
    mFrames.reset(new cFrameRunner(mEngine->mRoot));
    mFrames->setPartialDraws(keepsPictureBetweenFrames(mEngine->mRoot));

    mEngine->registerListener(this);
    mEngine->mInputManager->registerKeyListener(this);
    cWindowEvents::addWindowEventListener(mEngine->mWindow, this);
    mEngine->mRoot->addFrameListener(this);
    // Set once all the hooks are in place; stop removes them only when this is true.
    mHooked = true;

    // Handed over before onInit, so the game's set-up can read them. These are the caller's pairs
    // alone, without the defaults added above.
    if (mDelegate && params)
        mDelegate->mParams = *params;

    cStepTimer timer("Start-up");
    onInit();
    timer.step("game set-up");
    logMessage("-*- Initialize main loop -*-");

    mRunning = true;
    mAutoLoop = autoLoop;
    if (!autoLoop)
        return;
    mFrames->setDrawChangesOnly(true);
    cFramePacer pacer(FRAMES_PER_SECOND);
    for (bool first = true; mRunning; first = false)
    {
        pumpMessages();
        // The messages just handled may have closed the window, so the flag is tested again before
        // a frame is run.
        if (!mRunning || !mFrames->run())
            break;
        if (first)
        {
            timer.sinceLaunch("first frame shown after launch");
            // Opened after the first frame, so the time it takes does not delay the first picture.
            mEngine->mSoundManager->openDevice();
        }
        pacer.frameDone();
    }
}

void cApplication::pumpMessages() { cWindowEvents::messagePump(); }

// Can be called again: the first call leaves mEngine null, and later ones return at once.
void cApplication::stop()
{
    if (!mEngine)
        return;
    mRunning = false;
    // After an engine start that failed part-way nothing was hooked in and the game was
    // never set up: only the engine's services made so far are taken down.
    if (mHooked)
    {
        mHooked = false;
        mEngine->unregisterListener(this);
        mEngine->mInputManager->unregisterKeyListener(this);
        logMessage("-*- Shutdown main loop -*-");
        mEngine->mRoot->removeFrameListener(this);
        cWindowEvents::removeWindowEventListener(mEngine->mWindow, this);
        // Called while the engine still exists, so the game can use it during its own clean-up.
        onShutdown();
    }
    // The frame runner was built on the engine's root, so it goes before the engine does.
    mFrames.reset();
    mEngine->shutdown();
    delete mEngine;
    mEngine = nullptr;
}

// A false result tells the caller that the run is over.
Bool cApplication::processFrame(Float dt)
{
    if (mAutoLoop)
        OGRE_EXCEPT(Ogre::Exception::ERR_INVALID_STATE,
                    "You can't call this function if engine started with autoLoop=true flag",
                    "void cApplication::processFrame(Float dt)");
    if (!mRunning)
        return false;
    pumpMessages();
    if (!mRunning || !mFrames->run(dt))
        return false;
    // Reached after each successful frame, not just the first as in the automatic loop, so
    // openDevice has to accept repeated calls.
    mEngine->mSoundManager->openDevice();
    return true;
}

void cApplication::setDrawChangesOnly(Bool on)
{
    // The runner exists only between start and stop; outside that time the call has no effect.
    if (mFrames)
        mFrames->setDrawChangesOnly(on);
}

void cApplication::quit() { mRunning = false; }

Bool cApplication::isRunning() { return mRunning; }

void cApplication::showError(const String& text)
{
    // A delegate that returns true has dealt with the error itself, and no message is shown.
    if (mDelegate && mDelegate->onError(text))
        return;
    showErrorMessage(text, mDelegate ? mDelegate->isDebugMode() : true);
}

const String& cApplication::getGameDataDir()
{
    static const String empty;
    return mDelegate ? mDelegate->getDataDirName() : empty;
}

const String& cApplication::getSharedDir()
{
    // Static because the method returns a reference, which must stay valid after the call.
    static const String fallback = "rukApplication";
    return mDelegate ? mDelegate->getApplicationId() : fallback;
}

tStringVectorPtr cApplication::getArchives()
{
    return mDelegate ? mDelegate->getResourceArchives() : std::make_shared<tStringVector>();
}

Int cApplication::getIconId() { return mDelegate ? mDelegate->getIconId() : -1; }

Bool cApplication::isDebugMode() { return mDelegate ? mDelegate->isDebugMode() : true; }

void cApplication::onFocusChanged(Bool active)
{
    mActive = active;
    if (mDelegate)
        mDelegate->onFocusChanged(active);
}

void cApplication::onBackgroundChange(Bool background)
{
    mBackground = background;
    if (mDelegate)
        mDelegate->onBackgroundChange(background);
}

void cApplication::onRestartSound(Bool restart)
{
    if (mDelegate)
        mDelegate->onRestartSound(restart);
}

void cApplication::terminate()
{
    // The delegate hears of this before the teardown, and stop may then call its onShutdown as
    // well.
    if (mDelegate)
        mDelegate->onTerminate();
    stop();
}

void cApplication::windowResized(Ogre::RenderWindow* window)
{
    mEngine->onWindowResized(window);
    // The loop may leave out frames whose picture has not changed, but a window event can spoil
    // the picture with no change in the scene, so the runner has to be told.
    mFrames->invalidate();
}

void cApplication::windowExposed(Ogre::RenderWindow*) { mFrames->invalidate(); }

bool cApplication::windowClosing(Ogre::RenderWindow*) { return onClose(); }

// Only the flag changes here, since this arrives while messages are being pumped; the engine stays
// until stop.
void cApplication::windowClosed(Ogre::RenderWindow*) { mRunning = false; }

void cApplication::windowFocusChange(Ogre::RenderWindow* window)
{
    mFrames->invalidate();
    onFocusChanged(cWindowEvents::isAppActive(window));
}

void cApplication::windowMaximize(Ogre::RenderWindow*)
{
    if (!mEngine->isFullScreen())
        mEngine->setFullScreen(true);
}

bool cApplication::frameRenderingQueued(const Ogre::FrameEvent& event)
{
    mEngine->update(event.timeSinceLastFrame);
    // While the window is inactive each rendered frame ends in a pause, which leaves processor
    // time to other programs.
    if (!cWindowEvents::isAppActive(mEngine->mWindow))
        sleep(100);
    // False asks Ogre to end rendering, so a quit made during the update is passed on in the same
    // frame.
    return mRunning;
}

bool cApplication::keyPressed(const OIS::KeyEvent& arg)
{
    cInputManager* input = mEngine->mInputManager;
    // Either Alt key counts, but it must already be down when Return arrives.
    const bool alt = input->isKeyDown(OIS::KC_LMENU) || input->isKeyDown(OIS::KC_RMENU);
    if (!alt || arg.key != OIS::KC_RETURN)
        return false;
    mEngine->toggleFullScreen();
    return true;
}

void cApplication::onFullScreenChanged(Bool fullScreen)
{
    mFrames->invalidate();
    if (!fullScreen && mDelegate)
        setWindowIcon(mDelegate->getIconId());
}
}
