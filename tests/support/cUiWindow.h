#pragma once
#include "core/cEngine.h"
#include "support/cTestApplication.h"
#include "ui/cComponentUI.h"
#include "ui/views/core/cView.h"
#include <functional>
#include <memory>

// A live engine in a window with the UI component and one shown, enabled screen: the
// views a test builds on it at start-up go with the screen at shut-down, before the UI
// component.
class cUiWindow
{
public:
    explicit cUiWindow(const std::function<void(ruk::cView* screen)>& build)
        : app(false, {}, cTestApplication::START_LATER)
    {
        app.delegate().onInitHook = [this, build] {
            ruk::cEngine::getSingletonPtr()->installComponent(new ruk::cComponentUI());
            screen.reset(new ruk::cView(nullptr));
            build(screen.get());
            screen->show();
            screen->enable();
        };
        app.delegate().onShutdownHook = [this] {
            screen.reset();
            ruk::cComponentUI* ui = ruk::cComponentUI::getSingletonPtr();
            ruk::cEngine::getSingletonPtr()->uninstallComponent(ui);
            delete ui;
        };
        app.start();
    }

    // The screen outlives the application, whose shut-down hook lets it go.
    std::unique_ptr<ruk::cView> screen;
    cTestApplication app;
};
