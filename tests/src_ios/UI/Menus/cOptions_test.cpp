/*
 * Checks that the options dialog shows the current volumes, applies a dragged slider at once, and
 * stores the volumes only on OK. Volumes live in two places: the sound manager holds what is
 * heard, as a fraction, and the profile what is stored, in percent. The tests call the sliders'
 * and the OK button's handlers directly, send Escape through the input manager, and count calls of
 * the close function. A closed dialog still exists until its fade-out ends, so frames have to run
 * before a test can expect it deleted, and an opening before that gets the same dialog back.
 */
#include "UI/Menus/cOptions.h"
#include "Config/GameStatics.h"
#include "UI/Menus/cSystemMessage.h"
#include "cAppDelegate.h"
#include "core/cProfile.h"
#include "support/cHeadlessUi.h"
#include "support/cLogCapture.h"
#include "support/cQuietSoundManager.h"
#include "support/cResourceTestRoot.h"
#include "ui/cLogicUI.h"
#include "ui/input/uiInputManager.h"
#include "ui/utils/uiScavenger.h"
#include "ui/views/widgets/cScrollBox.h"
#include "ui/views/widgets/cTextAnimButton.h"
#include "utils/cTime.h"
#include "support/cUiFrames.h"
#include <gtest/gtest.h>

namespace
{
using namespace ruk;

// A global, because the close function is a plain function that cannot reach the fixture.
int g_closes = 0;
void onClose(cOptions*) { ++g_closes; }

// The options from a layout without pictures (fades of a quarter second), over a quiet
// sound manager and a profile without a file, run frame by frame through the UI logic.
class Options : public ::testing::Test, protected cHeadlessUi
{
protected:
    Options()
    {
        g_closes = 0;
        // The sliders' 0.3 differs on purpose from the volumes of 0.8 set below, so a slider left
        // at its layout value is noticed.
        m_data.write(cOptions::LAYOUT, "<Options Enable='true' ShowTime='0.25' HideTime='0.25'>"
                                       "<OkButton Size='96 40'/>"
                                       "<SoundVolume Size='200 20' Value='0.3'><Slider Size='10 10'/></SoundVolume>"
                                       "<MusicVolume Size='200 20' Value='0.3'><Slider Size='10 10'/></MusicVolume>"
                                       "</Options>");
        m_data.write(cSystemMessage::LAYOUT, "<SystemMessage/>");
        m_data.index();
        m_profile = new cProfile(UTFString());
        // 80 percent matches the sound manager's 0.8, so any later difference comes from the
        // test's own steps.
        cProfile::setUInt(PROFILE_MUSIC_VOLUME, 80);
        cProfile::setUInt(PROFILE_SOUND_VOLUME, 80);
        m_sound.music = 0.8f;
        m_sound.sound = 0.8f;
    }
    ~Options() override
    {
        if (cOptions* options = cOptions::getSingletonPtr())
            cScavenger::discard(options);
        cScavenger::freeAll();
        // One test deletes the profile itself. The instance is then null, where m_profile would
        // still point at the deleted object.
        delete cProfile::getSingletonPtr();
    }

    void frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            m_time.update(FRAME);
            m_logic.process(FRAME);
        }
    }
    cOptions* open()
    {
        cOptions* options = cOptions::open(onClose);
        // The fade-in of a quarter second takes two frames, and the third leaves the dialog
        // settled.
        frames(3);
        return options;
    }
    // Returns whether a handler took the key, which is how the tests see that Escape is no longer
    // bound.
    bool escape() { return m_input.keyPressed(OIS::KeyEvent(nullptr, OIS::KC_ESCAPE, 0)); }
    // Calls the handler even when the button is disabled, so a test can press OK on a dialog that
    // is already closing.
    static void ok(cOptions* options) { options->m_ok_btn->getOnUnclick()(options->m_ok_btn); }
    static void drag(cScrollBox* slider, Float value) { slider->getOnValueChange()(slider, value); }
    static UInt stored(const String& name) { return cProfile::getUInt(name); }

    cAppDelegate m_delegate;
    cProfile* m_profile;
};

TEST_F(Options, SlidersShowTheVolumesAndActAtOnce)
{
    cOptions* options = open();
    EXPECT_TRUE(options->isEnabled()) << "the layout enables the dialog";
    EXPECT_FLOAT_EQ(0.8f, options->m_music_slider->m_value);
    EXPECT_FLOAT_EQ(0.8f, options->m_sound_slider->m_value);
    drag(options->m_music_slider, 0);
    EXPECT_FLOAT_EQ(0, m_sound.music);
    drag(options->m_sound_slider, 0.25f);
    EXPECT_FLOAT_EQ(0.25f, m_sound.sound);
}

