/*
 * Checks the dimming layer that is put just under a view: how its depth follows from the view it
 * is shown for, and how its alpha runs over time. show() and hide() take a fade time in seconds;
 * without one they act at once. A timed fade moves on only through frame(), which advances the
 * clock and then the UI logic by the same step. The full alpha is the layout's 0.6, on which the
 * expected fractions are based.
 */
#include "UI/Menus/cFadeScreen.h"
#include "support/cLogCapture.h"
#include "support/cResourceTestRoot.h"
#include "ui/cLogicUI.h"
#include "ui/utils/cUI.h"
#include "ui/utils/uiScavenger.h"
#include "ui/views/core/cPicture.h"
#include "utils/cTime.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <vector>

namespace
{
using namespace ruk;

// A control that reports the kind given to it (a button, a particle effect, ...).
class cKindControl : public cControl
{
public:
    // The kind is fixed here and returned by getKind(), so a test can pose as any control without
    // building a real one.
    cKindControl(cView* parent, Int kind, Float depth) : cControl(parent), m_kind(kind) { setDeep(depth); }
    Int getKind() override { return m_kind; }

private:
    Int m_kind;
};

class FadeScreen : public ::testing::Test
{
protected:
    FadeScreen()
    {
        // The show time, hide time and depth differ from one another, so a value read from the
        // wrong attribute fails the test.
        m_data.write("UI/FadeScreen.xml",
                     "<FadeScreen Visible='true' Enable='true' Deep='7' ShowTime='0.4' HideTime='0.6' Alpha='0.6'"
                     " Position='512 384' Size='1024 768'/>");
        m_data.index();
        m_fade = new cFadeScreen();
    }
    ~FadeScreen() override
    {
        cScavenger::discard(m_fade);
        cScavenger::freeAll();
    }
    void frame(Float dt)
    {
        m_time.update(dt);
        m_logic.process(dt);
    }

