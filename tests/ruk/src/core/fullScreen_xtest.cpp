#include "core/cEngine.h"
#include "core/cLogic.h"
#include "core/iSubLogic.h"
#include "input/cInputManager.h"
#include "render/cSpriteManager.h"
#include "support/cLogCapture.h"
#include "support/cScreenshot.h"
#include "support/cTestApplication.h"
#include "support/cWindowManager.h"
#include "ui/input/uiInputManager.h"
#include <OgreRenderWindow.h>
#include <gtest/gtest.h>
#include <cstdlib>
#include <fstream>
#include <sstream>
// Xlib defines None and Bool as macros, so it comes after gtest and the engine.
#include "ogre/x11.h"

namespace
{
using namespace ruk;

// Queues one white sprite over the whole virtual screen every frame.
class cWholeScreen : public iSubLogic
{
public:
    cWholeScreen()
    {
        const Vector2 corners[4] = {{0, 0}, {1024, 0}, {1024, 768}, {0, 768}};
        for (int i = 0; i < 4; ++i)
            m_sprite.vertices[size_t(i)].position = corners[i];
    }
    void process(Float) override
    {
        cSpriteManager::getSingletonPtr()->clearSprites();
        cSpriteManager::getSingletonPtr()->addSprites(&m_sprite);
    }
    Bool isPaused() override { return false; }
    String getName() override { return "whole screen"; }
    void onRegister() override {}
    void onUnregister() override {}

private:
    sSpriteElement m_sprite;
};

// Full screen needs a window manager that follows the desktop conventions, as players have.
class FullScreen : public ::testing::Test
{
protected:
    FullScreen() : m_app(false)
    {
        cEngine* engine = m_app.engine();
        m_sprites.initialize(engine->mSceneManager, engine->mViewport, Ogre::RENDER_QUEUE_OVERLAY);
        engine->mLogic->addSubLogic(&m_screen);
        m_ui.registerListeners();
        engine->mWindow->getCustomAttribute("WINDOW", &m_window);
        // The window manager may not manage the new window yet.
        const std::string activate = "windowactivate --sync " + std::to_string(m_window);
        EXPECT_TRUE(m_app.runUntil([&] { return m_app.xdotool(activate); }, 5)) << activate;
        m_app.frames(5);
    }
    ~FullScreen() override
    {
        if (!m_app.engine())
            return;
        m_ui.shutdown();
        m_app.engine()->mLogic->removeSubLogic(&m_screen);
        m_sprites.shutdown();
    }
    void xdotool(const std::string& arguments)
    {
        const std::string command = "xdotool " + arguments;
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        m_app.frames(5);
    }

