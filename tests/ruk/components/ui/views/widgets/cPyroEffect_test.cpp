/*
 * Runs an effect view against an emitter that writes down each request instead of drawing, and
 * checks when and with what numbers the view calls it. make() loads a layout into a view, frame()
 * sets the clock and processes the view once, and updates() and count() read the recorded calls.
 * Views made by make() write to the same list, which it empties before returning. Effects that end
 * themselves are handed to the scavenger, so the tests also follow who deletes the view, and when.
 */
#include "core/cXml.h"
#include "ui/cComponentUI.h"
#include "ui/utils/uiScavenger.h"
#include "ui/views/widgets/cPyroEffect.h"
#include "utils/cTime.h"
#include "support/xmlText.h"
#include "support/cLogCapture.h"
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace ruk;

namespace
{
// What the view asked of its emitter, in order.
struct sEmitterCall
{
    // The name of the call; a and b hold its arguments: the step for update, the factor for scale,
    // x and y for emit, move and place, and 0 where there is none.
    String what;
    Float a, b;
};

// Keeps references to the fixture's list and flag, so it must be destroyed before them. The
// destructor sets the flag, which lets a test see the moment the view lets go of its emitter.
class cRecordingEmitter : public PyroParticles::IPyroParticleEmitter
{
public:
    explicit cRecordingEmitter(std::vector<sEmitterCall>& calls, Bool& deleted) : m_calls(calls), m_deleted(deleted) {}
    ~cRecordingEmitter() override { m_deleted = true; }

    const char* GetName() const override { return "recording"; }
    void Update(float dt) override { m_calls.push_back({"update", dt, 0}); }
    void Render() override { m_calls.push_back({"render", 0, 0}); }
    void Restart() override { m_calls.push_back({"restart", 0, 0}); }
    void Emit(float x, float y, int) override { m_calls.push_back({"emit", x, y}); }
    void Move(float x, float y) override { m_calls.push_back({"move", x, y}); }
    void Place(float x, float y) override { m_calls.push_back({"place", x, y}); }
    void Scale(float factor) override { m_calls.push_back({"scale", factor, 0}); }
    void SetEmitting(bool) override {}
    int GetParticleCount() const override { return 0; }
    float GetAge() const override { return 0; }
    bool GetBounds(float&, float&, float&, float&) const override { return false; }

private:
    std::vector<sEmitterCall>& m_calls;
    Bool& m_deleted;
};

// An effect view whose emitter records instead of drawing.
class cRecordedEffect : public cPyroEffect
{
public:
    // With a null list the view has no emitter at all; the flag is then not touched and may be
    // null too.
    cRecordedEffect(std::vector<sEmitterCall>* calls, Bool* deleted) : cPyroEffect(nullptr, "")
    {
        if (calls)
            m_emitter = new cRecordingEmitter(*calls, *deleted);
    }
};

struct sFinish
{
    int calls = 0;
    void* data = nullptr;
};
// The finish callback is a plain function and cannot reach the fixture, so its results are kept
// here. The fixture's constructor resets them for each test.
sFinish g_finish;
void onFinish(void* data)
{
    ++g_finish.calls;
    g_finish.data = data;
}

class PyroEffectView : public ::testing::Test
{
protected:
    PyroEffectView()
    {
        // Effect files are off: layouts load without the particle kit, and the
        // recording emitter stays the view's own.
        m_ui.setNoPyro(true);
        g_finish = sFinish();
    }
    // Effects still waiting for deletion go here, in the destructor's body, while the list and
    // flag their emitters refer to still exist.
    ~PyroEffectView() override { cScavenger::freeAll(); }

    // The caller owns the result until the scavenger takes it.
    cRecordedEffect* make(const String& layout = "<Effect/>")
    {
        cRecordedEffect* effect = new cRecordedEffect(&m_calls, &m_deleted);
        cXml xml;
        EXPECT_TRUE(parseXmlText(xml, layout));
        effect->loadXML(&xml);
        effect->setPosition(Vector2(100, 50));
        // Drops whatever loading and placing recorded, so a test sees only what follows.
        m_calls.clear();
        return effect;
    }

