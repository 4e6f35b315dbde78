#include "UI/Map/ScrollPad.h"
#include "UI/Hud/cTabs.h"
#include "UI/Buttons/cUIButton.h"
#include "core/cEngine.h"
#include "core/cXmlResource.h"
#include "core/iXml.h"
#include "resources/iResourceManager.h"
#include "support/cLogCapture.h"
#include "support/cScreenshot.h"
#include "support/cUiTestEngine.h"
#include "ui/input/uiInputManager.h"
#include "ui/utils/uiScavenger.h"
#include "ui/views/core/cAlphaBack.h"
#include "ui/views/core/cPicture.h"
#include <OgreRenderWindow.h>
#include <gtest/gtest.h>
#include <string>

// The scroll pad and tab strip test screen in a 1024 x 768 window, where one
// virtual-screen unit is one pixel: three pages (red, green, blue) behind the pad's view,
// and a strip of three tabs whose inactive look is red (green when hovered) and whose
// current look is blue; the buttons' state colouring darkens their faces, so the tabs
// are told apart by their hue.
namespace
{
using namespace ruk;

// Inside the view, clear of the page number plates and of the pad's own centre.
const int VIEW_X = 450, VIEW_Y = 420;
// How far a tab's face may stray from its pure colour.
const int HUE = 70;

class PadAndTabsInWindow : public ::testing::Test
{
protected:
    PadAndTabsInWindow()
    {
        m_layout = iResourceManager::getSingletonPtr()->getXml("screens/pad_tabs_test.xml")->getXml();
        m_screen = new cAlphaBack(nullptr);
        m_screen->loadXML(m_layout);
        // The pad moves a content control at the origin that carries the pages.
        m_content = new cPicture(nullptr);
        m_content->setAlpha(0);
        m_content->show();
        m_content->enable();
        cPicture* pages = new cPicture(m_content);
        pages->loadXML(child(m_layout, "Pages"));
        m_pad = new cScrollPad(m_screen, 3);
        m_pad->loadXML(child(m_layout, "Pad"));
        m_pad->initDrag(m_content, Vector2(300, 0));
        m_pad->setActive(true);
        m_tabs = new cTabs(m_screen);
        m_tabs->loadXML(child(m_layout, "Strip"));
        m_tabs->show();
        m_tabs->enable();
        m_screen->alphaShow();
        app().runUntil([&] { return m_screen->isFullyShown(); });
        app().frames(2);
        m_log.clear();
    }
    ~PadAndTabsInWindow() override
    {
        cScavenger::discard(m_screen);
        cScavenger::discard(m_content);
        app().frames(2);
    }

    static iXml* child(iXml* xml, const char* name)
    {
        iXml* element = nullptr;
        EXPECT_TRUE(xml->getChild(name, element)) << name;
        return element;
    }
    cTestApplication& app() { return m_engine.app(); }
    cScreenshot shot() { return cScreenshot(app().engine()->mWindow); }
    // Moves the pointer there and renders until the UI has seen it arrive.
    void pointAt(int x, int y)
    {
        const auto [atX, atY] = app().movePointer(x, y);
        const Vector2 arrived{Float(atX), Float(atY)};
        EXPECT_TRUE(app().runUntil([&] { return cInputManagerUI::getSingletonPtr()->getMousePosition() == arrived; }));
        app().frames(2);
    }
    // Renders until the content rests on the page and the frame shows it.
    void waitForPage(Int page)
    {
        EXPECT_TRUE(app().runUntil(
            [&] { return m_pad->getPage() == page && m_content->getPosition().x == -300.0f * Float(page); }))
            << "page " << m_pad->getPage() << " at " << m_content->getPosition().x;
        app().frames(2);
    }
    static void expectColour(const cScreenshot& s, const char* what, int x, int y, int r, int g, int b,
                             int tolerance = 8)
    {
        EXPECT_TRUE(near(s.at(x, y), r, g, b, tolerance)) << what << " at (" << x << ", " << y << ") is " << toString(s.at(x, y));
    }

    cLogCapture m_log;
    cUiTestEngine m_engine{"common", "controls", "padtabs"};
    iXml* m_layout = nullptr;
    cAlphaBack* m_screen = nullptr;
    cPicture* m_content = nullptr;
    cScrollPad* m_pad = nullptr;
    cTabs* m_tabs = nullptr;
};

TEST_F(PadAndTabsInWindow, AnArrowClickAndADragEachTurnThePage)
{
    const cScreenshot first = shot();
    ASSERT_TRUE(first.ok());
    expectColour(first, "page 0 in the view", VIEW_X, VIEW_Y, 255, 0, 0);
    expectColour(first, "the current page's marker", 488, 540, 255, 255, 0);
    expectColour(first, "the next page's marker", 512, 540, 128, 128, 128);
    expectColour(first, "the mask's frame", 357, VIEW_Y, 0, 0, 0);

    pointAt(704, 400);
    ASSERT_TRUE(app().xdotool("click 1"));
    waitForPage(1);
    const cScreenshot second = shot();
    ASSERT_TRUE(second.ok());
    expectColour(second, "page 1 in the view", VIEW_X, VIEW_Y, 0, 255, 0);
    expectColour(second, "the current page's marker", 512, 540, 255, 255, 0);

    pointAt(600, 400);
    ASSERT_TRUE(app().xdotool("mousedown 1"));
    app().frames(2);
    for (int x = 580; x >= 480; x -= 20)
    {
        app().movePointer(x, 400);
        app().frames(1);
    }
    ASSERT_TRUE(app().xdotool("mouseup 1"));
    waitForPage(2);
    const cScreenshot third = shot();
    ASSERT_TRUE(third.ok());
    expectColour(third, "page 2 in the view", VIEW_X, VIEW_Y, 0, 0, 255);
    expectColour(third, "the current page's marker", 536, 540, 255, 255, 0);
    EXPECT_EQ(m_log.problems(), "");
}

TEST_F(PadAndTabsInWindow, ATabClickSwitchesTheCurrentLook)
{
    const cScreenshot before = shot();
    ASSERT_TRUE(before.ok());
    expectColour(before, "the current first tab", 362, 120, 0, 0, 255, HUE);
    expectColour(before, "the third tab", 602, 120, 255, 0, 0, HUE);

    pointAt(602, 120);
    ASSERT_TRUE(app().xdotool("click 1"));
    EXPECT_TRUE(app().runUntil([&] { return m_tabs->getCurrent() == 2; }));
    app().frames(3);
    const cScreenshot after = shot();
    ASSERT_TRUE(after.ok());
    expectColour(after, "the first tab", 362, 120, 255, 0, 0, HUE);
    expectColour(after, "the current third tab", 602, 120, 0, 0, 255, HUE);
    EXPECT_EQ(m_log.problems(), "");
}

TEST_F(PadAndTabsInWindow, AScreenAlignedBackCarriesTabsAndHeadersWithIt)
{
    cTabs* aligned = new cTabs(m_screen);
    aligned->loadXML(child(m_layout, "AlignedStrip"));
    EXPECT_EQ(aligned->position(), Vector2(-200, 650)) << "the layout position";
    const Vector2 back(824, 650);
    ASSERT_EQ(aligned->backPosition(), back);
    aligned->onTabClick(1);
    app().frames(3);
    const cScreenshot s = shot();
    ASSERT_TRUE(s.ok());
    expectColour(s, "the first tab", 774, 650, 255, 0, 0, HUE);
    expectColour(s, "the current second tab", 874, 650, 0, 0, 255, HUE);
    expectColour(s, "the second tab's header", 824, 600, 128, 128, 128);
}
}
