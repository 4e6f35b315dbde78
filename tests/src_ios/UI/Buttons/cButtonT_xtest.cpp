/*
 * Shows the game's buttons in a real window and checks them by state and by the colour of single
 * pixels. Setup loads three buttons from the layout; the first test points at them and takes
 * screenshots, each after the hover has been reached. The second test leaves the buttons alone and
 * checks how a screen-aligned picture is scaled by the static zoom state, which it sets up itself
 * and puts back at the end.
 */
#include "UI/Buttons/cGameButton.h"
#include "UI/Buttons/cUIButton.h"
#include "Util/cZoomObj.h"
#include "core/iXml.h"
#include "support/cControlsScreenTest.h"
#include "ui/views/core/cAlphaBack.h"
#include "ui/views/core/cPicture.h"
#include <gtest/gtest.h>

// The game's buttons of the shipped controls test screen in a 1024 x 768 window, where
// one virtual-screen unit is one pixel: frames red (normal), green (hover), blue
// (pressed), white (disabled).
namespace
{
using namespace ruk;

class GameButtonsInWindow : public cControlsScreenTest
{
protected:
    void SetUp() override
    {
        // The base setup comes first, because the layout and the screen used below are taken from
        // it.
        cControlsScreenTest::SetUp();
        iXml* buttons = nullptr;
        ASSERT_TRUE(m_layout->getChild("GameButtons", buttons));
        m_inactive = load(new cUIButton(m_screen), buttons, "InactiveButton");
        m_lower = load(new cZoomObjT<cGameButton>(m_screen), buttons, "DeepLower");
        m_upper = load(new cZoomObjT<cGameButton>(m_screen), buttons, "DeepUpper");
    }

    template <class tButton>
    static tButton* load(tButton* button, iXml* buttons, const char* name)
    {
        iXml* element = nullptr;
        // A fatal assertion cannot be used in a function that returns a value, so a missing
        // element is reported and the button is returned without being loaded.
        EXPECT_TRUE(buttons->getChild(name, element)) << name;
        if (element)
            button->loadXML(element);
        return button;
    }

    // Moves the pointer there and waits until the button under it is hovered.
    void pointAt(int x, int y, cButtonPrototype* hovered)
    {
        ms_app->movePointer(x, y);
        EXPECT_TRUE(ms_app->runUntil([&] { return hovered->getState() == cButtonPrototype::BS_HOVERED; }));
        // The state changes before the picture does, so two more frames pass before a caller takes
        // a screenshot.
        ms_app->frames(2);
    }

    static void expectColour(const cScreenshot& s, const char* what, int x, int y, int r, int g, int b)
    {
        // Each channel may differ by 6 from the expected colour.
        EXPECT_TRUE(near(s.at(x, y), r, g, b, 6)) << what << " at (" << x << ", " << y << ") is " << toString(s.at(x, y));
    }

    cUIButton* m_inactive = nullptr;
    cZoomObjT<cGameButton>* m_lower = nullptr;
    cZoomObjT<cGameButton>* m_upper = nullptr;
};

TEST_F(GameButtonsInWindow, TheInactiveButtonShowsItsDisabledFrameAndTheTopDeepButtonTakesTheHover)
{
    showFully();
    EXPECT_FALSE(m_inactive->isActive());
    // An inactive button still becomes hovered, so this wait can end although its frame stays
    // white.
    pointAt(200, 650, m_inactive);
    const cScreenshot hovered = shot();
    ASSERT_TRUE(hovered.ok());
    expectColour(hovered, "hovered inactive button", 200, 650, 255, 255, 255);

    // x = 488 lies in both deep buttons, while 450 lies only in the lower one and 530 only in the
    // upper one.
    pointAt(488, 650, m_upper);
    EXPECT_EQ(m_lower->getState(), cButtonPrototype::BS_NORMAL);
    const cScreenshot overlap = shot();
    ASSERT_TRUE(overlap.ok());
    expectColour(overlap, "inactive button left alone", 200, 650, 255, 255, 255);
    expectColour(overlap, "covered deep button", 450, 650, 255, 0, 0);
    expectColour(overlap, "top deep button", 530, 650, 0, 255, 0);
    expectColour(overlap, "the overlap", 488, 650, 0, 255, 0);
}

TEST_F(GameButtonsInWindow, AScreenAlignedFieldViewKeepsItsAlignedDifferenceThroughAZoom)
{
    // The zoom keeps its objects in a static list, so it is emptied before the picture is made.
    cZoomObj::s_objects.clear();
    cZoomObj::s_enabled = true;
    cZoomObjT<cPicture>* aligned = new cZoomObjT<cPicture>(m_screen);
    sScreenAlign right;
    ASSERT_TRUE(right.parse("r"));
    aligned->setScreenAlign(right);
    aligned->setPosition(Vector2(-100, 50));
    aligned->setSize(Vector2(10, 10));
    // Right alignment adds the window width: -100 + 1024 = 924. The difference is therefore
    // (-1024, 0), and it must not shrink with the zoom.
    const Vector2 difference = aligned->getPosition() - aligned->getScreenPosition();
    ASSERT_EQ(aligned->getScreenPosition(), Vector2(924, 50));
    cZoomObj::storeAllModelPos();
    cZoomObj::setScale(Vector2(0, 0), 0.5f);
    // Scaled by 0.5 about the origin, 924 becomes 462 and 50 becomes 25; the unaligned position is
    // then 462 - 1024 = -562.
    EXPECT_EQ(aligned->getScreenPosition(), Vector2(462, 25));
    EXPECT_EQ(aligned->getPosition() - aligned->getScreenPosition(), difference);
    EXPECT_EQ(aligned->getSize(), Vector2(5, 5));
    cZoomObj::s_enabled = false;
    cZoomObj::s_scale = 1;
    cZoomObj::s_offset = Vector2(0, 0);
}
}