    // process() takes no step, so the clock has to be advanced before it.
    void frame(Float dt, cPyroEffect* effect)
    {
        m_time.update(dt);
        effect->process();
    }

    // The steps the emitter was advanced by.
    std::vector<Float> updates() const
    {
        std::vector<Float> steps;
        for (const sEmitterCall& call : m_calls)
            if (call.what == "update")
                steps.push_back(call.a);
        return steps;
    }
    size_t count(const String& what) const
    {
        size_t n = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (const sEmitterCall& call : m_calls)
            n += call.what == what;
        return n;
    }

    cTime m_time;
    cComponentUI m_ui;
    std::vector<sEmitterCall> m_calls;
    Bool m_deleted = false;
};

void expectSteps(const std::vector<Float>& expected, const std::vector<Float>& actual)
{
    // Leaves the function when the sizes differ, so the loop cannot read past the shorter list.
    ASSERT_EQ(expected.size(), actual.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(expected[i], actual[i], 1e-5) << "step " << i;
}

TEST_F(PyroEffectView, ALongFrameIsSteppedInPiecesOfAtMostFiftyMilliseconds)
{
    std::unique_ptr<cPyroEffect> effect(make());
    effect->start(false, 0, nullptr, nullptr);
    frame(0.12f, effect.get());
    expectSteps({0.05f, 0.05f, 0.02f}, updates());
    // Every piece emits at the control's place, before the emitter is advanced.
    for (size_t i = 0; i + 1 < m_calls.size(); ++i)
        if (m_calls[i + 1].what == "update")
        {
            EXPECT_EQ("move", m_calls[i].what);
            EXPECT_FLOAT_EQ(100, m_calls[i].a);
            EXPECT_FLOAT_EQ(50, m_calls[i].b);
        }
}

TEST_F(PyroEffectView, ShortFramesGatherUntilTheTimeDelta)
{
    std::unique_ptr<cPyroEffect> effect(make());
    effect->start(false, 0, nullptr, nullptr);
    for (int i = 0; i < 4; ++i)
        frame(0.01f, effect.get());
    // Four frames of 0.01 s reach the delta of 0.02 s twice: the first and third frames only
    // gather time.
    expectSteps({0.02f, 0.02f}, updates());
}

TEST_F(PyroEffectView, ATimeOffsetRunsAheadAtStartAndShortensTheLiveTime)
{
    std::unique_ptr<cPyroEffect> effect(make("<Effect TimeOffset='1' LiveTime='3'/>"));
    effect->start(false, 0, nullptr, nullptr);
    // One second in pieces of 0.05 s makes 20 updates, all during start() and before any frame.
    EXPECT_EQ(std::vector<Float>(20, 0.05f).size(), updates().size());
    for (Float step : updates())
        EXPECT_NEAR(0.05f, step, 1e-5);
    // The second already run counts against the live time: 3 - 1 = 2.
    EXPECT_NEAR(2, effect->getTimeLeft(), 1e-5);

    // An offset below the time delta is only gathered, and spent with the next frame.
    std::unique_ptr<cPyroEffect> small(make("<Effect TimeOffset='0.01'/>"));
    small->start(false, 0, nullptr, nullptr);
    // Empty because make() cleared the twenty updates of the first effect, and 0.01 s is too short
    // to be a step.
    EXPECT_TRUE(updates().empty());
    frame(0.01f, small.get());
    expectSteps({0.02f}, updates());
}

// An offset near 2^20 s used to loop for ever: a large time minus a small step stayed
// the same. It is brought to a minute, naming the layout.
TEST_F(PyroEffectView, AHugeTimeOffsetIsBroughtToAMinute)
{
    cLogCapture log;
    std::unique_ptr<cPyroEffect> effect(make("<Effect TimeOffset='1048575.9' LiveTime='100'/>"));
    ASSERT_TRUE(log.contains("Error: Layout 'doc.xml': attribute \"TimeOffset\" of element \"Effect\" is 1.04858e+06"));
    effect->start(false, 0, nullptr, nullptr);
    // 60 s in pieces of 0.05 s are 1200 updates, and 40 of the 100 s of live time remain.
    EXPECT_EQ(updates().size(), 1200u);
    EXPECT_NEAR(40, effect->getTimeLeft(), 1e-3);
}

TEST_F(PyroEffectView, WithoutALiveTimeTheEffectRunsOnAndNeverFinishes)
{
    cPyroEffect* effect = make();
    // Neither the layout nor the second argument gives a live time, so even an effect that is to
    // end by itself has no end to reach in these 10 s.
    effect->start(true, 0, onFinish, nullptr);
    for (int i = 0; i < 100; ++i)
        frame(0.1f, effect);
    EXPECT_TRUE(effect->isStarted());
    EXPECT_EQ(0, g_finish.calls);
    EXPECT_FALSE(cScavenger::isInGarbage(effect));
    // Not in the scavenger's hands, so the test has to delete it.
    delete effect;
}

TEST_F(PyroEffectView, AnAutoKillEffectFinishesOnceAndIsDeletedAtTheEndOfItsFrame)
{
    int data = 7;
    // A raw pointer, because the scavenger deletes this effect once it has finished.
    cPyroEffect* effect = make("<Effect LiveTime='2'/>");
    effect->start(true, 0, onFinish, &data);
    for (int i = 0; i < 3; ++i)
        frame(0.5f, effect);
    // Three frames make 1.5 s of the 2 s; the fourth reaches the end.
    EXPECT_EQ(0, g_finish.calls);
    frame(0.5f, effect);
    EXPECT_EQ(1, g_finish.calls);
    EXPECT_EQ(&data, g_finish.data);
    EXPECT_TRUE(cScavenger::isInGarbage(effect));
    // The view is only marked for deletion during process(), so its own code can return safely;
    // freeAll() then destroys it and its emitter.
    EXPECT_FALSE(m_deleted);
    cScavenger::freeAll();
    EXPECT_TRUE(m_deleted);
}

TEST_F(PyroEffectView, ALoopingEffectRestartsAtEveryEndAndAnotherStopsOnce)
{
    std::unique_ptr<cPyroEffect> looping(make("<Effect LiveTime='1'/>"));
    looping->start(false, 0, nullptr, nullptr);
    for (int i = 0; i < 4; ++i)
        frame(0.5f, looping.get());
    // Four frames of 0.5 s pass the end of a 1 s life twice.
    EXPECT_EQ(2u, count("restart"));
    EXPECT_TRUE(looping->isStarted());

    std::unique_ptr<cPyroEffect> once(make("<Effect LiveTime='1' AnimLoop='0'/>"));
    once->start(false, 0, nullptr, nullptr);
    for (int i = 0; i < 4; ++i)
        frame(0.5f, once.get());
    EXPECT_EQ(0u, count("restart"));
    EXPECT_FALSE(once->isStarted());
}

TEST_F(PyroEffectView, EachStartReplacesOrClearsTheFinishCallback)
{
    int first = 1, second = 2;
    std::unique_ptr<cPyroEffect> effect(make("<Effect LiveTime='1'/>"));
    effect->start(true, 0, onFinish, &first);
    effect->start(true, 0, onFinish, &second);
    frame(1.0f, effect.get());
    // The two starts leave one callback, the later one, and it gets the later data.
    EXPECT_EQ(1, g_finish.calls);
    EXPECT_EQ(&second, g_finish.data);
    cScavenger::freeAll();
    effect.release(); // deleted by the scavenger

    // A start that does not end the effect by itself forgets the earlier callback.
    g_finish = sFinish();
    std::unique_ptr<cPyroEffect> again(make("<Effect LiveTime='1' AnimLoop='0'/>"));
    again->start(true, 0, onFinish, &first);
    // The callback given here is not called either, since the first argument is false.
    again->start(false, 0, onFinish, &second);
    frame(1.0f, again.get());
    EXPECT_FALSE(again->isStarted());
    EXPECT_EQ(0, g_finish.calls);
}

TEST_F(PyroEffectView, AnEffectWithoutEmitterStillEndsOnItsOwnClock)
{
    int data = 3;
    cRecordedEffect* effect = new cRecordedEffect(nullptr, nullptr);
    // No layout is loaded, so the live time comes from the second argument: 1.0 s is short of 1.5
    // s, 2.0 s is past it.
    effect->start(true, 1.5f, onFinish, &data);
    frame(1.0f, effect);
    EXPECT_EQ(0, g_finish.calls);
    frame(1.0f, effect);
    EXPECT_EQ(1, g_finish.calls);
    EXPECT_EQ(&data, g_finish.data);
    EXPECT_TRUE(cScavenger::isInGarbage(effect));
}

TEST_F(PyroEffectView, UseOffsetMovesTheEmitterInsideTheControl)
{
    std::unique_ptr<cPyroEffect> effect(make("<Effect UseOffset='1'/>"));
    // The qualified call skips the effect's own setPosition() and moves the control itself. The
    // next call then only sets the offset, (10, 5) - (4, 4) = (6, 1).
    effect->cControl::setPosition(Vector2(4, 4));
    effect->setPosition(Vector2(10, 5));
    EXPECT_EQ(Vector2(4, 4), effect->getPosition());
    EXPECT_FLOAT_EQ(6, effect->getOffset().x);
    EXPECT_FLOAT_EQ(1, effect->getOffset().y);
}

TEST_F(PyroEffectView, TheEmittersSpaceIsScaledAboutTheControl)
{
    std::unique_ptr<cPyroEffect> effect(make("<Effect PyroScale='2'/>"));
    EXPECT_EQ(Vector2(2, 2), effect->getSize());
    effect->start(false, 0, nullptr, nullptr);
    frame(0.02f, effect.get());
    // Guards the index size - 2 below. Drawing space is set at the end of the frame, scale first
    // and then place.
    ASSERT_GE(m_calls.size(), 2u);
    const sEmitterCall& scale = m_calls[m_calls.size() - 2];
    const sEmitterCall& place = m_calls.back();
    EXPECT_EQ("scale", scale.what);
    EXPECT_FLOAT_EQ(2, scale.a);
    EXPECT_EQ("place", place.what);
    // Emitted at (100, 50) in the emitter's space: drawn at place + 2 × (100, 50) = (100, 50).
    EXPECT_FLOAT_EQ(-100, place.a);
    EXPECT_FLOAT_EQ(-50, place.b);

    // A copy does not take over the prototype's scale.
    cPyroEffect copy(*effect);
    EXPECT_EQ(Vector2(1, 1), copy.getSize());
    EXPECT_FLOAT_EQ(1, copy.getPyroScale());
}

TEST_F(PyroEffectView, ItDrawsItselfAtItsPlaceInTheSpritePass)
{
    std::unique_ptr<cPyroEffect> effect(make());
    const sSpriteElement& sprite = effect->getSprite();
    // The cast gives the address of the interface part of the object, which is what the sprite
    // holds.
    EXPECT_EQ(static_cast<iSelfRenderable*>(effect.get()), sprite.selfRenderable);
    EXPECT_EQ(effect->getRenderType(), sprite.renderFlags);
    effect->render();
    EXPECT_EQ(1u, count("render"));
}

TEST_F(PyroEffectView, ALayoutWithoutEffectFileFailsUnlessEffectsAreOff)
{
    cXml xml;
    ASSERT_TRUE(parseXmlText(xml, "<Effect LiveTime='2'/>"));
    cPyroEffect off(nullptr, "");
    EXPECT_NO_THROW(off.loadXML(&xml));
    EXPECT_FALSE(off.hasEmitter());
    // The fixture switched effects off; with them on, a layout that names no effect file makes
    // loadXML() throw a String.
    m_ui.setNoPyro(false);
    cPyroEffect on(nullptr, "");
    EXPECT_THROW(on.loadXML(&xml), String);
}
}
