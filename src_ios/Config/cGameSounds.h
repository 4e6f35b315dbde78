#pragma once
#include "sound/iSoundManager.h"
#include "ui/views/core/cView.h"
#include "utils/cSingleton.h"
#include <map>
#include <set>
#include <vector>

// One entry of the sound table.
struct sSoundInfo
{
    ruk::String path;
    // Time left of the id's silence window; 0 when none runs.
    ruk::Float silence_time = 0;
};

// The game's sound table ("GameSounds.xml") and its music player. Effects play by id, at
// once or under a per-id silence window that turns a burst of equal events into one
// sound; three music families (main menu, district map, level) each keep one track.
// A view only for its per-frame step: hidden, disabled and absolutely enabled.
class cGameSounds : public ruk::cView, public ruk::cSingleton<cGameSounds>
{
public:
    enum eMusic
    {
        MUSIC_NONE = 0,
        MUSIC_MENU = 1,
        MUSIC_MAP = 2,
        MUSIC_LEVEL = 3
    };

    cGameSounds();
    ~cGameSounds() override;

    void absoluteProcess() override;
    void loadXML(ruk::iXml* xml_doc) override;

    // The file of the id; an unknown id is logged once and gives an empty name.
    const ruk::String& getSound(const ruk::String& id);
    // Plays unless the id's silence window runs, then opens a window of the mandatory
    // time plus a random part up to random_silence_time.
    void playSingle(const ruk::String& id, ruk::Float mandatory_silence_time, ruk::Float random_silence_time);
    void playImmediately(const ruk::String& id);
    // A looped, streamed track at the music volume; null when music is off or the id unknown.
    ruk::SoundPtr playMusic(const ruk::String& id);
    void playMenuMusic(ruk::Bool start);
    void playMapMusic(ruk::Bool start);
    void playLevelMusic(ruk::Bool start);
    // The level track that plays from the next start on: the district's own theme when the
    // table has one, the plain level theme otherwise.
    void setLevelDistrict(ruk::Int district);
    // Stops every other family and starts the family's own track from the beginning.
    void playOnly(eMusic family);
    // Starts the family touched last from the beginning.
    void restartMusic();
    // Lowers the level track linearly to 0 over the time, then stops it.
    void fadeLevelMusic(ruk::Float time);

    ruk::iSoundManager* m_sound_manager;
    ruk::Int getMusic() const { return m_music; }
    ruk::SoundPtr getMenuMusic() const { return m_menu_music; }
    ruk::SoundPtr getMapMusic() const { return m_map_music; }
    ruk::SoundPtr getLevelMusic() const { return m_level_music; }
    ruk::Bool isSilent(const ruk::String& id) const;

private:
    void playFamily(ruk::SoundPtr& track, const ruk::String& id, eMusic family, ruk::Bool start);
    // Starts or stops the family's track; nothing for no family.
    void switchFamily(ruk::Int family, ruk::Bool start);
    // The entry of the id, or null after logging an unknown id (once per id).
    sSoundInfo* find(const ruk::String& id);

    std::map<ruk::String, sSoundInfo> m_sounds;
    // Entries whose silence window runs, in the order they were played.
    std::vector<sSoundInfo*> m_silent;
    ruk::SoundPtr m_menu_music;
    ruk::SoundPtr m_map_music;
    ruk::SoundPtr m_level_music;
    ruk::String m_level_music_id;
    ruk::Float m_fade_time;
    ruk::Float m_fade_left;
    ruk::Float m_fade_volume;
    ruk::Int m_music;
    std::set<ruk::String> m_reported;
};
