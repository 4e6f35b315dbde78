/*
 * Injects real pointer moves and xdotool clicks into a window holding one animated button and
 * counts its callbacks in two globals. The counters are not reset, so the exact totals cover both
 * the click beside the button and the one on it.
 */
#include "support/cUiWindow.h"
#include "ui/views/widgets/cAnimButton.h"
#include <gtest/gtest.h>

namespace
{
int g_clicks = 0;
int g_unclicks = 0;

void countClick(ruk::cView*) { ++g_clicks; }
void countUnclick(ruk::cView*) { ++g_unclicks; }

TEST(ButtonInWindow, InjectedClickFiresTheClickCallbacksOnce)
{
    ruk::cAnimButton* button = nullptr;
    cUiWindow window([&](ruk::cView* screen) {
        button = new ruk::cAnimButton(screen);
        button->setPosition(ruk::Vector2(200, 150));
        button->setSize(ruk::Vector2(120, 60));
        button->setOnClick(countClick);
        button->setOnUnclick(countUnclick);
        button->show();
        button->enable();
    });
    cTestApplication& app = window.app;
    app.frames(3);

    // A click beside the button reaches no callback.
    app.movePointer(20, 20);
    ASSERT_TRUE(app.xdotool("click 1"));
    app.frames(10);
    EXPECT_EQ(g_clicks, 0);

    app.movePointer(210, 160);
    // Waiting for the hover state makes sure the button has seen the pointer before the click is
    // injected.
    EXPECT_TRUE(app.runUntil([&] { return button->getState() == ruk::cButtonPrototype::BS_HOVERED; }));
    ASSERT_TRUE(app.xdotool("click 1"));
    EXPECT_TRUE(app.runUntil([&] { return g_unclicks > 0; }));
    // Ten further frames give a repeated callback time to arrive before the totals are compared.
    app.frames(10);
    EXPECT_EQ(g_clicks, 1);
    EXPECT_EQ(g_unclicks, 1);
    EXPECT_EQ(button->getState(), ruk::cButtonPrototype::BS_HOVERED);
    app.stop();
}
}
