/*
 * Draws game buttons in a real window and compares both their states and the pixels on the screen;
 * a further test checks how a screen-aligned picture is zoomed. One engine serves the whole suite
 * through static pointers, while each test loads its own screen and discards it afterwards. A
 * button test first shows the screen fully, then moves the pointer and waits for the hover, and
 * only then takes its screenshot.
 */
#include "cGameButton.h"
#include "cUIButton.h"
#include "cZoomObj.h"
#include "core/cEngine.h"
#include "core/cXmlResource.h"
#include "core/iXml.h"
#include "resources/iResourceManager.h"
#include "support/cScreenshot.h"
#include "support/cUiTestEngine.h"
#include "ui/utils/cUI.h"
#include "ui/utils/uiScavenger.h"
#include "ui/views/cAlphaBack.h"
#include "ui/views/cPicture.h"
#include <OgreRenderWindow.h>
#include <gtest/gtest.h>

// The game's buttons of the shipped controls test screen in a 1024 x 768 window, where
// one virtual-screen unit is one pixel: frames red (normal), green (hover), blue
// (pressed), white (disabled).
namespace
{
using namespace ruk;

class GameButtonsInWindow : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        ms_engine = new cUiTestEngine({"controls"});
        ms_app = &ms_engine->app();
    }
    static void TearDownTestSuite()
    {
        // The application belongs to the engine, so the pointer to it is cleared before the engine
        // is deleted.
        ms_app = nullptr;
        delete ms_engine;
        ms_engine = nullptr;
    }

    void SetUp() override
    {
        // The pixel positions in the tests rest on this width. A failed ASSERT in SetUp skips the
        // test body, but TearDown still runs.
        ASSERT_EQ(ms_app->engine()->mWindow->getWidth(), 1024u);
        m_screen = new cAlphaBack(nullptr);
        iXml* layout = iResourceManager::getSingletonPtr()->getXml("screens/controls_test.xml")->getXml();
        m_screen->loadXML(layout);
        iXml* buttons = nullptr;
        ASSERT_TRUE(layout->getChild("GameButtons", buttons));
        m_inactive = load(new cUIButton(m_screen), buttons, "InactiveButton");
        // The tests count on these two overlapping: x 450 lies in the lower one alone, 530 in the
        // upper one alone and 488 in both.
        m_lower = load(new cZoomObjT<cGameButton>(m_screen), buttons, "DeepLower");
        m_upper = load(new cZoomObjT<cGameButton>(m_screen), buttons, "DeepUpper");
    }
    void TearDown() override
    {
        // Discards the screen only while it is alive and not already waiting for deletion, so that
        // it is never queued twice.
        if (cUI::isAlive(m_screen) && !cScavenger::isInGarbage(m_screen))
            cScavenger::discard(m_screen);
        ms_app->frames(2);
    }

    // A missing element fails the test but still returns the button, not loaded, so the caller's
    // pointer is never null.
    template <class tButton>
    static tButton* load(tButton* button, iXml* buttons, const char* name)
    {
        iXml* element = nullptr;
        EXPECT_TRUE(buttons->getChild(name, element)) << name;
        if (element)
            button->loadXML(element);
        return button;
    }

    void showFully()
    {
        m_screen->alphaShow();
        ASSERT_TRUE(ms_app->runUntil([&] { return m_screen->isFullyShown(); }));
        ms_app->frames(2);
    }

    // Moves the pointer there and waits until the button under it is hovered.
    void pointAt(int x, int y, cButtonPrototype* hovered)
    {
        ms_app->movePointer(x, y);
        EXPECT_TRUE(ms_app->runUntil([&] { return hovered->getState() == cButtonPrototype::BS_HOVERED; }));
        // The state changes before the picture does; the extra frames let the hover frame reach
        // the window before a screenshot.
        ms_app->frames(2);
    }

    static void expectColour(const cScreenshot& s, const char* what, int x, int y, int r, int g, int b)
    {
        // The tolerance of 6 allows for small drawing differences, while the four frame colours
        // stay far apart.
        EXPECT_TRUE(near(s.at(x, y), r, g, b, 6)) << what << " at (" << x << ", " << y << ") is " << toString(s.at(x, y));
    }

    static cUiTestEngine* ms_engine;
    static cTestApplication* ms_app;
    cAlphaBack* m_screen = nullptr;
    cUIButton* m_inactive = nullptr;
    cZoomObjT<cGameButton>* m_lower = nullptr;
    cZoomObjT<cGameButton>* m_upper = nullptr;
};

cUiTestEngine* GameButtonsInWindow::ms_engine = nullptr;
cTestApplication* GameButtonsInWindow::ms_app = nullptr;

TEST_F(GameButtonsInWindow, TheInactiveButtonShowsItsDisabledFrameAndTheTopDeepButtonTakesTheHover)
{
    showFully();
    EXPECT_FALSE(m_inactive->isActive());
    // The inactive button does reach the hovered state; only its picture stays white instead of
    // turning green.
    pointAt(200, 650, m_inactive);
    cScreenshot hovered(ms_app->engine()->mWindow);
    ASSERT_TRUE(hovered.ok());
    expectColour(hovered, "hovered inactive button", 200, 650, 255, 255, 255);

    pointAt(488, 650, m_upper);
    EXPECT_EQ(m_lower->getState(), cButtonPrototype::BS_NORMAL);
    cScreenshot overlap(ms_app->engine()->mWindow);
    ASSERT_TRUE(overlap.ok());
    expectColour(overlap, "inactive button left alone", 200, 650, 255, 255, 255);
    expectColour(overlap, "covered deep button", 450, 650, 255, 0, 0);
    expectColour(overlap, "top deep button", 530, 650, 0, 255, 0);
    expectColour(overlap, "the overlap", 488, 650, 0, 255, 0);
}

TEST_F(GameButtonsInWindow, AScreenAlignedFieldViewKeepsItsAlignedDifferenceThroughAZoom)
{
    // The zoom's state is static. Emptying the list drops any objects registered earlier, so that
    // storing and scaling concern the picture made next.
    cZoomObj::s_objects.clear();
    cZoomObj::s_enabled = true;
    cZoomObjT<cPicture>* aligned = new cZoomObjT<cPicture>(m_screen);
    sScreenAlign right;
    ASSERT_TRUE(right.parse("r"));
    aligned->setScreenAlign(right);
    aligned->setPosition(Vector2(-100, 50));
    aligned->setSize(Vector2(10, 10));
    const Vector2 difference = aligned->getPosition() - aligned->getScreenPosition();
    // 924 is the window's width of 1024 less the 100 set above.
    ASSERT_EQ(aligned->getScreenPosition(), Vector2(924, 50));
    cZoomObj::storeAllModelPos();
    cZoomObj::setScale(Vector2(0, 0), 0.5f);
    // Scaling by half about (0, 0) takes (924, 50) to (462, 25). The aligned difference is not
    // scaled, so the position moves by the same 462 and 25.
    EXPECT_EQ(aligned->getScreenPosition(), Vector2(462, 25));
    EXPECT_EQ(aligned->getPosition() - aligned->getScreenPosition(), difference);
    EXPECT_EQ(aligned->getSize(), Vector2(5, 5));
    // Puts the shared zoom state back, or later tests in the process would start at half scale.
    cZoomObj::s_enabled = false;
    cZoomObj::s_scale = 1;
    cZoomObj::s_offset = Vector2(0, 0);
}
}
