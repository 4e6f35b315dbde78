/*
 * Maps sound ids to files and plays effects and music through the sound manager. playSingle puts
 * the entry it played into m_silent, and absoluteProcess counts that entry's silence window down
 * frame by frame. Starts and stops of music all pass through playFamily, which fills or drops the
 * family's track and records the family for restartMusic. A fade is only set up by fadeLevelMusic;
 * absoluteProcess lowers the volume and finally stops the track. m_silent points into m_sounds, so
 * the two have to be emptied together.
 */
#include "Config/cGameSounds.h"
#include "Config/GameStatics.h"
#include "core/callStack.h"
#include "core/cXmlManager.h"
#include "core/log.h"
#include "sound/cSound.h"
#include "utils/iTime.h"
#include <OgreMath.h>
#include <algorithm>
#include <string>

using namespace ruk;

namespace
{
const char* const SOUNDS_FILE = "GameSounds.xml";
}

cGameSounds::cGameSounds()
    : cView(nullptr), m_sound_manager(nullptr), m_level_music_id(SND_GAME_MUSIC), m_fade_time(0), m_fade_left(0),
      m_fade_volume(0), m_music(MUSIC_NONE)
{
    RUK_TRY
    cXmlResourcePtr document = cXmlManager::getSingletonPtr()->getXml(SOUNDS_FILE);
    loadXML(document->getXml());
    // May be null; the methods that play check for it, while the id table can be used without it.
    m_sound_manager = iSoundManager::getSingletonPtr();
    hide();
    disable();
    absoluteEnable();
    RUK_CATCH("cGameSounds::cGameSounds()")
}

cGameSounds::~cGameSounds()
{
    m_silent.clear();
    m_sounds.clear();
    m_menu_music.reset();
    m_map_music.reset();
    m_level_music.reset();
}

// Replaces the whole table. A null document or one without "Sounds" leaves it empty. m_reported is
// kept, so an id already logged as unknown is not logged again after a reload.
void cGameSounds::loadXML(iXml* xml_doc)
{
    RUK_TRY
    m_silent.clear();
    // m_silent is emptied together with the table, since its pointers would otherwise lead
    // absoluteProcess to freed entries.
    m_sounds.clear();
    iXml* sounds = nullptr;
    if (!xml_doc || !xml_doc->getChild("Sounds", sounds))
        return;
    for (UInt i = 0; i < sounds->getChildCount(); ++i)
    {
        iXml* entry = nullptr;
        if (!sounds->getChild(i, entry))
            continue;
        const String& id = entry->getAttribute("id");
        if (m_sounds.count(id))
            logWarning(String(SOUNDS_FILE) + ": sound id \"" + id + "\" is given twice; the later entry counts");
        // Creates the entry or reuses that of a repeated id. A std::map does not move its elements
        // on insertion, which is what lets find hand out pointers and m_silent store them.
        sSoundInfo& info = m_sounds[id];
        info.path = entry->getAttribute("path");
        info.silence_time = 0;
    }
    RUK_CATCH("void cGameSounds::loadXML( iXml* xml_doc )")
}

sSoundInfo* cGameSounds::find(const String& id)
{
    auto found = m_sounds.find(id);
    if (found != m_sounds.end())
        return &found->second;
    // A missing entry is a data fault: the game goes on without that sound.
    if (m_reported.insert(id).second)
        logError("Unknown sound id: " + id);
    return nullptr;
}

const String& cGameSounds::getSound(const String& id)
{
    RUK_TRY
    static const String none;
    sSoundInfo* info = find(id);
    return info ? info->path : none;
    RUK_CATCH("const String& cGameSounds::getSound( const String& id )")
}

Bool cGameSounds::isSilent(const String& id) const
{
    auto found = m_sounds.find(id);
    return found != m_sounds.end() && found->second.silence_time > 0;
}

void cGameSounds::playSingle(const String& id, Float mandatory_silence_time, Float random_silence_time)
{
    RUK_TRY
    sSoundInfo* info = find(id);
    if (!info || info->silence_time > 0)
        return;
    // Without a sound manager or a path nothing is heard, but the silence window below still
    // opens.
    if (m_sound_manager && !info->path.empty())
        m_sound_manager->playSound(info->path);
    Float random = random_silence_time > 0 ? Ogre::Math::RangeRandom(0, random_silence_time) : 0;
    // A mandatory time of 0.5 with a random time of 0.3 gives a window between 0.5 and 0.8. The
    // random part is skipped for a limit of 0 or less.
    info->silence_time = random + mandatory_silence_time;
    m_silent.push_back(info);
    RUK_CATCH("void cGameSounds::playSingle( const String& id, Float mandatory_silence_time, Float "
              "random_silence_time )")
}

void cGameSounds::playImmediately(const String& id)
{
    RUK_TRY
    const String& path = getSound(id);
    if (m_sound_manager && !path.empty())
        m_sound_manager->playSound(path);
    RUK_CATCH("void cGameSounds::playImmediately( const String& id )")
}

SoundPtr cGameSounds::playMusic(const String& id)
{
    RUK_TRY
    const String& path = getSound(id);
    if (!m_sound_manager || path.empty())
        return SoundPtr();
    return m_sound_manager->createMusic(path, true, true, true);
    RUK_CATCH("SoundPtr cGameSounds::playMusic( const String& id )")
}

