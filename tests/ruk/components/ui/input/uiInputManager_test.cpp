/*
 * Checks how cInputManagerUI hands mouse, key and touch events to the callbacks bound to views,
 * how it shuts down and how it converts window pixels to UI coordinates. The callbacks are plain
 * functions that append to the shared list g_calls, and the tests compare that list with the calls
 * they expect. A press callback also runs g_during, through which a test changes bindings, views
 * or the modal view in the middle of a dispatch. The shut-down and conversion tests run from
 * tables of cases.
 */
#include "../uiTestViews.h"
#include "support/cFakeInputManager.h"
#include "ui/input/modalView.h"
#include "ui/input/uiInputManager.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>

namespace
{
using ruk::cInputManagerUI;
using ruk::cView;

// One callback run. The callback field tells the functions apart: the template number for a press,
// 0 for a move, the key code for a key and 7 for a touch. Keys have no position and record 0, 0.
struct sHandlerCall
{
    cView* view;
    int callback;
    int x, y;
    bool operator==(const sHandlerCall& o) const { return view == o.view && callback == o.callback && x == o.x && y == o.y; }
};
std::vector<sHandlerCall> g_calls;
// Runs inside the dispatch, after the press has been recorded, so the call that triggers it is in
// g_calls even if it deletes or unbinds something.
std::function<void(cView*)> g_during;

// Each N makes a separate function, so one view can hold several distinct press bindings. Only
// onPress<1> answers true; onPress<2> answers false.
template <int N>
ruk::Bool onPress(cView* view, const OIS::MouseEvent& event, OIS::MouseButtonID)
{
    g_calls.push_back({view, N, event.state.X.abs, event.state.Y.abs});
    if (g_during)
        g_during(view);
    return N == 1;
}

ruk::Bool onMove(cView* view, const OIS::MouseEvent& event)
{
    g_calls.push_back({view, 0, event.state.X.abs, event.state.Y.abs});
    return false;
}

ruk::Bool onKey(cView* view, const OIS::KeyEvent& event)
{
    g_calls.push_back({view, int(event.key), 0, 0});
    return false;
}

ruk::Bool onTouch(cView* view, const OIS::MultiTouchEvent& event)
{
    g_calls.push_back({view, 7, event.state.X.abs, event.state.Y.abs});
    return false;
}

// Gives each test two views sorted by address, because dispatch order follows the address and the
// heap may return the two in either order.
class Dispatch : public ::testing::Test
{
protected:
    Dispatch()
    {
        g_calls.clear();
        g_during = nullptr;
        m_low = std::min(m_a.get(), m_b.get());
        m_high = std::max(m_a.get(), m_b.get());
    }
    // The hooks capture the fixture and test locals by reference, so none may outlive its test.
    ~Dispatch() override { g_during = nullptr; }

    bool press(int x, int y)
    {
        OIS::MouseState state;
        state.X.abs = x;
        state.Y.abs = y;
        return m_ui.mousePressed(OIS::MouseEvent(nullptr, state), OIS::MB_Left);
    }

