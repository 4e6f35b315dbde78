/*
 * Starts the real engine, draws a small screen and judges the effect by the pixels of screenshots.
 * The fixture only installs hooks; the test sets its options, starts the engine, and the init hook
 * then installs the UI component and builds the screen. After some frames the test counts pixels
 * that differ from the plain pictures behind and in front of the effect. The captured log shows
 * how often the effect file was loaded.
 */
#include "core/cEngine.h"
#include "core/cXml.h"
#include "render/cPyroResourceManager.h"
#include "support/cLogCapture.h"
#include "support/cScreenshot.h"
#include "support/cTestApplication.h"
#include "ui/cComponentUI.h"
#include "ui/views/core/cPicture.h"
#include "ui/views/widgets/cProgressRadial.h"
#include "ui/views/widgets/cPyroEffect.h"
#include "support/xmlText.h"
#include <gtest/gtest.h>
#include <memory>

using namespace ruk;

namespace
{
// A screen of an effect between two overlapping plain pictures and a radial bar:
// the back picture (blue, depth 1) spans x 100..300, the front one (green, depth 3)
// x 200..300, both y 100..300; the effect (depth 2) rises from (200, 220). The bar,
// red, shows the quarter from 12 to 3 o'clock of a disc around (500, 200).
class EffectScreen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Runs when a test starts the engine, not here, so m_noPyro and m_effectCount must be set
        // before start(). The switch is passed on before build(), because build() loads the effect
        // layouts.
        m_engine.delegate().onInitHook = [this] {
            cEngine::getSingletonPtr()->installComponent(new cComponentUI());
            cComponentUI::getSingletonPtr()->setNoPyro(m_noPyro);
            build();
        };
        // Teardown in reverse order: the views first, then the component is uninstalled, and only
        // then deleted.
        m_engine.delegate().onShutdownHook = [this] {
            m_screen.reset();
            cComponentUI* ui = cComponentUI::getSingletonPtr();
            cEngine::getSingletonPtr()->uninstallComponent(ui);
            delete ui;
        };
    }

    // The views go before the engine that the fixture's members outlive.
    void TearDown() override { m_engine.stop(); }

    void build()
    {
        m_screen.reset(new cView(nullptr));
        picture(Vector2(200, 200), Vector2(200, 200), 1, Color(0, 0, 1, 1));
        picture(Vector2(250, 200), Vector2(100, 200), 3, Color(0, 1, 0, 1));
        for (int i = 0; i < m_effectCount; ++i)
        {
            cPyroEffect* effect = new cPyroEffect(m_screen.get(), "");
            cXml xml;
            EXPECT_TRUE(parseXmlText(xml, "<Effect PyroFile='effects/sparkle.pyro' Position='200 220' Deep='2'/>"));
            effect->loadXML(&xml);
            effect->show();
            effect->enable();
            effect->start(false, 0, nullptr, nullptr);
            m_effects.push_back(effect);
        }
        cProgressRadial* bar = new cProgressRadial(m_screen.get());
        bar->setPosition(Vector2(500, 200));
        bar->setSize(Vector2(100, 100));
        bar->setColor(Color(1, 0, 0, 1));
        bar->setClockwise(true);
        bar->setIncrease(true);
        bar->setProgress(0.25f);
        bar->show();
        m_screen->show();
        m_screen->enable();
    }

    // A higher depth is drawn further to the front, which puts the effect at depth 2 between the
    // pictures at 1 and 3.
    void picture(const Vector2& position, const Vector2& size, Float deep, const Color& colour)
    {
        cPicture* p = new cPicture(m_screen.get());
        p->setPosition(position);
        p->setSize(size);
        p->setDeep(deep);
        p->setColor(colour);
        p->show();
    }

    cScreenshot shot() { return cScreenshot(cEngine::getSingletonPtr()->mWindow); }

    // Pixels of the back picture's uncovered part (x 100..199, y 100..299) that are
    // not plain blue.
    static int changedBackPixels(const cScreenshot& s)
    {
        // Every second pixel is sampled, 100 rows of 48, with a margin at the left and right. A
        // pixel counts as changed when it is off by more than the tolerance of 8.
        int changed = 0;
        for (int y = 100; y < 300; y += 2)
            for (int x = 102; x < 198; x += 2)
                changed += !near(s.at(x, y), 0, 0, 255, 8);
        return changed;
    }
    // Pixels of the front picture that are not plain green.
    static int changedFrontPixels(const cScreenshot& s)
    {
        int changed = 0;
        for (int y = 102; y < 298; y += 2)
            for (int x = 202; x < 298; x += 2)
                changed += !near(s.at(x, y), 0, 255, 0, 8);
        return changed;
    }

    // Declared before the engine, so it is constructed first and destroyed last.
    cLogCapture m_log;
    cTestApplication m_engine{false, {}, cTestApplication::START_LATER};
    Bool m_noPyro = false;
    int m_effectCount = 1;
    std::unique_ptr<cView> m_screen;
    // Used for the checks only; the fixture does not delete these, and each is made with the
    // screen as its parent.
    std::vector<cPyroEffect*> m_effects;
};