// A start while the track exists keeps it playing from where it is, so a restart needs a stop
// first. The family is recorded on a stop as well, so restartMusic can bring back music that was
// just stopped.
void cGameSounds::playFamily(SoundPtr& track, const String& id, eMusic family, Bool start)
{
    if (start)
    {
        if (!track)
            track = playMusic(id);
    }
    else
        track.reset();
    m_music = family;
}

void cGameSounds::playMenuMusic(Bool start)
{
    RUK_TRY
    playFamily(m_menu_music, SND_MAIN_MENU_MUSIC, MUSIC_MENU, start);
    RUK_CATCH("void cGameSounds::playMenuMusic( Bool start )")
}

void cGameSounds::playMapMusic(Bool start)
{
    RUK_TRY
    playFamily(m_map_music, SND_MAP_MUSIC, MUSIC_MAP, start);
    RUK_CATCH("void cGameSounds::playMapMusic( Bool start )")
}

// A repeated start while the track is still held does not cancel a running fade.
void cGameSounds::playLevelMusic(Bool start)
{
    RUK_TRY
    // A level track that starts anew while the last one still fades out is the next
    // level's music: the fade ends with the old track and leaves the new one alone.
    if (start && !m_level_music)
        m_fade_left = 0;
    playFamily(m_level_music, m_level_music_id, MUSIC_LEVEL, start);
    RUK_CATCH("void cGameSounds::playLevelMusic( Bool start )")
}

void cGameSounds::setLevelDistrict(Int district)
{
    RUK_TRY
    const String own = SND_GAME_MUSIC + std::to_string(district);
    // District 3 looks for the level music id with "3" appended. The table is asked with count
    // rather than find, because a district without its own theme is normal and must not be logged
    // as an unknown sound.
    m_level_music_id = district >= 0 && m_sounds.count(own) ? own : SND_GAME_MUSIC;
    RUK_CATCH("void cGameSounds::setLevelDistrict( Int district )")
}

void cGameSounds::switchFamily(Int family, Bool start)
{
    switch (family)
    {
    case MUSIC_MENU: playMenuMusic(start); break;
    case MUSIC_MAP: playMapMusic(start); break;
    case MUSIC_LEVEL: playLevelMusic(start); break;
    default: break;
    }
}

// The loop stops the requested family too, since playFamily would otherwise keep its running
// track. The start comes last so that m_music ends up naming that family.
void cGameSounds::playOnly(eMusic family)
{
    RUK_TRY
    for (eMusic each : {MUSIC_MENU, MUSIC_MAP, MUSIC_LEVEL})
        switchFamily(each, false);
    switchFamily(family, true);
    RUK_CATCH("void cGameSounds::playOnly( eMusic family )")
}

void cGameSounds::restartMusic()
{
    RUK_TRY
    const Int family = m_music;
    switchFamily(family, false);
    switchFamily(family, true);
    RUK_CATCH("void cGameSounds::restartMusic()")
}

// With the music volume at 0 no fade begins and the level track is left as it is. The track's
// volume is taken once here, so each later step scales the same starting value and the descent
// stays linear.
void cGameSounds::fadeLevelMusic(Float time)
{
    RUK_TRY
    if (!m_sound_manager || !(m_sound_manager->getMusicVolume() > 0))
        return;
    m_fade_time = time;
    m_fade_left = time;
    if (m_level_music)
        m_fade_volume = m_level_music->getVolume();
    RUK_CATCH("void cGameSounds::fadeLevelMusic( Float time )")
}

void cGameSounds::absoluteProcess()
{
    RUK_TRY
    cView::absoluteProcess();
    iTime* time = iTime::getSingletonPtr();
    const Float dt = time ? time->getLastFrameTime() : 0;

    if (!m_silent.empty())
    {
        // Compacted in place: the countdown allocates nothing.
        auto ended = std::remove_if(m_silent.begin(), m_silent.end(), [dt](sSoundInfo* info) {
            // An entry leaves the list in the frame its window reaches 0. The time is then set to
            // exactly 0, dropping the overshoot of the last frame.
            info->silence_time -= dt;
            if (info->silence_time > 0)
                return false;
            info->silence_time = 0;
            return true;
        });
        m_silent.erase(ended, m_silent.end());
    }

    if (m_fade_left > 0)
    {
        m_fade_left -= dt;
        // For a fade of 2 seconds from volume 0.8, 1.5 seconds left give 1.5 / 2 * 0.8 = 0.6. The
        // last step can take m_fade_left below 0, hence the lower bound. m_fade_left starts equal
        // to m_fade_time and was above 0 on entry, so the divisor is not 0.
        const Float volume = std::max<Float>(0, m_fade_left / m_fade_time * m_fade_volume);
        // Stopping resets m_level_music, so the volume call below is skipped in the final frame.
        if (m_fade_left <= 0)
            playLevelMusic(false);
        if (m_level_music)
            m_level_music->setVolume(volume);
    }
    RUK_CATCH("void cGameSounds::absoluteProcess()")
}
