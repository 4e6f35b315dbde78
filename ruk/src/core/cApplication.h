/*
 * Joins the engine, the window, the keyboard and Ogre's frame events to one delegate that supplies
 * the game's own behaviour. Events come in through the listener bases, and the questions about
 * directories, archives, icon and debug mode are answered by the delegate, or by defaults when
 * there is none. Construction only stores the delegate; start has to run before the window and key
 * handlers can work, because they use the engine and frame runner it creates.
 */
#pragma once
#include "core/iApplicationDelegate.h"
#include "core/iEngineListener.h"
#include "ogre/cWindowEventListener.h"
#include "utils/cSingleton.h"
#include <OIS/OISKeyboard.h>
#include <OgreFrameListener.h>
#include <memory>

namespace ruk
{
class cEngine;
class cFrameRunner;

// The host of the whole run: starts the engine, runs the main loop, stops it all.
class cApplication : public cSingleton<cApplication>,
                     public cWindowEventListener,
                     public Ogre::FrameListener,
                     public OIS::KeyListener,
                     public iEngineListener
{
public:
    // The delegate may be null. It is not owned, so it must outlive this object.
    explicit cApplication(iApplicationDelegate* appDelegate);
    // Defined in the .cpp, where cFrameRunner is a complete type, as the unique_ptr to it
    // requires.
    ~cApplication() override;

    virtual void onInit();
    virtual Bool onClose();
    virtual void onShutdown();

    // With autoLoop it returns only when the loop has ended; without it, right after the game's
    // set-up.
    void start(const Ogre::NameValuePairList* params, Bool autoLoop);
    void stop();
    // Throws when the automatic loop was chosen, so that two drivers never run frames side by
    // side.
    Bool processFrame(Float dt);
    // On: a frame whose picture would not change is not drawn (the automatic loop's way).
    void setDrawChangesOnly(Bool on);
    void quit();
    Bool isRunning();
    void showError(const String& text);

    const String& getGameDataDir();
    const String& getSharedDir();
    tStringVectorPtr getArchives();
    Int getIconId();
    Bool isDebugMode();

    void onFocusChanged(Bool active);
    void onBackgroundChange(Bool background);
    void onRestartSound(Bool restart);
    void terminate();

    void windowMoved(Ogre::RenderWindow* window) override {}
    void windowResized(Ogre::RenderWindow* window) override;
    bool windowClosing(Ogre::RenderWindow* window) override;
    void windowClosed(Ogre::RenderWindow* window) override;
    void windowFocusChange(Ogre::RenderWindow* window) override;
    void windowMaximize(Ogre::RenderWindow* window) override;
    void windowExposed(Ogre::RenderWindow* window) override;

    bool frameStarted(const Ogre::FrameEvent& event) override { return true; }
    bool frameRenderingQueued(const Ogre::FrameEvent& event) override;
    bool frameEnded(const Ogre::FrameEvent& event) override { return true; }

    bool keyPressed(const OIS::KeyEvent& arg) override;
    bool keyReleased(const OIS::KeyEvent& arg) override { return false; }

    void onFullScreenChanged(Bool fullScreen) override;
    void onWindowResized(const Vector2& origin, const Vector2& size) override {}

private:
    void pumpMessages();

    Bool mRunning;
    Bool mAutoLoop;
    // Owned: created in start, deleted and set back to null in stop.
    cEngine* mEngine;
    // True from the hooks into the engine's events up to stop.
    Bool mHooked;
    std::unique_ptr<cFrameRunner> mFrames;
    iApplicationDelegate* mDelegate;
    Bool mActive;
    Bool mBackground;
};
}
