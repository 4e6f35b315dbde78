#include "core/cEngine.h"
#include "debug/cEngineDebug.h"
#include "render/cSpriteManager.h"
#include "support/cTestApplication.h"
#include "ui/cComponentUI.h"
#include "ui/utils/cDebugUI.h"
#include "ui/views/core/cView.h"
#include <Overlay/OgreOverlayElement.h>
#include <Overlay/OgreOverlayManager.h>
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace
{
using ruk::cView;

std::string readFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

void installUI() { ruk::cEngine::getSingletonPtr()->installComponent(new ruk::cComponentUI()); }

void uninstallUI()
{
    ruk::cComponentUI* ui = ruk::cComponentUI::getSingletonPtr();
    ruk::cEngine::getSingletonPtr()->uninstallComponent(ui);
    delete ui;
}

// A debug run of the engine with the UI component installed and a small screen of views;
// the snapshot files land in a fresh current folder.
class UIDebugWindow : public ::testing::Test
{
protected:
    UIDebugWindow() : m_app(true, {}, cTestApplication::START_LATER), m_previous(std::filesystem::current_path())
    {
        m_app.delegate().onInitHook = [this] {
            installUI();
            m_screen.reset(new cView(nullptr));
            m_child = new cView(m_screen.get());
            m_child->show();
            m_child->enable();
            m_screen->show();
            m_screen->enable();
        };
        m_app.delegate().onShutdownHook = [this] {
            m_screen.reset();
            uninstallUI();
        };
        m_app.start();
        std::filesystem::current_path(m_folder.path());
        const std::string window = std::to_string(m_app.windowId());
        m_app.xdotool("mousemove --window " + window + " 500 500");
        m_app.xdotool("windowfocus --sync " + window);
        m_app.frames(3);
    }
    ~UIDebugWindow() override
    {
        // The shut-down hook uses the fixture's members: stop while they all exist.
        m_app.stop();
        std::filesystem::current_path(m_previous);
    }

    void key(const std::string& keys)
    {
        ASSERT_TRUE(m_app.xdotool("key " + keys));
        m_app.frames(3);
    }

    cTestApplication m_app;
    cTempDir m_folder;
    std::filesystem::path m_previous;
    std::unique_ptr<cView> m_screen;
    cView* m_child = nullptr;
};

TEST_F(UIDebugWindow, F9TogglesTheBatchColours)
{
    ruk::cSpriteManager* sprites = ruk::cSpriteManager::getSingletonPtr();
    ASSERT_NE(sprites, nullptr);
    ASSERT_NE(ruk::cDebugUI::getSingletonPtr(), nullptr);
    EXPECT_FALSE(sprites->isDebugBatches());
    key("F9");
    EXPECT_TRUE(sprites->isDebugBatches());
    key("F8");
    EXPECT_TRUE(sprites->isDebugBatches());
    key("F9");
    EXPECT_FALSE(sprites->isDebugBatches());
}

TEST_F(UIDebugWindow, AltF10WritesTheViewsSnapshot)
{
    const std::filesystem::path file = m_folder.path() + "/views_snapshot.txt";
    key("F10");
    EXPECT_FALSE(std::filesystem::exists(file));
    key("alt+F10");
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(readFile(file), "|-" + m_screen->getDebugString() + "\n\t|-" + m_child->getDebugString() + "\n");
    EXPECT_EQ(m_screen->getDebugString(), "Accessibility: true; Tranparency: 1; Type: 1; Visibility: true; ");

    // The next snapshot replaces the file with the tree as it is then.
    m_child->hide();
    key("alt+F10");
    EXPECT_EQ(readFile(file), "|-" + m_screen->getDebugString() + "\n\t|-" + m_child->getDebugString() + "\n");
    EXPECT_NE(readFile(file).find("Visibility: false"), std::string::npos);
}

// The UI logic adds its registry counts to the overlay's debug lines every frame.
TEST_F(UIDebugWindow, TheOverlayShowsTheViewStatistics)
{
    key("F2");
    key("F2");
    ASSERT_TRUE(ruk::cEngine::getSingletonPtr()->mEngineDebug->isDebugTextShown());
    const std::string caption =
        Ogre::OverlayManager::getSingleton().getOverlayElement("Core/MinFpsDebugText")->getCaption().asUTF8();
    EXPECT_NE(caption.find("\n-------\nAbsolute: 0; vis: 0; inv: 0; s_vis: 0; s_inv: 0\n"
                           "Enabled: 2; vis: 2; inv: 0; s_vis: 2; s_inv: 0\n"),
              std::string::npos)
        << caption;
}

// Shut-down removes the builder and the debug keys; the snapshot manager, deleted after
// the UI component, would refuse a builder left behind.
TEST_F(UIDebugWindow, ShutDownLeavesNothingRegistered)
{
    EXPECT_NO_THROW(m_app.stop());
    EXPECT_EQ(ruk::cDebugUI::getSingletonPtr(), nullptr);
    EXPECT_EQ(ruk::cSpriteManager::getSingletonPtr(), nullptr);
}

// Outside a debug run the UI component creates neither debug aid.
TEST(UIWithoutDebug, HasNoDebugKeys)
{
    cTestApplication app(false, {}, cTestApplication::START_LATER);
    app.delegate().onInitHook = installUI;
    app.delegate().onShutdownHook = uninstallUI;
    app.start();
    EXPECT_EQ(ruk::cDebugUI::getSingletonPtr(), nullptr);
    EXPECT_NE(ruk::cSpriteManager::getSingletonPtr(), nullptr);
}
}
