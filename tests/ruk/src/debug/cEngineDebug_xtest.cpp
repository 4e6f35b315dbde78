/*
 * Presses the debug keys in a running test application and checks the overlays, game speed,
 * polygon mode, screenshots and snapshots they act on. The fixture points xdotool at the engine's
 * window and runs a few frames after each command, so the engine has taken in the key before a
 * test looks at the result. The last two cases build a cEngineDebug of their own and call its
 * steps directly, in an application that is not started for debugging.
 */
#include "core/cEngine.h"
#include "debug/cEngineDebug.h"
#include "debug/cSnapshotManager.h"
#include "support/cScreenshot.h"
#include "support/cTestApplication.h"
#include "utils/iTime.h"
#include <OgreCamera.h>
#include <OgreRenderWindow.h>
#include <Overlay/OgreOverlay.h>
#include <Overlay/OgreOverlayElement.h>
#include <Overlay/OgreOverlayManager.h>
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>

namespace
{
using namespace ruk;

// A builder with a fixed text. Its name is how the test finds the file that alt+F10 writes.
class cBuilder : public iDebugInfoBuilderInterface
{
public:
    String getName() override { return "test_snapshot"; }
    void build() override {}
    String getText() override { return "state"; }
};

Ogre::Overlay* overlay(const char* name) { return Ogre::OverlayManager::getSingleton().getByName(name); }

String caption(const char* element)
{
    return Ogre::OverlayManager::getSingleton().getOverlayElement(element)->getCaption().asUTF8();
}

// Pixels of the overlay's text colour in the top-left corner.
int textPixels(const cScreenshot& shot, int minimumBlue)
{
    // Only the blue channel is compared, so white and other light pixels count too. A count
    // therefore means something only against one taken before the overlay was shown.
    int count = 0;
    for (int y = 5; y < 100; ++y)
        for (int x = 5; x < 300; ++x)
            count += shot.at(x, y).b >= minimumBlue ? 1 : 0;
    return count;
}

// Debug keys arrive as real key presses; the files they write land in a fresh current folder.
class EngineDebugWindow : public ::testing::Test
{
protected:
    EngineDebugWindow() : m_app(true), m_previous(std::filesystem::current_path())
    {
        // Changed only after the application has been built. m_previous was read in the
        // initializer list and still holds the old folder.
        std::filesystem::current_path(m_folder.path());
        m_app.engine()->mWindow->getCustomAttribute("WINDOW", &m_window);
        m_debug = m_app.engine()->mEngineDebug;
        keys("mousemove --window " + std::to_string(m_window) + " 500 500");
        // The key commands name no window, so xdotool's presses go to whichever window has the
        // focus.
        keys("windowfocus --sync " + std::to_string(m_window));
    }
    // A destructor's body runs before the members are destroyed, so the process has left the
    // temporary folder by the time m_folder goes.
    ~EngineDebugWindow() override { std::filesystem::current_path(m_previous); }

