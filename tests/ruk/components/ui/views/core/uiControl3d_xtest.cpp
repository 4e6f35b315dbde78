#include "core/cApplication.h"
#include "core/cEngine.h"
#include "resources/iResourceManager.h"
#include "support/cLogCapture.h"
#include "support/cScreenshot.h"
#include "support/cTestApplication.h"
#include "ui/cComponentUI.h"
#include "ui/views/core/uiControl3d.h"
#include "utils/cTime.h"
#include <OgreAnimationState.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>

using namespace ruk;

namespace
{
std::vector<String> g_ends;
void onEnd(cControl3d*, const String& name) { g_ends.push_back(name); }

// The shipped stalk model (two units high, animations "sway" of 2 s and "nod" of 1 s)
// standing on (300, 500), scaled to 100 pixels a unit.
class Control3dScreen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_ends.clear();
        m_engine.delegate().onInitHook = [this] {
            cEngine::getSingletonPtr()->installComponent(new cComponentUI());
            m_screen.reset(new cView(nullptr));
            m_control = newStalk(Vector2(300, 500));
            m_control->setOnAnimationEnd(onEnd);
            m_screen->show();
            m_screen->enable();
        };
        m_engine.delegate().onShutdownHook = [this] {
            m_screen.reset();
            cComponentUI* ui = cComponentUI::getSingletonPtr();
            cEngine::getSingletonPtr()->uninstallComponent(ui);
            delete ui;
        };
        m_engine.start();
    }

    // A shown stalk on the screen standing on the position, scaled as the first.
    cControl3d* newStalk(const Vector2& position)
    {
        cControl3d* stalk = new cControl3d(m_screen.get());
        stalk->setMesh(iResourceManager::getSingletonPtr()->getMesh("stalk.mesh"));
        stalk->setPosition(position);
        stalk->setScale(Vector3(100, 100, 100));
        stalk->setDeep(5);
        stalk->show();
        return stalk;
    }

    // The views go before the engine that the fixture's members outlive.
    void TearDown() override { m_engine.stop(); }

    // Advances the control by dt outside the UI pass (it is not enabled there).
    void step(Float dt)
    {
        static_cast<cTime*>(iTime::getSingletonPtr())->update(dt);
        m_control->process();
    }

    // Pixels around the stalk that are not the black background.
    int litPixels()
    {
        const cScreenshot s(cEngine::getSingletonPtr()->mWindow);
        EXPECT_TRUE(s.ok());
        int lit = 0;
        for (int y = 250; y < 500; y += 2)
            for (int x = 150; x < 450; x += 2)
                lit += !near(s.at(x, y), 0, 0, 0, 8);
        return lit;
    }

    cLogCapture m_log;
    cTestApplication m_engine{false, {}, cTestApplication::START_LATER};
    std::unique_ptr<cView> m_screen;
    cControl3d* m_control = nullptr;
};

TEST_F(Control3dScreen, TheMeshDrawsAndALoopingAnimationReportsEachLoopOnce)
{
    m_control->enable();
    EXPECT_EQ(1u, m_control->getRenderOperationCount());
    m_control->playAnimation("sway", true, false);
    m_engine.frames(3);
    const int standing = litPixels();
    EXPECT_GT(standing, 500) << "the stalk is drawn";

    // 1/60 s a frame: 2 s of "sway" are over after 120 frames.
    m_engine.frames(110);
    EXPECT_TRUE(g_ends.empty());
    const Float before = m_control->getAnimationTime();
    EXPECT_GT(before, 1.0f);
    m_engine.frames(10);
    EXPECT_EQ(std::vector<String>{"sway"}, g_ends);
    EXPECT_LT(m_control->getAnimationTime(), before) << "the animation wrapped";
    m_engine.frames(125);
    EXPECT_EQ((std::vector<String>{"sway", "sway"}), g_ends);
    EXPECT_TRUE(m_control->isAnimationPlaying());
}

