/*
 * Checks a sprite effect that fades in, holds, fades out and then deletes itself. A hidden
 * prototype is loaded once, and its clones take over its times, its alpha and its auto-destroy
 * setting. The clones report their deletion through a flag, since their pointers can't be used
 * afterwards.
 */
#include "Effects/cSpriteAnimEffect.h"
#include "support/cUiFrames.h"
#include "support/xmlText.h"
#include "ui/utils/uiScavenger.h"
#include <gtest/gtest.h>

namespace
{
using namespace ruk;

// A clone that tells when it is deleted.
class cWatchedClone : public cSpriteAnimEffect
{
public:
    cWatchedClone(const cSpriteAnimEffect& proto, bool& deleted) : cSpriteAnimEffect(proto), m_deleted(deleted) {}
    ~cWatchedClone() override { m_deleted = true; }

private:
    // Belongs to the test and is written by the destructor, so it must outlive the clone.
    bool& m_deleted;
};

class SpriteAnimEffect : public ::testing::Test
{
protected:
    void loadProto(const std::string& attributes)
    {
        auto xml = xmlDocument("<FireworksEffect Visible='true' Enable='true' Alpha='0.6' " + attributes + "/>");
        m_proto.loadXML(xml.get());
        m_proto.setAutoDestroy(true);
        // The layout makes the prototype visible; hidden, it leaves the playing to its clones.
        m_proto.hide();
    }
    cWatchedClone* play(bool& deleted)
    {
        cWatchedClone* clone = new cWatchedClone(m_proto, deleted);
        clone->setStarted(true);
        clone->show();
        return clone;
    }

    cUiFrames m_ui;
    cSpriteAnimEffect m_proto{nullptr};
};

TEST_F(SpriteAnimEffect, FadesInHoldsFadesOutAndDiscardsItself)
{
    loadProto("ShowTime='0.5' Time='0.25' HideTime='0.25'");
    bool deleted = false;
    cWatchedClone* clone = play(deleted);
    EXPECT_EQ(clone->getAlpha(), 0) << "a fade-in starts from nothing";
    // ShowTime is 0.5 s, so two frames reach 0.5 and four reach 1, past the layout's alpha of 0.6.
    // Two frames of holding follow, then two of fading out.
    m_ui.frames(2, 0.125f);
    EXPECT_FLOAT_EQ(clone->getAlpha(), 0.5f);
    m_ui.frames(2, 0.125f);
    EXPECT_FLOAT_EQ(clone->getAlpha(), 1);
    m_ui.frames(2, 0.125f);
    EXPECT_FLOAT_EQ(clone->getAlpha(), 1);
    m_ui.frame(0.125f);
    EXPECT_FLOAT_EQ(clone->getAlpha(), 0.5f);
    m_ui.frame(0.125f);
    // The alpha has run out in this eighth frame, but the clone is deleted in the next.
    EXPECT_FALSE(deleted);
    m_ui.frame(0.125f);
    EXPECT_TRUE(deleted);
}

TEST_F(SpriteAnimEffect, WithoutTimesItGoesOnItsFirstStartedFrameAndWaitsUntilStarted)
{
    loadProto("");
    bool deleted = false;
    // Built without play(), which would start it at once.
    cWatchedClone* clone = new cWatchedClone(m_proto, deleted);
    clone->show();
    m_ui.frames(3, 0.125f);
    EXPECT_FALSE(deleted) << "not started";
    EXPECT_FLOAT_EQ(clone->getAlpha(), 0.6f) << "no fade-in: the layout's alpha";
    clone->setStarted(true);
    m_ui.frame(0.125f);
    EXPECT_TRUE(deleted);
}

TEST_F(SpriteAnimEffect, EveryCloneGetsThePrototypesFullTimesAndWithoutAutoDestroyRests)
{
    loadProto("Time='0.25' HideTime='0.5'");
    bool firstDeleted = false, secondDeleted = false;
    play(firstDeleted);
    m_ui.frames(8, 0.125f);
    ASSERT_TRUE(firstDeleted);
    cWatchedClone* second = play(secondDeleted);
    // Of these 0.5 s the first 0.25 are held and the rest is half of HideTime. The fade-out runs
    // down from 1, not from the layout's 0.6.
    m_ui.frames(4, 0.125f);
    EXPECT_FLOAT_EQ(second->getAlpha(), 0.5f) << "the second clone holds and fades like the first";
    second->setAutoDestroy(false);
    m_ui.frames(8, 0.125f);
    EXPECT_FALSE(secondDeleted);
    EXPECT_TRUE(second->isStarted());
    EXPECT_FLOAT_EQ(second->getAlpha(), 0);
    // Without auto-destroy the faded clone stays, so the test deletes it.
    delete second;
}
}
