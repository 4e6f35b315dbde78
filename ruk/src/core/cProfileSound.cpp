// The profile's own sound volumes, in percent.
#include "core/cProfile.h"
#include "sound/iSoundManager.h"
#include <cmath>

namespace ruk
{
void cProfile::applySoundSettings()
{
    iSoundManager* sound = iSoundManager::getSingletonPtr();
    if (!sound)
        return;
    sound->setMusicVolume(Float(getUInt("MusicVolume")) / 100);
    sound->setSoundVolume(Float(getUInt("SoundVolume")) / 100);
}

void cProfile::storeSoundSettings()
{
    iSoundManager* sound = iSoundManager::getSingletonPtr();
    if (!sound)
        return;
    setBool("SaveSettings", true);
    // Rounded, not truncated: 0.53 is stored back as 53, not 52.
    setUInt("MusicVolume", UInt(std::lround(sound->getMusicVolume() * 100)));
    setUInt("SoundVolume", UInt(std::lround(sound->getSoundVolume() * 100)));
}
}
