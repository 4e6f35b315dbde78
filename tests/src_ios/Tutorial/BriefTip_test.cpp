/*
 * Checks the tutorial's tip view: where its arrow rests and bobs, which parts each type of tip
 * shows, how it returns after being hidden, and when it plays its sounds. showAt does the common
 * work of writing a single tip, making a manager for it and showing it. The fade-in then needs
 * frames: it is still running after one and over after three. The sound tests add a table and a
 * recorder of played files, and count plays from the last clearing.
 */
#include "Config/cGameSounds.h"
#include "support/cPlayedSounds.h"
#include "tutorialFixture.h"
#include "ui/views/widgets/cMultilineText.h"
#include "ui/views/core/cPicture.h"
#include "ui/views/widgets/cTextAnimButton.h"
#include <algorithm>
#include <cmath>

using namespace ruk;

namespace
{
class BriefTip : public cTutorialFixture
{
protected:
    // Fetched from the manager at each use, because showAt calls makeManager and a reference kept
    // across that call could be left dangling.
    cBriefTip& tip() { return *manager().getBriefTip(); }
    cPicture& arrow() { return *tip().m_arrow; }
    // Shows tip 0 with the direction, pointing at the target unless told otherwise.
    void showAt(const std::string& dir, Int type = TIP_TYPE_POINTER, const std::string& text = "Look",
                bool pointed = true)
    {
        // An empty text leaves out the Text element altogether, which is how the tests ask for a
        // bare arrow.
        writeTips({"<Tip Level='-1' Dir='" + dir + "'>" + (text.empty() ? "" : "<Text>" + text + "</Text>") +
                   "</Tip>"});
        makeManager();
        m_target.reset(new cPicture(nullptr));
        m_target->setPosition(Vector2(300, 200));
        // A failed assertion here leaves only this helper; the calling test still runs on.
        ASSERT_TRUE(show(0, type, false, pointed ? m_target.get() : nullptr));
    }
    std::unique_ptr<cPicture> m_target;
};

TEST_F(BriefTip, TheArrowBobsAlongItsDirectionTowardsTheTarget)
{
    // The rest position is the target less 20 for half the arrow and 1 for the amplitude: 300 - 21
    // = 279 along x, 200 - 21 = 179 along y. Without a direction the arrow sits on the target and
    // does not move.
    struct sCase
    {
        const char* dir;
        Float rest_x, rest_y, angle;
        bool bobs;
    };
    // Arrow 40 wide, ArrowAmp 1: at rest half the arrow and the amplitude before the target.
    const sCase cases[] = {{"1 0", 279, 200, 0, true},
                           {"0 1", 300, 179, -Ogre::Math::HALF_PI, true},
                           {"0 0", 300, 200, 0, false}};
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.dir);
        showAt(c.dir);
        EXPECT_FLOAT_EQ(arrow().getPosition().x, c.rest_x);
        EXPECT_FLOAT_EQ(arrow().getPosition().y, c.rest_y);
        EXPECT_NEAR(arrow().getAngle(), c.angle, 1e-5f);
        EXPECT_FALSE(arrow().isVisible()) << "the arrow waits for the fade-in";
        frames(3);
        EXPECT_TRUE(arrow().isVisible());
        // Start values beyond any position on the screen, so the first frame replaces both.
        Float lowest = 1e9f, highest = -1e9f;
        for (int frame = 0; frame < 40; ++frame)
        {
            frames(1, 0.1f);
            const Vector2& pos = arrow().getPosition();
            // The bobbing passes through fractions, but the arrow must be placed on whole units in
            // every frame.
            EXPECT_EQ(pos.x, std::trunc(pos.x));
            EXPECT_EQ(pos.y, std::trunc(pos.y));
            const Float along = c.bobs ? (c.angle == 0 ? pos.x : pos.y) : pos.x;
            lowest = std::min(lowest, along);
            highest = std::max(highest, along);
        }
        const Float target = c.angle == 0 ? 300 : 200;
        if (c.bobs)
        {
            // An amplitude of 1 around a rest 21 before the target keeps the arrow between 22 and
            // 20 before it, so it never comes closer than half its width.
            EXPECT_GE(lowest, target - 22);
            EXPECT_LE(highest, target - 20);
            EXPECT_LT(lowest, highest);
        }
        else
            EXPECT_EQ(lowest, highest);
        manager().cancelActiveTip();
    }
}