TEST_F(Control3dScreen, AnimationsPlayFadeAndEnd)
{
    tStringVectorPtr names = m_control->getAnimationNames();
    ASSERT_TRUE(names);
    std::sort(names->begin(), names->end());
    EXPECT_EQ((std::vector<String>{"nod", "sway"}), *names);
    EXPECT_FLOAT_EQ(2, m_control->getAnimationLength("sway"));
    EXPECT_FLOAT_EQ(-1, m_control->getAnimationLength("missing"));
    EXPECT_THROW(m_control->setSkeletalAnimation("missing", false, false), String);
    EXPECT_THROW(m_control->setSkeletalAnimationBlendTime(0), Ogre::InvalidParametersException);

    // With the play flag off nothing moves.
    m_control->setSkeletalAnimation("nod", false, false);
    step(0.5f);
    EXPECT_FLOAT_EQ(0, m_control->getAnimationTime());

    // Playing the current animation again neither restarts nor fades it.
    m_control->playAnimation("nod", false, true);
    step(0.9f);
    m_control->playAnimation("nod", false, true);
    EXPECT_NEAR(0.9f, m_control->getAnimationTime(), 1e-5);
    EXPECT_FALSE(m_control->isBlending());

    // 0.1 s left: the fade into "sway" takes 0.1 s, not the blend time of 0.2 s.
    m_control->playAnimation("sway", true, true);
    EXPECT_TRUE(m_control->isBlending());
    step(0.05f);
    EXPECT_NEAR(0.5f, m_control->getCurrentWeight(), 1e-4);
    EXPECT_NEAR(0.5f, m_control->getPreviousWeight(), 1e-4);
    step(0.06f);
    EXPECT_FALSE(m_control->isBlending());
    EXPECT_FLOAT_EQ(1, m_control->getCurrentWeight());

    // From an animation with nothing left the new one takes over at once.
    m_control->playAnimation("nod", false, false);
    m_control->setAnimationTime(1.0f);
    m_control->playAnimation("sway", true, true);
    EXPECT_FALSE(m_control->isBlending());
    EXPECT_FLOAT_EQ(1, m_control->getCurrentWeight());
    step(0.1f);
    EXPECT_FLOAT_EQ(1, m_control->getCurrentWeight());

    // A non-looping animation reports its end once and is no longer current.
    g_ends.clear();
    m_control->playAnimation("nod", false, false);
    step(0.6f);
    step(0.6f);
    EXPECT_EQ(std::vector<String>{"nod"}, g_ends);
    EXPECT_FALSE(m_control->isAnimationPlaying());
    step(0.6f);
    EXPECT_EQ(1u, g_ends.size());
}

// The pixels of the picture around the stalk, as the X server shows them.
std::vector<cScreenshot::sPixel> aroundTheStalk()
{
    const cScreenshot s(cEngine::getSingletonPtr()->mWindow);
    EXPECT_TRUE(s.ok());
    std::vector<cScreenshot::sPixel> pixels;
    for (int y = 150; y < 560; y += 2)
        for (int x = 50; x < 550; x += 2)
            pixels.push_back(s.at(x, y));
    return pixels;
}

// The pixels of two such pictures that differ by more than rounding.
int differingPixels(const std::vector<cScreenshot::sPixel>& a, const std::vector<cScreenshot::sPixel>& b)
{
    EXPECT_EQ(a.size(), b.size());
    int differing = 0;
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        differing += !near(a[i], b[i].r, b[i].g, b[i].b, 8);
    return differing;
}

TEST_F(Control3dScreen, ASwayingStalkDrawnOnlyWhereItChangesLeavesNoTrail)
{
    // Bounds of every pose hold the bent stalk: wider than the upright one.
    Ogre::AxisAlignedBox upright, bent;
    ASSERT_TRUE(m_control->getLocalBounds(upright));
    m_control->playAnimation("sway", true, false);
    step(0.5f);
    ASSERT_TRUE(m_control->getLocalBounds(bent));
    EXPECT_GT(bent.getSize().x, upright.getSize().x + 0.5f);
    EXPECT_GE(bent.getSize().y, upright.getSize().y - 0.01f);

    // Swaying with only its changes drawn, then stopped, then drawn whole: the same picture.
    m_control->enable();
    cApplication::getSingletonPtr()->setDrawChangesOnly(true);
    m_engine.frames(50);
    m_control->setAnimationSpeed(0);
    m_engine.frames(3);
    const std::vector<cScreenshot::sPixel> inParts = aroundTheStalk();
    cApplication::getSingletonPtr()->setDrawChangesOnly(false);
    m_engine.frames(3);
    EXPECT_EQ(0, differingPixels(inParts, aroundTheStalk()));
    EXPECT_GT(litPixels(), 500) << "the stalk is drawn";
}

TEST_F(Control3dScreen, APausedStalkKeepsItsPoseWhileAnotherOfTheSameMeshSways)
{
    m_control->enable();
    m_control->playAnimation("sway", true, false);
    m_engine.frames(30);
    m_control->setPlayAnimation(false);
    // Long enough for vertex buffers lent for skinning to fall due.
    m_engine.frames(20);
    const std::vector<cScreenshot::sPixel> paused = aroundTheStalk();

    // Far enough to the right to stay out of the pixels around the first stalk.
    cControl3d* other = newStalk(Vector2(850, 500));
    other->enable();
    other->playAnimation("sway", true, false);
    m_engine.frames(45);
    EXPECT_EQ(0, differingPixels(paused, aroundTheStalk()));
    EXPECT_GT(litPixels(), 500) << "the paused stalk is drawn";
}

TEST_F(Control3dScreen, AControlWithoutMeshDrawsNothing)
{
    cControl3d empty(m_screen.get());
    EXPECT_EQ(0u, empty.getRenderOperationCount());
    EXPECT_FALSE(empty.getAnimationNames());
    EXPECT_FALSE(empty.hasAnimation("sway"));
    m_control->hide();
    m_engine.frames(3);
    EXPECT_EQ(0, litPixels());
}
}