TEST_F(EffectScreen, TheEffectDrawsBetweenThePicturesAndMovesAndTheRadialBarShowsItsQuarter)
{
    // Two views of the same file, so that the log can show a single load.
    m_effectCount = 2;
    m_engine.start();
    m_engine.frames(30);
    const cScreenshot first = shot();
    ASSERT_TRUE(first.ok());
    EXPECT_GT(changedBackPixels(first), 10) << "the effect shows over the back picture";
    EXPECT_EQ(0, changedFrontPixels(first)) << "the front picture covers the effect";

    // The four points lie 30 pixels to each side of the centre (500, 200), about 42 away and so
    // inside the radius of 50. Only the upper right one is in the quarter shown; the others keep
    // the black background.
    EXPECT_TRUE(near(first.at(530, 170), 255, 0, 0)) << toString(first.at(530, 170));
    EXPECT_TRUE(near(first.at(470, 170), 0, 0, 0)) << toString(first.at(470, 170));
    EXPECT_TRUE(near(first.at(530, 230), 0, 0, 0)) << toString(first.at(530, 230));
    EXPECT_TRUE(near(first.at(470, 230), 0, 0, 0)) << toString(first.at(470, 230));

    // Twenty more frames with nothing else on the screen changing, so differing pixels come from
    // the particles.
    m_engine.frames(20);
    const cScreenshot second = shot();
    ASSERT_TRUE(second.ok());
    int differing = 0;
    for (int y = 100; y < 300; y += 2)
        for (int x = 102; x < 198; x += 2)
        {
            const cScreenshot::sPixel a = first.at(x, y), b = second.at(x, y);
            differing += !near(a, b.r, b.g, b.b, 8);
        }
    EXPECT_GT(differing, 10) << "the particles move";

    // Both views share the one loaded file.
    EXPECT_EQ(1u, m_log.count("Load pyro from file: effects/sparkle.pyro"));
    EXPECT_TRUE(m_effects[0]->hasEmitter() && m_effects[1]->hasEmitter());
}

TEST_F(EffectScreen, WithNoPyroNothingIsLoadedOrDrawn)
{
    m_noPyro = true;
    m_engine.start();
    m_engine.frames(30);
    const cScreenshot s = shot();
    ASSERT_TRUE(s.ok());
    EXPECT_EQ(0, changedBackPixels(s));
    EXPECT_EQ(0, changedFrontPixels(s));
    // The view itself still exists and was started, but it has no emitter.
    EXPECT_FALSE(m_effects[0]->hasEmitter());
    EXPECT_EQ(0u, m_log.count("Load pyro from file: effects/sparkle.pyro"));
    EXPECT_FALSE(cPyroResourceManager::getSingletonPtr()->resourceExists("effects/sparkle.pyro", RESOURCE_GROUP_GAME_DATA));
}
}
