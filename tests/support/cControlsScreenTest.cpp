/*
 * Runs the cases of a suite on one shared engine and gives each case a screen newly built from the
 * controls layout. Frames have to be run for anything to progress: the fade in showFully and the
 * deletion in TearDown both depend on them.
 */
#include "support/cControlsScreenTest.h"
#include "core/cEngine.h"
#include "core/cXmlResource.h"
#include "resources/iResourceManager.h"
#include "ui/utils/cUI.h"
#include "ui/utils/uiScavenger.h"
#include "ui/views/core/cAlphaBack.h"
#include <OgreRenderWindow.h>

using namespace ruk;

cUiTestEngine* cControlsScreenTest::ms_engine = nullptr;
cTestApplication* cControlsScreenTest::ms_app = nullptr;

void cControlsScreenTest::SetUpTestSuite()
{
    ms_engine = new cUiTestEngine({"controls"});
    ms_app = &ms_engine->app();
}

void cControlsScreenTest::TearDownTestSuite()
{
    ms_app = nullptr;
    delete ms_engine;
    ms_engine = nullptr;
}

void cControlsScreenTest::SetUp()
{
    // A wrong window size ends SetUp here, before a screen is made.
    ASSERT_EQ(ms_app->engine()->mWindow->getWidth(), 1024u);
    ASSERT_EQ(ms_app->engine()->mWindow->getHeight(), 768u);
    m_screen = new cAlphaBack(nullptr);
    m_layout = iResourceManager::getSingletonPtr()->getXml("screens/controls_test.xml")->getXml();
    m_screen->loadXML(m_layout);
}

void cControlsScreenTest::TearDown()
{
    // A case may have discarded the screen itself, and it must not be discarded twice.
    if (cUI::isAlive(m_screen) && !cScavenger::isInGarbage(m_screen))
        cScavenger::discard(m_screen);
    ms_app->frames(2);
}

void cControlsScreenTest::showFully()
{
    m_screen->alphaShow();
    // The limit of 120 frames turns a fade that never ends into a failed assertion instead of a
    // hang.
    for (int i = 0; i < 120 && !m_screen->isFullyShown(); ++i)
        ms_app->frames();
    ASSERT_TRUE(m_screen->isFullyShown());
    // What a frame's logic queues is drawn by the next frame.
    ms_app->frames(2);
}

cScreenshot cControlsScreenTest::shot() { return cScreenshot(ms_app->engine()->mWindow); }
