#include "support/cUiWindow.h"
#include "ui/views/widgets/cScrollBox.h"
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>

namespace
{
float g_heard = -1;

void hear(ruk::cScrollBox*, ruk::Float value) { g_heard = value; }

// A drag the X server delivers while the application is busy: the press, the move past
// the track's start and the release all reach one frame, and the slider still ends at
// its minimum, as the player pulled it.
TEST(ScrollBoxInWindow, DragDeliveredToOneSlowFrameEndsWhereTheButtonWasReleased)
{
    ruk::cScrollBox* box = nullptr;
    cUiWindow window([&](ruk::cView* screen) {
        box = new ruk::cScrollBox(screen);
        box->setPosition(ruk::Vector2(300, 200));
        box->setSize(ruk::Vector2(200, 20));
        box->getSlider()->setSize(ruk::Vector2(10, 10));
        box->m_value = 0.5f;
        box->placeSlider();
        box->setOnValueChange(hear);
        for (ruk::cView* view : std::initializer_list<ruk::cView*>{box, box->getSlider()})
        {
            view->show();
            view->enable();
        }
    });
    cTestApplication& app = window.app;
    app.frames(3);

    const std::pair<int, int> on = app.movePointer(350, 200);
    ASSERT_GT(on.first, 200);
    app.frames(3);
    // One command, during which the application renders no frame.
    ASSERT_TRUE(app.xdotool("mousedown 1 mousemove --window " + std::to_string(app.windowId()) + " 60 " +
                            std::to_string(on.second) + " mouseup 1"));
    EXPECT_TRUE(app.runUntil([&] { return !box->isDragging() && box->m_value == 0; }))
        << "the slider stopped at " << box->m_value;
    EXPECT_EQ(g_heard, 0);
    EXPECT_FLOAT_EQ(box->getSlider()->getPosition().x, 200);
    app.stop();
}
}