    // A failed ASSERT_EQ returns from this helper only: the failure is recorded and the frames are
    // skipped, but the calling test goes on.
    void keys(const std::string& arguments)
    {
        const std::string command = "xdotool " + arguments;
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        m_app.frames(3);
    }
    bool fileStartingWith(const std::string& prefix, const std::string& suffix)
    {
        for (const auto& entry : std::filesystem::directory_iterator(m_folder.path()))
        {
            const std::string name = entry.path().filename().string();
            // rfind from position 0 can match only at the start of the name. The size check keeps
            // the subtraction below from wrapping: "screen.png" has 10 characters and ".png" 4, so
            // the comparison starts at index 6.
            if (name.rfind(prefix, 0) == 0 && name.size() > suffix.size() &&
                name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
                return true;
        }
        return false;
    }

    cTestApplication m_app;
    cTempDir m_folder;
    std::filesystem::path m_previous;
    unsigned long m_window = 0;
    cEngineDebug* m_debug = nullptr;
};

TEST_F(EngineDebugWindow, F2CyclesTheOverlaysWhichShowTheirText)
{
    ASSERT_NE(m_debug, nullptr);
    ASSERT_NE(overlay("Core/DebugOverlay"), nullptr);
    ASSERT_NE(overlay("Core/DebugOverlayMin"), nullptr);
    // No "debug"/"show_fps" constant: nothing shown at first.
    EXPECT_FALSE(m_debug->isOverlayVisible());
    const int before = textPixels(cScreenshot(m_app.engine()->mWindow), 200);

    // F2 steps through four states: the minimal overlay, the same one with the debug text, the
    // full overlay, and nothing. The fifth press is back at the first state.
    keys("key F2");
    EXPECT_TRUE(overlay("Core/DebugOverlayMin")->isVisible());
    EXPECT_FALSE(m_debug->isDebugTextShown());
    EXPECT_EQ(caption("Core/MinFpsDebugText").rfind("Speed: 1x\nFPS: ", 0), 0u) << caption("Core/MinFpsDebugText");
    const cScreenshot shot(m_app.engine()->mWindow);
    ASSERT_TRUE(shot.ok());
    EXPECT_GT(textPixels(shot, 200), before + 20) << "the minimal overlay's blue text is not on screen";

    keys("key F2");
    EXPECT_TRUE(m_debug->isDebugTextShown());
    // Added text is used up by one frame: the dashed line is then in the caption, and the buffer
    // is empty again.
    m_debug->addDebugText("views: 3");
    m_app.frames(1);
    EXPECT_NE(caption("Core/MinFpsDebugText").find("\n-------\n"), String::npos);
    EXPECT_TRUE(m_debug->getDebugText().empty());

    keys("key F2");
    EXPECT_FALSE(overlay("Core/DebugOverlayMin")->isVisible());
    EXPECT_TRUE(overlay("Core/DebugOverlay")->isVisible());
    EXPECT_EQ(caption("Core/CurrFps").rfind("Current FPS: ", 0), 0u);
    EXPECT_EQ(caption("Core/NumBatches").rfind("Batch Count: ", 0), 0u);

    keys("key F2");
    EXPECT_FALSE(m_debug->isOverlayVisible());
    keys("key F2");
    EXPECT_TRUE(overlay("Core/DebugOverlayMin")->isVisible());
    EXPECT_FALSE(m_debug->isDebugTextShown());
}

TEST_F(EngineDebugWindow, AltKeysChangeColourSpeedAndWriteSnapshots)
{
    // After nine presses the index is 1 and not 9, so the choice of colour wraps round.
    keys("key --repeat 9 --delay 30 alt+F2");
    EXPECT_EQ(m_debug->getTextColourIndex(), 1u);
    EXPECT_EQ(Ogre::OverlayManager::getSingleton().getOverlayElement("Core/MinFpsDebugText")->getColour(),
              Ogre::ColourValue(1, 0, 0, 1));

    iTime* time = iTime::getSingletonPtr();
    // From 2 the comma key halves the speed to 1 and 0.5 and then stays there, as 0.5 is the
    // lowest step. The period key doubles it back up to 2.
    time->setTimeSpeed(2.0f);
    keys("key alt+comma");
    EXPECT_EQ(time->getTimeSpeed(), 1.0f);
    keys("key alt+comma");
    EXPECT_EQ(time->getTimeSpeed(), 0.5f);
    keys("key alt+comma");
    EXPECT_EQ(time->getTimeSpeed(), 0.5f);
    keys("key alt+period");
    EXPECT_EQ(time->getTimeSpeed(), 1.0f);
    keys("key alt+period");
    EXPECT_EQ(time->getTimeSpeed(), 2.0f);

    cBuilder builder;
    cSnapshotManager::getSingletonPtr()->registerBuilder(&builder);
    // The plain key comes first: once alt+F10 has written its file, this check could no longer
    // tell whether F10 alone writes one.
    keys("key F10");
    EXPECT_FALSE(fileStartingWith("test_snapshot", ".txt"));
    keys("key alt+F10");
    EXPECT_TRUE(fileStartingWith("test_snapshot", ".txt"));
    // The builder is a local of this test, so it is taken out before it goes out of scope.
    cSnapshotManager::getSingletonPtr()->unregisterBuilder(&builder);
}

TEST_F(EngineDebugWindow, F3WritesAScreenshot)
{
    keys("key F3");
    EXPECT_TRUE(fileStartingWith("screen", ".png"));
}

TEST_F(EngineDebugWindow, LeftAltTCyclesThePolygonMode)
{
    Ogre::Camera* camera = m_app.engine()->mCamera;
    // T without alt must leave the mode solid, so the steps that follow are due to alt. The cycle
    // is solid, wireframe, points and solid again.
    keys("key T");
    EXPECT_EQ(camera->getPolygonMode(), Ogre::PM_SOLID);
    keys("key alt+t");
    EXPECT_EQ(camera->getPolygonMode(), Ogre::PM_WIREFRAME);
    keys("key alt+t");
    EXPECT_EQ(camera->getPolygonMode(), Ogre::PM_POINTS);
    keys("key alt+t");
    EXPECT_EQ(camera->getPolygonMode(), Ogre::PM_SOLID);
}

// Without the overlay scripts the overlay's frame work, F2 and shut-down still work.
TEST(EngineDebugMissingOverlays, EveryStepCopesWithAMissingOverlay)
{
    cTestApplication app(false);
    Ogre::OverlayManager::getSingleton().destroy("Core/DebugOverlayMin");
    cEngineDebug debug;
    debug.initialize(true);
    debug.process();
    // The states that need the minimal overlay are passed over: the first press goes straight to
    // the full overlay and the second to nothing.
    debug.keyPressed(OIS::KeyEvent(nullptr, OIS::KC_F2, 0));
    EXPECT_TRUE(overlay("Core/DebugOverlay")->isVisible());
    debug.process();
    debug.keyPressed(OIS::KeyEvent(nullptr, OIS::KC_F2, 0));
    EXPECT_FALSE(debug.isOverlayVisible());
    // Shutting down also destroys the full overlay, so its name is no longer found.
    debug.shutdown();
    EXPECT_EQ(overlay("Core/DebugOverlay"), nullptr);
}

// Outside debug runs the overlay shows the frame rate and the frame time; the debug keys'
// snapshots are not there.
TEST(EngineDebugWithoutKeys, OverlayShowsFrameRateAndFrameTime)
{
    cTestApplication app(false);
    ASSERT_EQ(app.engine()->mEngineDebug, nullptr);
    cEngineDebug debug;
    debug.initialize(false);
    EXPECT_EQ(cSnapshotManager::getSingletonPtr(), nullptr);
    debug.showOverlay(true, true);
    app.frames(2);
    // Called by hand, because this object is not the engine's own and the frames above do not
    // update its text.
    debug.process();
    const String text = caption("Core/MinFpsDebugText");
    EXPECT_NE(text.find("FPS: "), String::npos) << text;
    EXPECT_NE(text.find("Frame: "), String::npos) << text;
    EXPECT_NE(text.find(" ms"), String::npos) << text;
    debug.showOverlay(false, true);
    debug.shutdown();
}
}