    // Members are destroyed in reverse order: the views go first, then m_ui, and the fake input
    // manager last.
    cFakeInputManager m_input;
    cInputManagerUI m_ui;
    std::unique_ptr<cView> m_a{new cView(nullptr)}, m_b{new cView(nullptr)};
    cView* m_low;
    cView* m_high;
};

// The second bind of the same pair adds nothing, so one press gives one call and one unbind
// removes the pair. Unbinding a pair that is not bound is accepted silently, and a press that
// finds no binding answers false.
TEST_F(Dispatch, BindingTwiceKeepsOneAndUnbindingRemovesTheEntry)
{
    m_ui.bindMousePress(m_low, onPress<1>);
    m_ui.bindMousePress(m_low, onPress<1>);
    press(3, 4);
    EXPECT_EQ(g_calls.size(), 1u);
    m_ui.unbindMousePress(m_low, onPress<1>);
    EXPECT_FALSE(m_ui.isBindedMousePress(m_low, onPress<1>));
    m_ui.unbindMousePress(m_low, onPress<1>);
    m_ui.unbindMousePress(m_high, onPress<2>);
    g_calls.clear();
    EXPECT_FALSE(press(3, 4));
    EXPECT_TRUE(g_calls.empty());
}

// m_high is bound first but called last, as the address comes before the binding order. Within
// m_low, onPress<2> was bound before onPress<1> and runs first. The true from m_low's onPress<1>
// does not stop the event: m_high still gets it.
TEST_F(Dispatch, EveryBoundViewGetsEveryPressInAddressThenBindingOrder)
{
    m_ui.bindMousePress(m_high, onPress<1>);
    m_ui.bindMousePress(m_low, onPress<2>);
    m_ui.bindMousePress(m_low, onPress<1>);
    EXPECT_TRUE(press(10, 20));
    EXPECT_EQ(g_calls, (std::vector<sHandlerCall>{{m_low, 2, 10, 20}, {m_low, 1, 10, 20}, {m_high, 1, 10, 20}}));
    EXPECT_EQ(m_ui.getMousePosition(), ruk::Vector2(10, 20));
    m_ui.unbindMousePress(m_high, onPress<1>);
    m_ui.unbindMousePress(m_low, onPress<2>);
    m_ui.unbindMousePress(m_low, onPress<1>);
}

// A pair unbound by an earlier callback of the same event used to be called anyway.
TEST_F(Dispatch, PairsUnboundDuringADispatchAreNotCalled)
{
    m_ui.bindMousePress(m_low, onPress<1>);
    m_ui.bindMousePress(m_high, onPress<2>);
    // m_low has the lower address, so its callback runs while the m_high pair is still waiting its
    // turn.
    g_during = [&](cView* view) {
        if (view == m_low)
            m_ui.unbindMousePress(m_high, onPress<2>);
    };
    press(1, 1);
    EXPECT_EQ(g_calls, (std::vector<sHandlerCall>{{m_low, 1, 1, 1}}));

    g_during = nullptr;
    m_ui.unbindMousePress(m_low, onPress<1>);
}

// Either view may have the lower address, so the hook deletes whichever one is not being called.
// One recorded call then proves that the deleted view was skipped.
TEST_F(Dispatch, ViewDeletedByACallbackIsNotReachedInThatDispatch)
{
    cView* first = new cView(nullptr);
    cView* second = new cView(nullptr);
    m_ui.bindMousePress(first, onPress<1>);
    m_ui.bindMousePress(second, onPress<1>);
    cView* deleted = nullptr;
    g_during = [&](cView* view) {
        deleted = view == first ? second : first;
        delete deleted;
        g_during = nullptr;
    };
    press(2, 2);
    ASSERT_EQ(g_calls.size(), 1u);
    cView* survivor = g_calls[0].view;
    m_ui.unbindMousePress(deleted, onPress<1>);
    m_ui.unbindMousePress(survivor, onPress<1>);
    delete survivor;
}

// The first press is recorded before the hook unbinds the pair; the second finds nothing bound,
// which leaves one call.
TEST_F(Dispatch, CallbackThatUnbindsItselfMissesTheNextEventOnly)
{
    m_ui.bindMousePress(m_low, onPress<1>);
    g_during = [&](cView* view) { m_ui.unbindMousePress(view, onPress<1>); };
    press(1, 1);
    press(1, 1);
    EXPECT_EQ(g_calls.size(), 1u);
}

TEST_F(Dispatch, KeysMovesAndTouchesReachTheirOwnBindings)
{
    m_ui.bindKeyPress(m_low, onKey);
    m_ui.bindMouseMove(m_high, onMove);
    m_ui.bindTouchPress(m_low, onTouch);
    m_ui.keyPressed(OIS::KeyEvent(nullptr, OIS::KC_F9, 0));
    // Only presses are bound for keys and touches, so this release and the touch release below
    // must add no calls.
    m_ui.keyReleased(OIS::KeyEvent(nullptr, OIS::KC_F9, 0));
    OIS::MouseState mouse;
    mouse.X.abs = 5;
    mouse.Y.abs = 6;
    m_ui.mouseMoved(OIS::MouseEvent(nullptr, mouse));
    OIS::MultiTouchState touch;
    touch.X.abs = 70;
    touch.Y.abs = 80;
    m_ui.touchPressed(OIS::MultiTouchEvent(nullptr, touch));
    m_ui.touchReleased(OIS::MultiTouchEvent(nullptr, touch));
    EXPECT_EQ(g_calls, (std::vector<sHandlerCall>{{m_low, OIS::KC_F9, 0, 0}, {m_high, 0, 5, 6}, {m_low, 7, 70, 80}}));
    // A touch moves the pointer position too: 70, 80 replaces the 5, 6 left by the mouse move.
    EXPECT_EQ(m_ui.getMousePosition(), ruk::Vector2(70, 80));
    m_ui.unbindKeyPress(m_low, onKey);
    m_ui.unbindMouseMove(m_high, onMove);
    m_ui.unbindTouchPress(m_low, onTouch);
}

// A modal view takes every event from the views behind it, its own inside views keep
// theirs, and an answer that ends it during an event gives that event to nobody behind.
TEST_F(Dispatch, AModalViewAndTheViewsInsideItAloneTakeEvents)
{
    // A child of m_high, so it counts as inside once m_high is modal, while m_low is behind.
    cView* inside = new cView(m_high);
    m_ui.bindMousePress(m_low, onPress<1>);
    m_ui.bindMousePress(inside, onPress<2>);
    m_ui.bindKeyPress(m_low, onKey);
    ruk::setModalView(m_high);
    press(4, 4);
    m_ui.keyPressed(OIS::KeyEvent(nullptr, OIS::KC_ESCAPE, 0));
    EXPECT_EQ(g_calls, (std::vector<sHandlerCall>{{inside, 2, 4, 4}}));

    g_calls.clear();
    // The modal view ends while inside is handling the press, yet m_low must not receive that same
    // press.
    g_during = [&](cView*) { ruk::setModalView(nullptr); };
    press(5, 5);
    EXPECT_EQ(g_calls, (std::vector<sHandlerCall>{{inside, 2, 5, 5}}));

    g_calls.clear();
    g_during = nullptr;
    press(6, 6);
    // Only the count is checked: inside is allocated separately, so its address may lie on either
    // side of m_low and the order is not fixed.
    EXPECT_EQ(g_calls.size(), 2u) << "with the modal view gone, every binding has the events again";
    m_ui.unbindMousePress(m_low, onPress<1>);
    m_ui.unbindMousePress(inside, onPress<2>);
    m_ui.unbindKeyPress(m_low, onKey);
}

// A string thrown by a callback passes out of the dispatcher with a new line and the dispatcher's
// name added to it.
TEST_F(Dispatch, ReleaseFailuresCarryTheDispatcherSignature)
{
    // Held in a variable so that the bind and the unbind name the same callback.
    const cInputManagerUI::fMouseButton failing = [](cView*, const OIS::MouseEvent&,
                                                     OIS::MouseButtonID) -> ruk::Bool {
        throw ruk::String("bad release");
    };
    m_ui.bindMouseRelease(m_low, failing);
    OIS::MouseState state;
    try
    {
        m_ui.mouseReleased(OIS::MouseEvent(nullptr, state), OIS::MB_Left);
        FAIL() << "no exception";
    }
    catch (const ruk::String& trace)
    {
        EXPECT_EQ(trace, "bad release\ncInputManagerUI::mouseReleased");
    }
    m_ui.unbindMouseRelease(m_low, failing);
}

// One kind of binding left behind at shut-down, and the message expected for it.
struct sShutdownCase
{
    const char* name;
    std::function<void(cInputManagerUI&, cView*)> bindLeft;
    const char* message; // null: completes
};

class DispatchShutdown : public ::testing::TestWithParam<sShutdownCase>
{
};

// The three listeners, one each for keys, mice and touches, must be gone even when shutdown()
// throws, so they have to be removed before the leftover bindings are reported.
TEST_P(DispatchShutdown, LeavesTheInputManagerThenReportsTheFirstKindLeft)
{
    cFakeInputManager input;
    cInputManagerUI ui;
    cView view(nullptr);
    ui.registerListeners();
    EXPECT_EQ(input.keys.size() + input.mice.size() + input.touches.size(), 3u);
    GetParam().bindLeft(ui, &view);
    if (GetParam().message)
    {
        try
        {
            ui.shutdown();
            FAIL() << "no exception";
        }
        catch (const Ogre::InternalErrorException& e)
        {
            EXPECT_EQ(e.getDescription(), GetParam().message);
        }
    }
    else
        ui.shutdown();
    EXPECT_EQ(input.keys.size() + input.mice.size() + input.touches.size(), 0u);
}

// A leftover touch binding completes without an exception, unlike the key and mouse kinds listed
// here.
INSTANTIATE_TEST_SUITE_P(
    Cases, DispatchShutdown,
    ::testing::Values(
        sShutdownCase{"Nothing", [](cInputManagerUI&, cView*) {}, nullptr},
        sShutdownCase{"TouchIsIgnored", [](cInputManagerUI& ui, cView* v) { ui.bindTouchMove(v, onTouch); }, nullptr},
        sShutdownCase{"MouseMove", [](cInputManagerUI& ui, cView* v) { ui.bindMouseMove(v, onMove); },
                      "There are binded mouse move events"},
        sShutdownCase{"KeyPressComesFirst",
                      [](cInputManagerUI& ui, cView* v) {
                          // The mouse release is bound first, yet the key press is the one
                          // reported: the order of the report goes by kind, not by time of
                          // binding.
                          ui.bindMouseRelease(v, onPress<1>);
                          ui.bindKeyPress(v, onKey);
                      },
                      "There are binded key press events"},
        sShutdownCase{"KeyRelease", [](cInputManagerUI& ui, cView* v) { ui.bindKeyRelease(v, onKey); },
                      "There are binded key release events"},
        sShutdownCase{"MousePress", [](cInputManagerUI& ui, cView* v) { ui.bindMousePress(v, onPress<1>); },
                      "There are binded mouse press events"},
        sShutdownCase{"MouseRelease", [](cInputManagerUI& ui, cView* v) { ui.bindMouseRelease(v, onPress<2>); },
                      "There are binded mouse release events"}),
    [](const ::testing::TestParamInfo<sShutdownCase>& info) { return std::string(info.param.name); });

// A position and movement in window pixels, the offset and scale of the window, and the UI values
// expected from them.
struct sConversionCase
{
    const char* name;
    int x, y, relX, relY;
    ruk::Vector2 offset, scale;
    int expectedX, expectedY, expectedRelX, expectedRelY;
};

class PointerConversion : public ::testing::TestWithParam<sConversionCase>
{
};

// A position has the offset subtracted and is then divided by the scale; a movement is only
// divided, since an offset does not change a distance. The wheel value in Z must come through
// untouched.
TEST_P(PointerConversion, MapsWindowPixelsToUICoordinates)
{
    const sConversionCase& c = GetParam();
    OIS::MouseState state;
    state.X.abs = c.x;
    state.Y.abs = c.y;
    state.X.rel = c.relX;
    state.Y.rel = c.relY;
    state.Z.abs = 9;
    cInputManagerUI::toUICoordinates(state, 1, c.offset, c.scale);
    EXPECT_EQ(state.X.abs, c.expectedX);
    EXPECT_EQ(state.Y.abs, c.expectedY);
    EXPECT_EQ(state.X.rel, c.expectedRelX);
    EXPECT_EQ(state.Y.rel, c.expectedRelY);
    EXPECT_EQ(state.Z.abs, 9);
}

// Full screen: (300 - 100) / 1.5 gives 133, and the movement 9 / 1.5 gives 6. In the letterbox
// margin (40 - 100) / 1.25 gives -48, so a pointer left of the layout stays negative and is not
// clamped to 0. In the small window 160 / 0.3125 gives 512.
INSTANTIATE_TEST_SUITE_P(
    Cases, PointerConversion,
    ::testing::Values(
        sConversionCase{"LayoutSizedWindowIsOneToOne", 100, 200, 3, -4, {0, 0}, {1, 1}, 100, 200, 3, -4},
        sConversionCase{"FullScreenRemovesOffsetAndScale", 300, 200, 9, -9, {100, 0}, {1.5f, 1.5f}, 133, 133, 6, -6},
        sConversionCase{"LetterboxMarginIsNegative", 40, 10, 0, 0, {100, 0}, {1.25f, 1.25f}, -48, 8, 0, 0},
        sConversionCase{"SmallWindowScalesUp", 160, 120, 5, -5, {0, 0}, {0.3125f, 0.3125f}, 512, 384, 16, -16}),
    [](const ::testing::TestParamInfo<sConversionCase>& info) { return std::string(info.param.name); });
}
