#include "core/cEngine.h"
#include "support/cTestApplication.h"
#include "ui/cComponentUI.h"
#include "ui/views/widgets/cScrollBox.h"
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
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
    cTestApplication app(false, {}, cTestApplication::START_LATER);
    std::unique_ptr<ruk::cView> screen;
    ruk::cScrollBox* box = nullptr;
    app.delegate().onInitHook = [&] {
        ruk::cEngine::getSingletonPtr()->installComponent(new ruk::cComponentUI());
        screen.reset(new ruk::cView(nullptr));
        box = new ruk::cScrollBox(screen.get());
        box->setPosition(ruk::Vector2(300, 200));
        box->setSize(ruk::Vector2(200, 20));
        box->getSlider()->setSize(ruk::Vector2(10, 10));
        box->m_value = 0.5f;
        box->placeSlider();
        box->setOnValueChange(hear);
        for (ruk::cView* view : std::initializer_list<ruk::cView*>{screen.get(), box, box->getSlider()})
        {
            view->show();
            view->enable();
        }
    };
    app.delegate().onShutdownHook = [&] {
        screen.reset();
        ruk::cComponentUI* ui = ruk::cComponentUI::getSingletonPtr();
        ruk::cEngine::getSingletonPtr()->uninstallComponent(ui);
        delete ui;
    };
    app.start();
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
