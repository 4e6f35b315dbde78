/*
 * Sends real pointer and key actions through a running application and checks what reaches the
 * views. xdotool makes the actions, cInputManagerUI passes them to the handlers a probe view has
 * bound, and the probe records them. The init hook installs the UI component and builds one shown
 * and one hidden view tree; the test body then acts and runs frames until the expected record
 * turns up. At the end the views must be gone before the component can be uninstalled.
 */
#include "core/cEngine.h"
#include "support/cLogCapture.h"
#include "support/cTestApplication.h"
#include "ui/cComponentUI.h"
#include "ui/input/uiInputManager.h"
#include "ui/views/core/cView.h"
#include <gtest/gtest.h>
#include <memory>
#include <tuple>

namespace
{
using ruk::cInputManagerUI;
using ruk::cView;

struct sEvent
{
    std::string kind;
    // Move and key records put 0 in the fields they have no value for, and equality compares all
    // four, so an expected event must do the same.
    int x, y, code;
    bool operator==(const sEvent& o) const { return kind == o.kind && x == o.x && y == o.y && code == o.code; }
};

std::ostream& operator<<(std::ostream& out, const sEvent& e)
{
    return out << e.kind << "(" << e.x << ", " << e.y << ", " << e.code << ")";
}

// A view that listens while it is enabled, as the library's widgets do.
class cProbe : public cView
{
public:
    explicit cProbe(cView* parent) : cView(parent) {}
    ~cProbe() override { unbind(); }

    // Binds the handlers after the base class has run, with this view as their receiver;
    // disabled() goes the other way round and unbinds before the base class acts.
    void enabled() override
    {
        cView::enabled();
        cInputManagerUI* input = cInputManagerUI::getSingletonPtr();
        if (!input->isBindedMouseMove(this, onMove))
            input->bindMouseMove(this, onMove);
        input->bindMousePress(this, onPress);
        input->bindMouseRelease(this, onRelease);
        input->bindKeyPress(this, onKey);
    }
    void disabled() override
    {
        unbind();
        cView::disabled();
    }

