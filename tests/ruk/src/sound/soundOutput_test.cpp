/*
 * Plays short scenes through the sound manager and measures how loud the samples are that the wave
 * driver wrote. Each case runs its own play function on a started manager, lets the output run for
 * 400 ms and then releases its sounds and stops the manager. The samples are read after that, and
 * their RMS must lie above one bound for an audible case or below another for a silent one.
 */
#include "sound/cSound.h"
#include "sound/cSoundManager.h"
#include "support/cSoundFixture.h"
#include "support/cWaveOutput.h"
#include <chrono>
#include <functional>
#include <thread>

using namespace ruk;

namespace
{
struct sOutputCase
{
    const char* name;
    // Sounds put into the vector live until the wait is over; a SoundPtr kept in the lambda alone
    // would be gone when play returns.
    std::function<void(cSoundManager&, std::vector<SoundPtr>&)> play;
    bool audible;
};

class SoundOutput : public cSoundFixture, public ::testing::WithParamInterface<sOutputCase>
{
};

// What the device put out while the case played, written by openal-soft's wave driver.
TEST_P(SoundOutput, IsHeardUnlessMuted)
{
    // Both volumes are in the settings before the manager starts, so a silent result comes from
    // the case and not from a low stored volume.
    m_settings->table.put("sound", "music_volume", "100");
    m_settings->table.put("sound", "sound_volume", "100");
    startSoundManager();
    std::vector<SoundPtr> sounds;
    GetParam().play(*m_manager, sounds);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    // The sounds are released while the manager still runs, before it is stopped.
    sounds.clear();
    stopSoundManager();
    const double rms = cWaveOutput::rms(cWaveOutput::readSamples());
    // The bounds lie far apart: an RMS of 0.001 fails both kinds of case, so faint output passes
    // neither as heard nor as muted.
    if (GetParam().audible)
        EXPECT_GT(rms, 0.01) << "the output is silent";
    else
        EXPECT_LT(rms, 1e-6) << "the output is not silent";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SoundOutput,
    ::testing::Values(
        sOutputCase{"Effect", [](cSoundManager& manager, std::vector<SoundPtr>&) { manager.playSound("build.wav"); },
                    true},
        sOutputCase{"StreamedMusic",
                    [](cSoundManager& manager, std::vector<SoundPtr>& sounds) {
                        sounds.push_back(manager.createMusic("menu_theme.ogg", true, true, true));
                    },
                    true},
        sOutputCase{"MutedMusic",
                    [](cSoundManager& manager, std::vector<SoundPtr>& sounds) {
                        // The volume is zero before the music is made, so this covers music that
                        // starts muted, not music muted while it plays.
                        manager.setMusicVolume(0);
                        sounds.push_back(manager.createMusic("menu_theme.ogg", true, true, true));
                    },
                    false},
        sOutputCase{"MutedEffects",
                    [](cSoundManager& manager, std::vector<SoundPtr>& sounds) {
                        manager.setSoundVolume(0);
                        // Both ways of starting an effect are tried, and either one being heard
                        // fails the case.
                        manager.playSound("build.wav");
                        sounds.push_back(manager.createSound("coin.ogg", true, true));
                    },
                    false},
        sOutputCase{"EffectsSwitchedOff",
                    [](cSoundManager& manager, std::vector<SoundPtr>&) {
                        manager.setSoundEnabled(false);
                        manager.playSound("build.wav");
                    },
                    false},
        sOutputCase{"MusicPausedAtOnce",
                    [](cSoundManager& manager, std::vector<SoundPtr>& sounds) {
                        sounds.push_back(manager.createMusic("menu_theme.ogg", true, true, true));
                        // The pause follows with no wait in between.
                        manager.pauseMusic();
                    },
                    false}),
    [](const ::testing::TestParamInfo<sOutputCase>& info) { return std::string(info.param.name); });
}