TEST_F(BriefTip, TheOkButtonShowsForTipsThatWaitForIt)
{
    // An empty text: the bare arrow, with OK only where the tip waits for it.
    showAt("1 0", TIP_TYPE_POINTER, "");
    EXPECT_FALSE(tip().m_image->isVisible());
    EXPECT_FALSE(tip().m_text->isVisible());
    EXPECT_FALSE(tip().m_ok_btn->isVisible());
    // Both types wait for OK, so the button must show even where the empty text hides the panel.
    for (Int type : {TIP_TYPE_OK, TIP_TYPE_PAUSING})
    {
        showAt("1 0", type, "");
        EXPECT_FALSE(tip().m_image->isVisible()) << type;
        EXPECT_TRUE(tip().m_ok_btn->isVisible()) << type;
    }
    showAt("1 0", TIP_TYPE_POINTER, "Build here");
    EXPECT_TRUE(tip().m_image->isVisible());
    EXPECT_TRUE(tip().m_text->isVisible());
    EXPECT_FALSE(tip().m_ok_btn->isVisible());
    EXPECT_FALSE(tip().m_image_checkbox->isVisible());
}

TEST_F(BriefTip, AHiddenTipComesBackWhereItsFadeStood)
{
    showAt("1 0");
    frames(1);
    manager().showActiveTip(false);
    EXPECT_FALSE(tip().isVisible());
    // Hiding does not end the tip: it is still the current one and is merely not shown, which lets
    // showActiveTip bring it back.
    EXPECT_TRUE(manager().currentTipId() == 0 && !manager().isTipShown());
    manager().showActiveTip(true);
    EXPECT_TRUE(manager().isTipShown());
    frames(3);
    EXPECT_TRUE(tip().isFullyShown());
    EXPECT_TRUE(arrow().isVisible());
}

// The tip view with a sound table of its own: "brief_page" and "tutor_arrow".
class BriefTipSounds : public BriefTip
{
protected:
    BriefTipSounds()
    {
        // Written before the sound table is made, which reads its entries from this file.
        write("GameSounds.xml", "<GameSounds><Sounds><S id='brief_page' path='page.ogg'/>"
                                "<S id='tutor_arrow' path='arrow.ogg'/></Sounds></GameSounds>");
        m_sounds.reset(new cGameSounds());
    }
    // The game is let go here, while the sound table and the recorder are still alive; members are
    // destroyed only after this body.
    ~BriefTipSounds() override { m_game.reset(); }
    long played(const String& file) const
    {
        return std::count(m_played.played.begin(), m_played.played.end(), file);
    }

    cPlayedSounds m_played;
    // Declared after the recorder and so destroyed before it.
    std::unique_ptr<cGameSounds> m_sounds;
};

TEST_F(BriefTipSounds, ThePageSoundsOnlyOutsideALevelOrWhileTheLevelRuns)
{
    const struct
    {
        const char* when;
        bool level;
        Int state;
        // The expected plays of the page sound. The state is not used in the case without a level.
        long pages;
    } cases[] = {{"no level", false, 0, 1},
                 {"a level on its way in", true, LEVEL_BRIEFING_STOPPED, 0},
                 {"a level waiting for the first command", true, LEVEL_READY, 0},
                 {"a running level", true, LEVEL_RUNNING, 1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.when);
        if (c.level)
            makeLevel(2).m_level_state = c.state;
        // A fresh sound table: no silence left from the case before.
        m_sounds.reset();
        // The old table is deleted in a step of its own, since reset with a new object would build
        // the second table while the first still exists.
        m_sounds.reset(new cGameSounds());
        m_played.played.clear();
        showAt("1 0");
        // No frame has run yet, so the page sound belongs to the showing itself and not to the
        // fade-in.
        EXPECT_EQ(played("page.ogg"), c.pages);
        manager().cancelActiveTip();
    }
}

TEST_F(BriefTipSounds, TheArrowSoundsOnceWhenTheFadeInEndsWithOrWithoutAnArrow)
{
    for (bool pointed : {true, false})
    {
        SCOPED_TRACE(pointed ? "an arrow" : "no arrow");
        m_played.played.clear();
        showAt("1 0", TIP_TYPE_POINTER, "Look", pointed);
        frames(1);
        EXPECT_EQ(played("arrow.ogg"), 0) << "the fade-in runs";
        frames(2);
        EXPECT_TRUE(tip().isFullyShown());
        EXPECT_EQ(played("arrow.ogg"), 1);
        EXPECT_EQ(arrow().isVisible(), pointed);
        frames(4);
        // Four more frames with the tip fully shown must not play the sound again.
        EXPECT_EQ(played("arrow.ogg"), 1);
        manager().cancelActiveTip();
    }
}
}