TEST_F(Options, OkStoresTheVolumesRoundedAndClosesOnce)
{
    struct
    {
        Float music, sound;
        // Stored as the nearest whole percent: 0.57f lies a hair under 0.57 but must give 57, and
        // 0.004 is 0.4 percent and gives 0.
        UInt musicPercent, soundPercent;
    } cases[] = {{0.5f, 1, 50, 100}, {0.57f, 0.29f, 57, 29}, {0, 0.004f, 0, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.music));
        g_closes = 0;
        cOptions* options = open();
        drag(options->m_music_slider, c.music);
        drag(options->m_sound_slider, c.sound);
        ok(options);
        // The close function runs within the press itself, before any frame of the fade-out.
        EXPECT_EQ(1, g_closes);
        EXPECT_EQ(c.musicPercent, stored(PROFILE_MUSIC_VOLUME));
        EXPECT_EQ(c.soundPercent, stored(PROFILE_SOUND_VOLUME));
        EXPECT_FALSE(options->m_ok_btn->isEnabled());
        EXPECT_FALSE(escape()) << "Escape is unbound while the dialog fades out";
        EXPECT_EQ(1, g_closes);
        frames(4);
        EXPECT_EQ(nullptr, cOptions::getSingletonPtr()) << "deleted after its fade-out";
    }
}

TEST_F(Options, EscapeClosesWithoutStoringAndKeepsTheMusicSilent)
{
    cOptions* options = open();
    drag(options->m_music_slider, 0);
    EXPECT_TRUE(escape());
    EXPECT_EQ(1, g_closes);
    EXPECT_EQ(80u, stored(PROFILE_MUSIC_VOLUME));
    // Escape leaves the profile at 80 but does not take back what the slider already did to the
    // sound.
    EXPECT_FLOAT_EQ(0, m_sound.music);
    EXPECT_FALSE(m_input.keyPressed(OIS::KeyEvent(nullptr, OIS::KC_RETURN, 0)));
}

TEST_F(Options, WithoutACloseFunctionOkAndEscapeDoNothing)
{
    cOptions* options = open();
    // Without a close function neither way out works: OK stores nothing, Escape is not taken, and
    // the dialog stays open and enabled.
    options->setOnClose(nullptr);
    drag(options->m_music_slider, 0.5f);
    ok(options);
    EXPECT_FALSE(escape());
    frames(4);
    EXPECT_EQ(options, cOptions::getSingletonPtr());
    EXPECT_TRUE(options->isEnabled());
    EXPECT_EQ(80u, stored(PROFILE_MUSIC_VOLUME));
}

TEST_F(Options, WithoutAProfileOkClosesAndStoresNothing)
{
    delete m_profile;
    cOptions* options = open();
    drag(options->m_music_slider, 0.5f);
    ok(options);
    EXPECT_EQ(1, g_closes);
    // OK must still close with no profile to write to, and must not make one.
    EXPECT_FALSE(cProfile::hasUInt(PROFILE_MUSIC_VOLUME));
}

TEST_F(Options, AnOpeningAfterTheFadeBuildsANewDialogWithTheCurrentVolumes)
{
    cOptions* options = open();
    drag(options->m_music_slider, 0.4f);
    EXPECT_TRUE(escape());
    frames(4);
    ASSERT_EQ(nullptr, cOptions::getSingletonPtr());
    m_sound.sound = 0.6f;
    options = open();
    // 0.4 comes from the drag, which Escape did not undo, and 0.6 was set behind the dialog's
    // back. Both show that a new dialog reads the sound manager.
    EXPECT_FLOAT_EQ(0.4f, options->m_music_slider->m_value);
    EXPECT_FLOAT_EQ(0.6f, options->m_sound_slider->m_value);
}

TEST_F(Options, AnOpeningDuringTheFadeGivesAWorkingDialog)
{
    cOptions* options = open();
    EXPECT_TRUE(escape());
    // One of the fade-out's two frames, so the dialog is closing but not yet deleted.
    frames(1);
    m_sound.music = 0.3f;
    EXPECT_EQ(options, open()) << "the closing dialog is taken back";
    // Long enough for the interrupted fade-out to have ended in a deletion, had it not been called
    // off.
    frames(4);
    ASSERT_EQ(options, cOptions::getSingletonPtr()) << "and not deleted";
    EXPECT_TRUE(options->isEnabled());
    EXPECT_TRUE(options->m_ok_btn->isEnabled());
    EXPECT_FLOAT_EQ(0.3f, options->m_music_slider->m_value);
    EXPECT_TRUE(escape());
    EXPECT_EQ(2, g_closes);
    // The second Escape has closed the dialog already, so this OK must not be counted as a third
    // close.
    ok(options);
    EXPECT_EQ(2, g_closes);
}
}
