#pragma once
#include "Awards/AwardManager.h"
#include "Awards/cAwardInfoPanel.h"
#include "src_ios/cDraggingGame.h"
#include "support/cNullTutorialManager.h"
#include "Config/cGameSounds.h"
#include "core/cEngine.h"
#include "core/cProfile.h"
#include "support/cFakeStrings.h"
#include "support/cLogCapture.h"
#include "support/cPlayedSounds.h"
#include "support/cResourceTestRoot.h"
#include "support/cTempDir.h"
#include "ui/cLogicUI.h"
#include "ui/input/uiInputManager.h"
#include "ui/utils/uiScavenger.h"
#include "utils/cTime.h"
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// A tutorial that may be showing a tip.
class cTipTutorial : public cNullTutorialManager
{
public:
    ruk::Int currentTipId() const override { return shown ? 1 : -1; }
    ruk::Bool isTipShown() const override { return shown; }
    bool shown = false;
};

// One award record as "Awards.xml" writes it: keys "award_N" and "award_N_stat", no icon.
inline std::string awardRecord(int kind, int data, bool useProgress = true)
{
    const std::string n = std::to_string(kind);
    return "<Award id='award_" + n + "' stat_id='award_" + n + "_stat' Name='Name " + n + "' Text='Text " + n +
           "' UseProgress='" + (useProgress ? "true" : "false") + "' data='" + std::to_string(data) + "'/>";
}

// The 25 awards, kind n with the target n + 1 unless given.
inline std::string awardsFile(const std::vector<std::pair<int, int>>& targets = {})
{
    std::string records;
    for (int kind = 0; kind < AWARDS_COUNT; ++kind)
    {
        int data = kind + 1;
        for (const auto& target : targets)
            if (target.first == kind)
                data = target.second;
        records += awardRecord(kind, data);
    }
    return "<AwardManager txt='test'><Awards>" + records + "</Awards><Textures/></AwardManager>";
}

// The award manager over test files without pictures, a named player profile in a
// temporary writable folder, the fanfare in a recording sound manager, stand-ins of the
// level and the tutorial, and the UI logic run frame by frame on the engine clock.
class cAwardsFixture : public ::testing::Test
{
protected:
    static constexpr ruk::Float FRAME = 0.125f;

    cAwardsFixture()
    {
        m_engine.mWritableDir = m_writable.path();
        ruk::cProfile::clearProperties();
        m_data.write("GameSounds.xml",
                     "<GameSounds><Sounds><S id='fanfare_award' path='fanfare.ogg'/></Sounds></GameSounds>");
        m_data.write(cAwardInfoPanel::LAYOUT, "<InfoPanel Size='400 100' src_pos='500 -60' dst_pos='500 60' "
                                              "move_time='0.5' wait_time='2'><AwardItem Size='300 60'/></InfoPanel>");
        iGame::install(&m_game);
        m_tutorial.installOver();
        new ruk::cProfile(ruk::UTFString("Anna"));
    }
    ~cAwardsFixture() override
    {
        delete cAwardManager::getSingletonPtr();
        delete ruk::cProfile::getSingletonPtr();
        ruk::cProfile::clearProperties();
        iGame::install(nullptr);
        m_tutorial.restorePrevious();
        delete m_sounds;
        ruk::cScavenger::freeAll();
    }

    // The manager from that awards file.
    // The manager from that awards file; the test's files are written before it.
    cAwardManager* make(const std::string& file = awardsFile())
    {
        if (!m_sounds)
        {
            m_data.write(cAwardManager::FILE_NAME, file);
            m_data.index();
            m_sounds = new cGameSounds();
        }
        return cAwardManager::getInstance();
    }
    void frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            m_time.update(FRAME);
            m_logic.process(FRAME);
        }
    }
    // The saved property file of the player, the first profile of the folder.
    std::string savedProfile() const
    {
        const std::string dir = m_writable.path() + "profiles/";
        for (const auto& entry : std::filesystem::directory_iterator(dir))
        {
            const std::string name = entry.path().filename().string();
            if (ruk::cProfile::isProfileFile(name, ruk::cProfile::idToString(1)) &&
                name.find("_b.xml") == std::string::npos)
                return readFile(entry.path().string());
        }
        return std::string();
    }
    static std::string savedValue(const std::string& key, int value)
    {
        return "Name=\"" + key + "\" Val=\"" + std::to_string(value) + "\"";
    }

    cLogCapture m_log;
    cTempDir m_writable;
    ruk::cEngine m_engine;
    cFakeStrings m_strings;
    cResourceTestRoot m_data;
    cPlayedSounds m_sound;
    ruk::cInputManagerUI m_input;
    ruk::cTime m_time;
    ruk::cLogicUI m_logic;
    cDraggingGame m_game;
    cTipTutorial m_tutorial;
    cGameSounds* m_sounds = nullptr;
};
