// The profile's own sound volumes, in percent.
#include "core/cProfile.h"
#include "sound/iSoundManager.h"
#include "sound/soundVolume.h"

namespace ruk
{
namespace
{
const String MUSIC_VOLUME = "MusicVolume";
const String SOUND_VOLUME = "SoundVolume";
}

void cProfile::applySoundSettings()
{
    iSoundManager* sound = iSoundManager::getSingletonPtr();
    if (!sound)
        return;
    const struct
    {
        const String& name;
        Float current;
        void (iSoundManager::*set)(Float);
    } volumes[] = {{MUSIC_VOLUME, sound->getMusicVolume(), &iSoundManager::setMusicVolume},
                   {SOUND_VOLUME, sound->getSoundVolume(), &iSoundManager::setSoundVolume}};
    for (const auto& volume : volumes)
    {
        // A volume refused when the file was read is no longer held: the current one stays.
        if (!hasUInt(volume.name))
            setUInt(volume.name, volumeToPercent(volume.current));
        else
            (sound->*volume.set)(Float(getUInt(volume.name)) / 100);
    }
}

void cProfile::storeSoundSettings()
{
    iSoundManager* sound = iSoundManager::getSingletonPtr();
    if (!sound)
        return;
    setBool("SaveSettings", true);
    // Rounded, not truncated: 0.29 is stored back as 29, not 28.
    setUInt(MUSIC_VOLUME, volumeToPercent(sound->getMusicVolume()));
    setUInt(SOUND_VOLUME, volumeToPercent(sound->getSoundVolume()));
}

cProfile::tRanges cProfile::soundRanges()
{
    const String& type = getTypeName<UInt>();
    return {{type, MUSIC_VOLUME, false, 0, 100}, {type, SOUND_VOLUME, false, 0, 100}};
}
}