    cLogCapture m_log;
    cResourceTestRoot m_data;
    cTime m_time;
    cLogicUI m_logic;
    cFadeScreen* m_fade;
};

TEST_F(FadeScreen, LoadsItsLayoutAndStartsHidden)
{
    // The layout says Visible='true', yet the layer stays hidden until show() is called.
    EXPECT_FALSE(m_fade->isVisible());
    EXPECT_TRUE(m_fade->isEnabled()) << "the layout enables the layer";
    EXPECT_FLOAT_EQ(m_fade->getShowTime(), 0.4f);
    EXPECT_FLOAT_EQ(m_fade->getHideTime(), 0.6f);
    EXPECT_FLOAT_EQ(m_fade->getFadeAlpha(), 0.6f);
    EXPECT_FLOAT_EQ(m_fade->getAlpha(), 0.6f);
    EXPECT_EQ(m_fade->getKind(), 1);
    EXPECT_EQ(cFadeScreen::getSingletonPtr(), m_fade);
    EXPECT_THROW(cFadeScreen(), Ogre::Exception);
}

TEST_F(FadeScreen, DepthUnderTheCoveredView)
{
    struct sChild
    {
        Int kind;
        Float depth;
    };
    struct sCase
    {
        const char* name;
        std::vector<sChild> children;
        Float expected;
    };
    // The layer goes 0.01 below the lowest child that counts: depths 80, 50 and 60 give 50 - 0.01
    // = 49.99. Kinds 0 and 5 and depth 0 are skipped; when nothing is left the result is 100000 -
    // 0.01 = 99999.99.
    const std::vector<sCase> cases = {
        {"lowest control of a screen", {{1, 80}, {2, 50}, {4, 60}}, 49.99f},
        {"a button can be the lowest", {{1, 80}, {4, 30}}, 29.99f},
        {"children at depth 0 take no part", {{1, 0}, {2, 0}}, 99999.99f},
        {"containers and particle effects take no part", {{0, 5}, {5, 3}}, 99999.99f},
        {"no children", {}, 99999.99f},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        cView screen(nullptr);
        for (const sChild& child : c.children)
        {
            if (child.kind == 0)
            {
                cView* nested = new cView(&screen);
                // Its depth of 1 is lower than the others, so if it counted the layer would land
                // at 0.99.
                new cKindControl(nested, 1, 1);  // a grandchild never counts
            }
            else
                new cKindControl(&screen, child.kind, child.depth);
        }
        m_fade->show(&screen);
        EXPECT_FLOAT_EQ(m_fade->getDeep(), c.expected);
    }
}

TEST_F(FadeScreen, DepthUnderAControlAndUnchangedUnderOtherKinds)
{
    cView root(nullptr);
    cPicture picture(&root);
    picture.setDeep(50);
    m_fade->show(&picture);
    EXPECT_FLOAT_EQ(m_fade->getDeep(), 49.99f);
    // A control at 49.98 is drawn before the layer (dimmed), one at 49.995 after it.
    {
        // The two depths lie on either side of the layer's 49.99, closer than a whole step of 0.01
        // on the upper side. Lower depths come first in the drawing order.
        cKindControl dimmed(nullptr, 1, 49.98f), over(nullptr, 1, 49.995f);
        dimmed.show();
        over.show();
        std::vector<cControl*> order;
        // The callback captures nothing, so it reaches the list through this static pointer, which
        // is set anew on each run because the list is local.
        static std::vector<cControl*>* s_order;
        s_order = &order;
        cUI::forEachVisible([](cControl* control) { s_order->push_back(control); });
        // A control that is not drawn gets the list's size as its position. The ASSERT below rules
        // that out for the layer, since otherwise the test against the dimmed control would pass
        // without it.
        auto at = [&](cControl* control) { return std::find(order.begin(), order.end(), control) - order.begin(); };
        ASSERT_LT(at(m_fade), std::ptrdiff_t(order.size())) << "the layer is drawn";
        EXPECT_LT(at(&dimmed), at(m_fade));
        EXPECT_LT(at(m_fade), at(&over));
    }

    cKindControl text(&root, 1, 12);
    m_fade->show(&text);
    EXPECT_FLOAT_EQ(m_fade->getDeep(), 11.99f);
    // A control of kind 4 counts as a child of a screen, but when it is itself the view to cover
    // the depth stays as it was: 11.99 and not 2.99.
    for (Int kind : {4, 5})
    {
        cKindControl other(&root, kind, 3);
        m_fade->show(&other);
        EXPECT_FLOAT_EQ(m_fade->getDeep(), 11.99f) << "kind " << kind;
    }
}

TEST_F(FadeScreen, FadeFractions)
{
    cView screen(nullptr);
    m_fade->show(&screen, 0.25f);
    EXPECT_TRUE(m_fade->isVisible());
    EXPECT_FLOAT_EQ(m_fade->getAlpha(), 0);
    // Half of the 0.25 s has passed, so the alpha is half of 0.6.
    frame(0.125f);
    EXPECT_NEAR(m_fade->getAlpha(), 0.3f, 1e-5);
    // This step runs far past the end of the fade; the alpha stops at 0.6 and the timer at 0.
    frame(0.5f);
    EXPECT_NEAR(m_fade->getAlpha(), 0.6f, 1e-5);
    EXPECT_FLOAT_EQ(m_fade->getTimer(), 0);

    m_fade->hide(0.5f);
    EXPECT_NEAR(m_fade->getAlpha(), 0.6f, 1e-5);
    // A quarter of the 0.5 s has passed, which leaves three quarters of 0.6, or 0.45.
    frame(0.125f);
    EXPECT_NEAR(m_fade->getAlpha(), 0.45f, 1e-5);
    frame(0.375f);
    EXPECT_NEAR(m_fade->getAlpha(), 0, 1e-5);
    EXPECT_TRUE(m_fade->isVisible()) << "a faded-out layer stays shown until hidden";
    m_fade->show(&screen);
    EXPECT_NEAR(m_fade->getAlpha(), 0.6f, 1e-5);
    m_fade->hide();
    EXPECT_FALSE(m_fade->isVisible());
}

TEST_F(FadeScreen, SteadyShowDuringAFadeLetsTheFadeFinish)
{
    cView screen(nullptr);
    m_fade->show(&screen, 1);
    frame(0.25f);
    // Without a time the alpha jumps to 0.6 but the fade begun above is not cancelled. At 0.5 s of
    // its 1 s the next frame sets 0.6 * 0.5 = 0.3, so the layer grows lighter again before it
    // reaches the full value.
    m_fade->show(&screen);
    EXPECT_NEAR(m_fade->getAlpha(), 0.6f, 1e-5);
    frame(0.25f);
    EXPECT_NEAR(m_fade->getAlpha(), 0.3f, 1e-5) << "the running fade goes on setting the alpha";
    frame(1);
    EXPECT_NEAR(m_fade->getAlpha(), 0.6f, 1e-5);
}

TEST_F(FadeScreen, HiddenLayerDoesNotFade)
{
    cView screen(nullptr);
    m_fade->show(&screen, 1);
    m_fade->hide();
    // Half of the one-second fade would have brought the alpha to 0.3 if the layer were still
    // shown.
    frame(0.5f);
    EXPECT_FLOAT_EQ(m_fade->getAlpha(), 0) << "the per-frame step runs only while shown";
}
}
