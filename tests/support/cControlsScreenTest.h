#pragma once
#include "support/cScreenshot.h"
#include "support/cUiTestEngine.h"
#include <gtest/gtest.h>

namespace ruk
{
class cAlphaBack;
class iXml;
}

// The shipped controls test screen in a 1024 x 768 window, where one virtual-screen unit
// is one pixel: one engine for the suite, the screen loaded afresh for every case and
// discarded after it.
class cControlsScreenTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    // Goes through deferred deletion, so that the sprite list never points at a
    // deleted view.
    void TearDown() override;

    // Fades the screen in and renders until the last fade frame is on the window.
    void showFully();
    static cScreenshot shot();

    static cUiTestEngine* ms_engine;
    static cTestApplication* ms_app;
    ruk::cAlphaBack* m_screen = nullptr;
    // The screen's layout element.
    ruk::iXml* m_layout = nullptr;
};
