#pragma once
#include "Controllers/ActionItem.h"
#include "support/cNullTutorialManager.h"
#include "cGameFixture.h"
#include <set>
#include <string>
#include <vector>

// A tutorial whose tips are done when listed in m_done; it records what the level asks of it
// and shows a tip when m_show says so.
class cOpeningTutorial : public cNullTutorialManager
{
public:
    cOpeningTutorial() { installOver(); }
    ~cOpeningTutorial() override { restorePrevious(); }

    ruk::Int currentTipId() const override { return m_current; }
    ruk::Bool isTipDone(ruk::Int tip) const override { return m_done.count(tip) != 0; }
    ruk::Bool checkAndShow(ruk::Int tip, ruk::Int, ruk::Bool, ruk::cView*, cUnitWPtr, const ruk::Vector2&) override
    {
        record("show " + std::to_string(tip));
        return m_show;
    }
    void stopCurrentTip() override
    {
        record("stop " + std::to_string(m_current));
        m_done.insert(m_current);
        m_current = -1;
    }
    void setDone(ruk::Int tip) override
    {
        record("done " + std::to_string(tip));
        m_done.insert(tip);
    }
    void setTipPending(ruk::Int tip, ruk::Float) override
    {
        record("pending " + std::to_string(tip));
        m_done.erase(tip);
    }
    void setTutorFlag(ruk::Bool flag) override { record(std::string("flag ") + (flag ? "on" : "off")); }
    void clearTipsForLevel(ruk::Int level) override { record("clear " + std::to_string(level)); }

    void record(const std::string& call) { m_calls.push_back(call); }

    std::set<ruk::Int> m_done;
    ruk::Int m_current = -1;
    ruk::Bool m_show = false;
    std::vector<std::string> m_calls;
};

// A level whose save requests are counted.
class cCountingGame : public cGame
{
public:
    using cGame::cGame;
    void save() override { ++m_saves; }
    int m_saves = 0;
};

// A level of the fixture's data with the award manager behind it and a configuration that
// gives first coins, the ecology threshold and the idle treasure values.
class cRunningGameFixture : public cGameFixture
{
protected:
    // A frame shorter than the longest the level counts.
    static constexpr ruk::Float FRAME = 0.05f;

    cRunningGameFixture()
    {
        delete cGameConfig::getSingletonPtr();
        rewrite("GameConfig.xml", "<GameConfig levels_number='6' max_money_value='99999' max_workers_value='12'"
                                  " initial_coins='25' critical_eco_value='50'><Timings><L t1='300' t2='600'/>"
                                  "<L t1='400' t2='800'/></Timings><Treasures player_min_money='0' next_gen_time='7'/>"
                                  "</GameConfig>");
        new cGameConfig();
        m_log.clear();
    }
    // The level of the level file, loaded; resumed makes it a level that continues its save.
    cCountingGame& loadGame(ruk::Int level = 1, bool resumed = false)
    {
        sLevelInfo info;
        info.level = level;
        info.district = m_district;
        m_game.reset();
        cCountingGame* game = new cCountingGame(info, nullptr);
        m_game.reset(game);
        game->m_lvl_info.continue_save = resumed;
        loadSteps();
        return *game;
    }
    // The loaded level, shown after its loading screen.
    cCountingGame& playGame(ruk::Int level = 1, bool resumed = false)
    {
        cCountingGame& game = loadGame(level, resumed);
        game.onLoadFinish();
        return game;
    }
    // The actions of that kind in the level's game controller.
    size_t actions(ActionTypes type) const
    {
        size_t count = 0;
        for (const auto& entry : m_game->m_controller.getStartedActions())
            count += entry.second->getType() == type;
        return count;
    }

    // The log lines holding the text.
    size_t logged(const std::string& text) const
    {
        size_t count = 0;
        for (const std::string& line : m_log.lines())
            count += line.find(text) != std::string::npos;
        return count;
    }

    ruk::Int m_district = 0;
};
