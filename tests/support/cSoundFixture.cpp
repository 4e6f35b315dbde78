/*
 * Brings up OGRE's root, the game-data group and the fake settings for each test, but leaves
 * starting the sound manager to the test, which can change the settings first. TearDown stops the
 * manager if it still runs, then deletes what it was started with. The helpers write test files,
 * build a tone in memory and wait for work done on another thread.
 */
#include "support/cSoundFixture.h"
#include "sound/cSound.h"
#include "sound/cSoundManager.h"
#include "sound/kit/cKitManager.h"
#include "support/cWaveOutput.h"
#include <OgreResourceGroupManager.h>
#include <OgreRoot.h>
#include <chrono>
#include <cmath>
#include <fstream>
#include <thread>

void cSoundFixture::SetUp()
{
    // Installed before a test can start the sound manager, so that its output goes to the file.
    cWaveOutput::install();
    m_root = new Ogre::Root("", "", "");
    Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
    groups.addResourceLocation(RUK_TEST_BUILD_DIR "/Data/sounds.pack", "Zip", ruk::RESOURCE_GROUP_GAME_DATA, true, true);
    groups.addResourceLocation(m_folder.path(), "FileSystem", ruk::RESOURCE_GROUP_GAME_DATA, true, true);
    m_settings = new cFakeSettings();
    m_constants = new cFakeConstants();
    // The generator is static and outlives a test; the reset keeps generated names independent of
    // the tests run before.
    ruk::cSound::s_nameGenerator.reset();
}

void cSoundFixture::TearDown()
{
    // Comes first, while the settings, constants and root still exist.
    stopSoundManager();
    delete m_settings;
    delete m_constants;
    delete m_root;
}

void cSoundFixture::startSoundManager()
{
    m_manager = new ruk::cSoundManager();
    m_manager->initialize();
}

void cSoundFixture::stopSoundManager()
{
    // A test may stop the manager itself to finish the WAV file; the call from TearDown then does
    // nothing.
    if (!m_manager)
        return;
    m_manager->shutdown();
    delete m_manager;
    m_manager = nullptr;
}

void cSoundFixture::writeFile(const std::string& name, const std::string& content)
{
    std::ofstream(m_folder.file(name), std::ios::binary) << content;
    // The location is indexed when it is added: add it again to find the new file.
    Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
    groups.removeResourceLocation(m_folder.path(), ruk::RESOURCE_GROUP_GAME_DATA);
    groups.addResourceLocation(m_folder.path(), "FileSystem", ruk::RESOURCE_GROUP_GAME_DATA, true, true);
}

std::string cSoundFixture::toneWav(double seconds, int rate)
{
    const uint32_t frames = uint32_t(seconds * rate);
    std::string wav;
    // Copies the value in the machine's byte order, which matches WAV's only on a little-endian
    // machine.
    auto put32 = [&](uint32_t value) { wav.append(reinterpret_cast<const char*>(&value), 4); };
    auto put16 = [&](uint16_t value) { wav.append(reinterpret_cast<const char*>(&value), 2); };
    wav += "RIFF";
    // The size of all that follows this field: 4 bytes of "WAVE", 24 of the format chunk, 8 of the
    // data header, then the samples. Half a second at 8000 Hz gives 4000 frames, so 8000 data
    // bytes and 8036 here.
    put32(36 + frames * 2);
    wav += "WAVEfmt ";
    put32(16);
    put16(1);
    put16(1);
    put32(uint32_t(rate));
    put32(uint32_t(rate) * 2);
    put16(2);
    put16(16);
    wav += "data";
    put32(frames * 2);
    // The peak of 12000 stays well within the 16-bit range of 32767.
    for (uint32_t i = 0; i < frames; ++i)
        put16(uint16_t(int16_t(12000 * std::sin(2 * M_PI * 440 * i / rate))));
    return wav;
}

bool cSoundFixture::waitFor(const std::function<bool()>& condition)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (!condition())
    {
        // The time is checked only after the condition failed, so a condition that already holds
        // succeeds without waiting.
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

void cSoundFixture::letWorkerRun() { std::this_thread::sleep_for(std::chrono::milliseconds(60)); }

ruk::kit::cKitSound* cSoundFixture::kitSound(const std::string& name)
{
    // No kit manager exists before the sound system is up; that gives null just like an unknown
    // name.
    ruk::kit::cKitManager* kit = ruk::kit::cKitManager::getSingletonPtr();
    return kit ? kit->getSound(name) : nullptr;
}
