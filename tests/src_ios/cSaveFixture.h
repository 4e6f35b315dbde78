#pragma once
#include "Units/cUnit.h"
#include "Util/Util.h"
#include "cGameConstants.h"
#include "cRunningGameFixture.h"
#include "core/cProfile.h"
#include "support/cTempDir.h"
#include <filesystem>
#include <fstream>
#include <string>

// A profile in a temporary writable folder and a level of houses, garbage and a treasure
// on a 4 by 4 lot, that can be saved, resumed and finished; traffic is off.
class cSaveFixture : public cRunningGameFixture
{
protected:
    cSaveFixture()
    {
        m_engine.mWritableDir = m_dir.path();
        m_constants.m_flags["traffic"] = false;
        new ruk::cProfile(ruk::UTFString("Anna"));
        writeLevel("Power='50' treasure_delay='0 0'",
                   "<InitialResources><R Name='Money' Count='500'/><R Name='Men' Count='9'/></InitialResources>"
                   "<Goals><G type='16' number='20'/></Goals><Cells>" +
                       cells("LotCell", 0, 0, 3, 3) +
                       "</Cells><Units><U Id='mine' Type='House' Cell='0 0' IsPlayer='true'/>"
                       "<U Id='rival' Type='House' Cell='2 2'/><U Id='trash' Type='Trash' Cell='0 3'/>"
                       "<U Id='chest' Type='Treasure' Cell='3 0'/></Units>");
        m_log.clear();
    }
    ~cSaveFixture() override
    {
        m_game.reset();
        delete ruk::cProfile::getSingletonPtr();
    }

    // The level made and loaded with the clock held, fresh or resuming the profile's save.
    cGame& loadLevel(bool resumed, int max_frames = 400)
    {
        sLevelInfo info;
        info.level = 1;
        info.district = 2;
        info.last_level = m_last_level;
        info.continue_save = resumed;
        m_game.reset();
        m_game.reset(new cGame(info, nullptr));
        m_load_frames = max_frames;
        // The clock stands still; the last step, the fade-in, is left to the caller.
        for (int frame = 1; frame <= max_frames; ++frame)
        {
            m_frames.frame(0);
            if (m_game->processLoad() || m_game->m_load_step == cGame::LOAD_SHOW)
            {
                m_load_frames = frame;
                break;
            }
        }
        return *m_game;
    }
    // The loaded level on the screen and running.
    cGame& playLevel(bool resumed)
    {
        cGame& game = loadLevel(resumed);
        game.onLoadFinish();
        game.runLevel();
        return game;
    }
    // The scripted level: a damaged house, a house for sale, an upgrade under way and a
    // flooded cell.
    cGame& scriptedLevel()
    {
        cGame& game = playLevel(false);
        cUnitPtr mine = game.getUnitById("mine");
        game.m_controller.upgradeUnit(mine);
        game.getUnitById("rival")->setDamaged(true);
        game.getUnitById("rival")->setSellState(0);
        cUnitPtr cell = game.getCell(ruk::Vector2(3, 3));
        cell->setFlooded(true);
        game.addCell(cell);
        game.m_level_time = 42.5f;
        return game;
    }

    // The errors of the level save in the log.
    size_t saveErrors() const
    {
        return m_log.count("Error: Can't write the level save") + m_log.count("is damaged");
    }
    std::string savePath() const { return getBinarySaveName(); }
    std::string readSave() const { return readFile(savePath()); }
    void writeSave(const std::string& bytes) const
    {
        std::filesystem::create_directories(std::filesystem::path(savePath()).parent_path());
        std::ofstream(savePath(), std::ios::binary | std::ios::trunc) << bytes;
    }
    static bool exists(const std::string& path) { return std::filesystem::exists(path); }

    cTempDir m_dir;
    cGameConstants m_constants;
    int m_load_frames = 0;
    ruk::Int m_last_level = 6;
};