    cWindowManager m_windowManager;
    cTestApplication m_app;
    cSpriteManager m_sprites;
    cInputManagerUI m_ui;
    cWholeScreen m_screen;
    unsigned long m_window = 0;
};

#define EXPECT_PIXEL(shot, x, y, r, g, b) \
    EXPECT_TRUE(near(shot.at(x, y), r, g, b)) << "pixel (" << x << ", " << y << ") is " << toString(shot.at(x, y))

TEST_F(FullScreen, AltEnterFitsTheUiInto4To3AndInputMapsThroughIt)
{
    ASSERT_TRUE(m_windowManager.running());
    cEngine* engine = m_app.engine();
    xdotool("key alt+Return");
    ASSERT_TRUE(engine->isFullScreen());
    // Xvfb's screen is 1280 x 1024: 4:3 fits 1280 x 960 with bars of 32 above and below.
    // The window manager takes a few steps to get there.
    EXPECT_TRUE(m_app.runUntil([&] { return engine->getViewportSize() == Vector2(1280, 1024); }, 5))
        << "the window stays at " << engine->getViewportSize();
    EXPECT_EQ(m_sprites.getViewportScale(), Vector2(1.25f, 1.25f));
    EXPECT_EQ(m_sprites.getViewportOffset(), Vector2(0, 32));
    EXPECT_EQ(m_sprites.getScreenTopLeft(), Vector2(0, -25.6f));

    const cScreenshot shot(engine->mWindow);
    ASSERT_TRUE(shot.ok());
    EXPECT_PIXEL(shot, 640, 10, 0, 0, 0);
    EXPECT_PIXEL(shot, 640, 40, 255, 255, 255);
    EXPECT_PIXEL(shot, 640, 985, 255, 255, 255);
    EXPECT_PIXEL(shot, 640, 1000, 0, 0, 0);

    // The mouse covers the whole screen, and its pixels map to the virtual screen.
    xdotool("mousemove --window " + std::to_string(m_window) + " 640 512");
    const OIS::MouseState& mouse = engine->mInputManager->getMouse()->getMouseState();
    EXPECT_EQ(mouse.width, 1280);
    EXPECT_EQ(mouse.height, 1024);
    EXPECT_EQ(m_sprites.toVirtual(Vector2(Float(mouse.X.abs), Float(mouse.Y.abs))), Vector2(512, 384));
    EXPECT_EQ(m_ui.getMousePosition(), Vector2(512, 384)) << "the UI's pointer is not in virtual-screen units";
    // In the black bar above the picture the pointer is above the virtual screen.
    xdotool("mousemove --window " + std::to_string(m_window) + " 640 8");
    EXPECT_EQ(m_ui.getMousePosition(), Vector2(512, -19));

    xdotool("key alt+Return");
    EXPECT_FALSE(engine->isFullScreen());
    EXPECT_TRUE(m_app.runUntil(
        [&] { return engine->getViewportSize() == Vector2(1024, 768) && mouse.width == 1024; }, 5))
        << "the window stays at " << engine->getViewportSize() << ", the mouse area " << mouse.width;
    EXPECT_EQ(m_sprites.getViewportScale(), Vector2(1, 1));
    EXPECT_EQ(m_sprites.getViewportOffset(), Vector2(0, 0));
}

// The mode in use at shut-down is what the settings keep for the next start.
TEST_F(FullScreen, TheModeIsStoredInTheSettingsAtShutDown)
{
    ASSERT_TRUE(m_windowManager.running());
    xdotool("key alt+Return");
    ASSERT_TRUE(m_app.engine()->isFullScreen());
    m_ui.shutdown();
    m_app.engine()->mLogic->removeSubLogic(&m_screen);
    m_sprites.shutdown();
    m_app.stop();
    std::ifstream file(m_app.folder().path() + "/common/settings.xml");
    std::ostringstream text;
    text << file.rdbuf();
    EXPECT_NE(text.str().find("full_screen=\"1\""), std::string::npos) << text.str();
}

TEST_F(FullScreen, EnterWithoutAltIsPassedOn)
{
    xdotool("key Return");
    EXPECT_FALSE(m_app.engine()->isFullScreen());
}

// Xvfb's screen is 1280 x 1024: the player's larger size starts full screen at the
// screen's size, and shut-down keeps it and the player's windowed choice for a larger
// monitor, with nothing to warn about.
TEST(StartSize, AResolutionLargerThanTheMonitorStartsFullScreenAndIsKept)
{
    cLogCapture log;
    cTestApplication app(false, {}, cTestApplication::START_LATER);
    const std::string saved = app.folder().path() + "/common/settings.xml";
    app.writeSettings("<?xml version=\"1.0\" encoding=\"UTF-8\"?><main><graph fsaa=\"0\" full_screen=\"0\" "
                      "resolution=\"1600 1200\" vsync=\"1\" /></main>");
    app.start();
    cEngine* engine = app.engine();
    EXPECT_TRUE(engine->isFullScreen());
    EXPECT_EQ(engine->mWindowSize, Vector2(1600, 1200));
    EXPECT_EQ(Vector2(Float(engine->mWindow->getWidth()), Float(engine->mWindow->getHeight())), Vector2(1280, 1024));
    EXPECT_FALSE(log.contains("Warning: the setting 'resolution'")) << log.problems();
    app.stop();
    std::ifstream file(saved);
    std::ostringstream text;
    text << file.rdbuf();
    EXPECT_NE(text.str().find("resolution=\"1600 1200\""), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("full_screen=\"0\""), std::string::npos) << text.str();
}

// Each case starts a window manager of its own, on a server where one may have run before:
// the one before leaves its announcement behind, and a new one counts as running only
// once it has announced itself, before the engine's window comes.
TEST(WindowManager, OneStartedAfterAnotherRunsOnceItHasTakenTheScreen)
{
    {
        cWindowManager first;
        ASSERT_TRUE(first.running());
    }
    cWindowManager second;
    ASSERT_TRUE(second.running());
    // openbox puts its process id on the screen with its announcement and takes it away as
    // it ends.
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    Atom type;
    int format;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(display, DefaultRootWindow(display), XInternAtom(display, "_OPENBOX_PID", False), 0, 1, False,
                       XA_CARDINAL, &type, &format, &count, &after, &data);
    EXPECT_EQ(count, 1u) << "no window manager has announced itself";
    if (data)
        XFree(data);
    XCloseDisplay(display);
}
}
