// The profile's own sound volumes, in percent.
#include "core/cProfile.h"
#include "core/log.h"
#include "sound/iSoundManager.h"
#include "sound/soundVolume.h"
#include "utils/toString.h"

namespace ruk
{
void cProfile::applySoundSettings()
{
    iSoundManager* sound = iSoundManager::getSingletonPtr();
    if (!sound)
        return;
    const struct
    {
        const char* name;
        Float current;
        void (iSoundManager::*set)(Float);
    } volumes[] = {{"MusicVolume", sound->getMusicVolume(), &iSoundManager::setMusicVolume},
                   {"SoundVolume", sound->getSoundVolume(), &iSoundManager::setSoundVolume}};
    for (const auto& volume : volumes)
    {
        const UInt percent = getUInt(volume.name);
        if (percent <= 100)
        {
            (sound->*volume.set)(Float(percent) / 100);
            continue;
        }
        // Like a settings value out of range: named once, and the current volume kept.
        const UInt kept = volumeToPercent(volume.current);
        logWarning("the profile '" + m_name.asUTF8() + "' has the " + volume.name + " " + toString(percent) +
                   ", which can't be used; it is set to " + toString(kept));
        setUInt(volume.name, kept);
    }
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
