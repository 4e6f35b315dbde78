#pragma once
#include "support/cFakeProperties.h"
#include "support/cLogCapture.h"
#include "support/cTempDir.h"
#include <gtest/gtest.h>
#include <functional>

namespace Ogre
{
class Root;
}
namespace ruk
{
class cSoundManager;
namespace kit
{
class cKitSound;
}
}

// The sound manager over a real kit whose output goes to a WAV file (cWaveOutput), with
// fake settings and constants, OGRE's root and the group "GameData" holding sounds.pack
// and a temporary folder for a test's own files.
class cSoundFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the sound manager with the settings and constants as the test left them.
    void startSoundManager();
    // Shuts it down (closing the device and so finishing the WAV file) and deletes it.
    void stopSoundManager();
    // A file in the temporary folder of "GameData".
    void writeFile(const std::string& name, const std::string& content);

    // A 16-bit mono WAV file of a 440 Hz tone.
    static std::string toneWav(double seconds, int rate = 8000);

    // Polls until the condition holds; false after three seconds.
    static bool waitFor(const std::function<bool()>& condition);
    // Gives the kit's worker time for several passes.
    static void letWorkerRun();
    // The kit's sound of that name, or null.
    static ruk::kit::cKitSound* kitSound(const std::string& name);

    cLogCapture m_log;
    cTempDir m_folder;
    Ogre::Root* m_root = nullptr;
    cFakeSettings* m_settings = nullptr;
    cFakeConstants* m_constants = nullptr;
    ruk::cSoundManager* m_manager = nullptr;
};