    // Looks for an exact match anywhere in the record, so extra events, such as other moves, don't
    // disturb a check.
    bool saw(const sEvent& event) const { return std::find(events.begin(), events.end(), event) != events.end(); }
    std::vector<sEvent> events;

private:
    void unbind()
    {
        // The destructor comes here too, and the singleton may be gone by then; without it there
        // is nothing to unbind from.
        if (cInputManagerUI* input = cInputManagerUI::getSingletonPtr())
        {
            input->unbindMouseMove(this, onMove);
            input->unbindMousePress(this, onPress);
            input->unbindMouseRelease(this, onRelease);
            input->unbindKeyPress(this, onKey);
        }
    }
    static ruk::Bool onMove(cView* view, const OIS::MouseEvent& e)
    {
        static_cast<cProbe*>(view)->events.push_back({"move", e.state.X.abs, e.state.Y.abs, 0});
        return false;
    }
    static ruk::Bool onPress(cView* view, const OIS::MouseEvent& e, OIS::MouseButtonID id)
    {
        static_cast<cProbe*>(view)->events.push_back({"press", e.state.X.abs, e.state.Y.abs, int(id)});
        return true;
    }
    static ruk::Bool onRelease(cView* view, const OIS::MouseEvent& e, OIS::MouseButtonID id)
    {
        static_cast<cProbe*>(view)->events.push_back({"release", e.state.X.abs, e.state.Y.abs, int(id)});
        return true;
    }
    static ruk::Bool onKey(cView* view, const OIS::KeyEvent& e)
    {
        static_cast<cProbe*>(view)->events.push_back({"key", 0, 0, int(e.key)});
        return false;
    }
};

TEST(UIInput, TestScreenReceivesClicksMovesAndKeysAtUICoordinates)
{
    cLogCapture log;
    // The start is put off so that both hooks are set before app.start().
    cTestApplication app(false, {}, cTestApplication::START_LATER);
    std::unique_ptr<cView> screen, hiddenScreen;
    cProbe* probe = nullptr;
    cProbe* hiddenProbe = nullptr;
    std::string leftOver;
    app.delegate().onInitHook = [&] {
        ruk::cEngine::getSingletonPtr()->installComponent(new ruk::cComponentUI());
        screen.reset(new cView(nullptr));
        probe = new cProbe(screen.get());
        probe->show();
        probe->enable();
        screen->show();
        screen->enable();
        hiddenScreen.reset(new cView(nullptr));
        hiddenProbe = new cProbe(hiddenScreen.get());
        hiddenProbe->show();
        hiddenProbe->enable();
    };
    app.delegate().onShutdownHook = [&] {
        ruk::cComponentUI* ui = ruk::cComponentUI::getSingletonPtr();
        try
        {
            // With the probe still bound this call is expected to throw. Its text is kept for a
            // later check, destroying the views then unbinds the probe, and the second uninstall
            // can go through before ui is deleted.
            ruk::cEngine::getSingletonPtr()->uninstallComponent(ui);
        }
        catch (const Ogre::Exception& e)
        {
            leftOver = e.getDescription();
        }
        screen.reset();
        hiddenScreen.reset();
        ruk::cEngine::getSingletonPtr()->uninstallComponent(ui);
        delete ui;
    };
    app.start();
    EXPECT_TRUE(log.contains("Register: component 'ui'"));
    EXPECT_TRUE(log.contains("Register: UI component sub-logic"));

    app.frames(3);
    // In a window the UI space is the window's pixel space.
    // Plain variables: a lambda may not capture a structured binding before C++20.
    int x = 0, y = 0;
    std::tie(x, y) = app.movePointer(123, 321);
    ASSERT_GT(x, 100);
    ASSERT_GT(y, 300);
    EXPECT_TRUE(app.runUntil([&] { return probe->saw({"move", x, y, 0}); }))
        << ::testing::PrintToString(probe->events);
    EXPECT_EQ(cInputManagerUI::getSingletonPtr()->getMousePosition(), ruk::Vector2(ruk::Float(x), ruk::Float(y)));

    ASSERT_TRUE(app.xdotool("click 1"));
    EXPECT_TRUE(app.runUntil([&] { return probe->saw({"release", x, y, OIS::MB_Left}); }))
        << ::testing::PrintToString(probe->events);
    // The release is the later half of a click, so once it has come the press needs no wait of its
    // own.
    EXPECT_TRUE(probe->saw({"press", x, y, OIS::MB_Left}));

    int x2 = 0, y2 = 0;
    std::tie(x2, y2) = app.movePointer(700, 40);
    ASSERT_TRUE(app.xdotool("click 3"));
    EXPECT_TRUE(app.runUntil([&] { return probe->saw({"release", x2, y2, OIS::MB_Right}); }));

    ASSERT_TRUE(app.xdotool("key a"));
    EXPECT_TRUE(app.runUntil([&] { return probe->saw({"key", 0, 0, OIS::KC_A}); }));
    // The hidden probe was itself shown and enabled; only its root was not.
    EXPECT_TRUE(hiddenProbe->events.empty()) << "a hidden screen binds nothing";

    // The screen's own hiding unbinds the probe; no event reaches it afterwards.
    screen->hide();
    const size_t seen = probe->events.size();
    app.movePointer(10, 10);
    ASSERT_TRUE(app.xdotool("click 1"));
    // There is no event to wait for here, so ten frames give a stray one time to arrive.
    app.frames(10);
    EXPECT_EQ(probe->events.size(), seen);

    // A binding left at exit makes the uninstall fail with the dispatcher's message.
    screen->show();
    app.stop();
    // Showing the screen again binds the probe again, so the first uninstall throws and fills
    // leftOver; had it gone through, leftOver would still be empty and differ here.
    EXPECT_EQ(leftOver, "There are binded key press events");
    EXPECT_TRUE(log.contains("Unregister: component 'ui'"));
    EXPECT_TRUE(log.contains("Unregister: UI component sub-logic"));
}
}
