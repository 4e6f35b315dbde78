// The profile's own sound volumes, in percent.
#include "core/cProfile.h"
#include "sound/iSoundManager.h"
#include "sound/soundVolume.h"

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
    // Rounded, not truncated: 0.29 is stored back as 29, not 28.
    setUInt("MusicVolume", volumeToPercent(sound->getMusicVolume()));
    setUInt("SoundVolume", volumeToPercent(sound->getSoundVolume()));
}
}
