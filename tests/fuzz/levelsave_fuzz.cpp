// Level saves: the input as the profile's level save, resumed into the shipped level its head
// names, as the district map resumes it (the first level when the head names none the game
// has). A save that ends in a trailer gets its checksum made good, so that the reader's own
// checks run. A damaged save is refused and the level starts afresh; a level that takes the
// save runs a few frames and saves again, and that save must be taken in its turn.
#include "Config/GameStatics.h"
#include "Config/cGameConfig.h"
#include "Level/cByteWriter.h"
#include "Level/cGame.h"
#include "Level/levelSaveFile.h"
#include "Units/cUnitsConfig.h"
#include "Util/Util.h"
#include "core/cProfile.h"
#include "render/cSpriteManager.h"
#include "support/cFuzzArchive.h"
#include "support/cFuzzEnvironment.h"
#include "support/cUiFrames.h"
#include "support/fuzzTarget.h"
#include "support/withoutMedia.h"
#include "ui/cComponentUI.h"
#include "ui/input/uiInputManager.h"
#include <OgreResourceGroupManager.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace
{
// What a level needs around it, made once: the shipped data without its media (no renderer
// here), the screen's services, a player who has seen the comics, the configuration and the
// unit types. The documents the levels read stay loaded from one input to the next.
struct sLevelWorld
{
    sLevelWorld()
    {
        const std::filesystem::path root = RUK_FUZZ_GAME_DATA;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
            if (entry.is_regular_file() && entry.path().extension() == ".xml")
            {
                std::ifstream file(entry.path(), std::ios::binary);
                std::stringstream text;
                text << file.rdbuf();
                cFuzzArchive::replace(std::filesystem::relative(entry.path(), root).generic_string(),
                                      withoutMedia(text.str()));
            }
        ui.setNoPyro(true);
        new ruk::cProfile(ruk::UTFString("Tess"));
        for (int comic = 1; comic <= 4; ++comic)
            ruk::cProfile::setInt(PROFILE_COMICS + std::to_string(comic), 1);
        new cGameConfig();
        new cUnitsConfig();
        while (Ogre::ResourceGroupManager::getSingleton().resourceExists(ruk::RESOURCE_GROUP_GAME_DATA,
                                                                         cGame::levelFile(levels + 1)))
            ++levels;
    }

    cFuzzEnvironment& environment = cFuzzEnvironment::get();
    ruk::cSpriteManager sprites;
    ruk::cComponentUI ui;
    cUiFrames frames;
    ruk::cInputManagerUI input;
    ruk::Int levels = 0;
};

sLevelWorld& world()
{
    // Made once and never destroyed, as the environment.
    static sLevelWorld* made = new sLevelWorld();
    return *made;
}

#ifdef RUK_LIBFUZZER
// The world is made before the first input: on a loaded machine its making alone outlasted
// the fuzzer's time limit for one input.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    world();
    return 0;
}
#endif

// The input as the save's file: a trailer at its end gets the checksum of the items before it.
std::string saveBytes(const uint8_t* data, size_t size)
{
    const std::string input = inputText(data, size);
    if (size < LEVEL_SAVE_TRAILER_SIZE || input.compare(size - LEVEL_SAVE_TRAILER_SIZE, 4, "PVLS") != 0)
        return input;
    cByteWriter out;
    out.write(data, size - LEVEL_SAVE_TRAILER_SIZE);
    appendLevelSaveTrailer(out);
    return out.bytes();
}

// The level and district the head names, as the map reads them; the first level where the
// game has no such level or district.
sLevelInfo levelNamed(const std::string& bytes, ruk::Int levels)
{
    sLevelInfo info;
    info.continue_save = true;
    info.level = 1;
    int32_t head[2] = {0, 0};
    if (bytes.size() < sizeof(head))
        return info;
    std::memcpy(head, bytes.data(), sizeof(head));
    if (head[0] >= 1 && head[0] <= levels && head[1] >= 0 && head[1] < DISTRICTS_COUNT)
    {
        info.level = head[0];
        info.district = head[1];
    }
    return info;
}

void writeSave(const std::string& bytes)
{
    const std::string path = getBinarySaveName();
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The level resumed from the profile's save and loaded; null when it could not be made.
cGame* resume(const sLevelInfo& info)
{
    cGame* game = nullptr;
    try
    {
        game = new cGame(info, nullptr);
        // The load steps back to back, as the loading screen runs them without its frames:
        // a unit a step, and a save holds at most a few thousand.
        for (int step = 0; step < 20000; ++step)
            if (game->processLoad() || game->m_load_step == cGame::LOAD_SHOW)
                break;
    }
    catch (...)
    {
        std::fprintf(stderr, "the level failed while it loaded a save\n");
        std::abort();
    }
    return game;
}

void takeDown(cGame* game)
{
    delete game;
    ruk::cScavenger::freeAll();
}
}

RUK_FUZZ_TARGET(levelsave)
{
    sLevelWorld& w = world();
    const std::string bytes = saveBytes(data, size);
    const sLevelInfo info = levelNamed(bytes, w.levels);
    writeSave(bytes);
    cGame* game = resume(info);
    if (!game->m_lvl_info.continue_save)
    {
        takeDown(game);
        return;
    }
    // The level plays on from the save for a few seconds and is saved again.
    game->onLoadFinish();
    game->runLevel();
    for (int frame = 0; frame < 8 && game->m_level_state == LEVEL_RUNNING; ++frame)
        w.frames.frame(0.25f);
    const bool running = game->m_level_state == LEVEL_RUNNING;
    if (running)
        game->save();
    takeDown(game);
    if (!running)
        return;
    cGame* again = resume(info);
    const bool taken = again->m_lvl_info.continue_save;
    takeDown(again);
    if (!taken)
    {
        std::fprintf(stderr, "a level resumed from a save wrote a save that it refuses\n");
        std::abort();
    }
}
