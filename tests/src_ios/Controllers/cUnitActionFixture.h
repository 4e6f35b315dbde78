#pragma once
#include "../cLevelFixture.h"
#include "Controllers/GameController.h"
#include "Config/GameStatics.h"
#include "support/cNullTutorialManager.h"
#include "Util/Util.h"
#include "cActionFixture.h"
#include "levelFrames.h"
#include "Config/cGameSounds.h"
#include "support/cPlayedSounds.h"
#include "utils/cTime.h"
#include <OgreDataStream.h>
#include <cstring>
#include <string>
#include <vector>

// A tutorial showing a chosen tip, with the level-2 house tip done or not.
class cCurrentTip : public cNullTutorialManager
{
public:
    ruk::Int currentTipId() const override { return tip; }
    ruk::Bool isTipDone(ruk::Int t) const override { return t != 10 || houseTipDone; }
    ruk::Int tip = -1;
    bool houseTipDone = true;
};

// Little-endian bytes of the values, as the level save writes them.
// The resources a bag record of an action names.
const ruk::Int MONEY = 0;
const ruk::Int MEN = 1;

struct cBytes
{
    cBytes& i32(ruk::Int v)
    {
        for (int i = 0; i < 4; ++i)
            data.push_back(static_cast<unsigned char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xff));
        return *this;
    }
    cBytes& f32(float v)
    {
        uint32_t bits;
        std::memcpy(&bits, &v, 4);
        return i32(static_cast<ruk::Int>(bits));
    }
    cBytes& u8(unsigned char v)
    {
        data.push_back(v);
        return *this;
    }
    // The header of a running action: kind, running, not paused, the bar's fade speed.
    cBytes& header(ruk::Int kind) { return i32(kind).u8(1).u8(0).f32(2.0f); }
    // A bag of one item, as an action keeps it.
    cBytes& bag(ruk::Int id, ruk::Int count) { return u8(0).i32(1).i32(id).i32(count); }
    std::vector<unsigned char> data;
};

// The unit actions on a level of 6 by 6 lots whose controller counts what it is told,
// with the game's clock stepped by frames of 0.125 s (exact in binary), a fake HUD for
// the bars, the sounds the actions play (each id's file is the id + ".ogg") and a
// tutorial whose current tip the test sets. The level starts with Money 1000 and Men 5.
// Cottage: a house built in 10 s for Money 300 and Men 2 that earns 100 every 5 s; its
// second level takes 4 s for Money 100 and Men 1. Tower: a special unit of 4 levels, each
// step 8 s for Money 50 and Men 1. Garden: an eco unit whose ecology side effect is
// 0.2 of a neighbour's rent. Deck: a 2 by 1 decking built in 2 s.
class cUnitActionFixture : public cLevelFixture
{
protected:
    static constexpr ruk::Float FRAME = 0.125f;

    static std::string actionTypes()
    {
        return "<Unit Name='Cottage' Category='house' Rent='true' Trade='true' Size='1 1'><Upgrades>"
               "<U UpgradeTime='10' ProduceTime='5' RentValue='100' PplValue='3'>"
               "<ResUp><R Name='Money' Count='300'/><R Name='Men' Count='2'/></ResUp></U>"
               "<U UpgradeTime='4' ProduceTime='5' RentValue='150'>"
               "<ResUp><R Name='Money' Count='100'/><R Name='Men' Count='1'/></ResUp></U>"
               "</Upgrades></Unit>"
               "<Unit Name='Tower' Category='special' Size='2 2'><Upgrades>" + towerLevel() + towerLevel() +
               towerLevel() + towerLevel() + "</Upgrades></Unit>"
               "<Unit Name='Garden' Category='eco_unit' Size='1 1'><Upgrades>"
               "<U UpgradeTime='2' EcoSideEffect='0.2'><ResUp><R Name='Money' Count='10'/></ResUp></U>"
               "</Upgrades></Unit>"
               "<Unit Name='Deck' Category='decking' Size='2 1'><Upgrades><U UpgradeTime='2'/></Upgrades></Unit>";
    }
    static std::string towerLevel()
    {
        return "<U UpgradeTime='8'><ResUp><R Name='Money' Count='50'/><R Name='Men' Count='1'/></ResUp></U>";
    }

    // The level's settings every action test shares.
    static std::string actionConfig()
    {
        return "eco_effect_distance='1' auto_rent_time='3' max_income_value='1000' sell_slow_time='2'"
               " sell_fast_time='1' sell_price_k='0.5' sell_fast_price_k='0.5' max_money_value='99999'"
               " max_workers_value='999' houses_rent_kk='1'";
    }

    // The fixture's types and the extra ones a derived fixture needs.
    explicit cUnitActionFixture(const std::string& attributes = actionConfig(), const std::string& extra_types = "")
        : cLevelFixture(attributes, actionTypes() + extra_types)
    {
        newLevel<cTestLevel>();
        loadCells(lots(0, 0, 5, 5));
        m_level->m_resources.addItem(RES_MONEY, 1000);
        m_level->m_resources.addItem(RES_MEN, 5);
        write("GameSounds.xml", "<GameSounds><Sounds><S id='unit_upgraded' path='unit_upgraded.ogg'/>"
                                "<S id='fanfare_award' path='fanfare_award.ogg'/>"
                                "<S id='buy_sell' path='buy_sell.ogg'/><S id='rent_cycle' path='rent_cycle.ogg'/>"
                                "<S id='repair_unit' path='repair_unit.ogg'/>"
                                "<S id='power_upgrade' path='power_upgrade.ogg'/></Sounds></GameSounds>");
        m_sounds = new cGameSounds();
        m_tutorial.installOver();
        config().feature_show_time = 0.5f;
        config().start_smoke_time_k = 0.5f;
        m_log.clear();
    }
    ~cUnitActionFixture() override
    {
        m_tutorial.restorePrevious();
        m_level.reset();
        delete m_sounds;
        ruk::cScavenger::freeAll();
        delete ruk::iTime::getSingletonPtr();
    }

    static cGameConfig& config() { return *cGameConfig::getSingletonPtr(); }
    cTestLevel& level() { return static_cast<cTestLevel&>(*m_level); }
    GameController& controller() { return m_level->m_controller; }
    ruk::Int money() const { return m_level->m_resources.getItemValue(RES_MONEY); }
    ruk::Int men() const { return m_level->m_resources.getItemValue(RES_MEN); }

    // One frame of play: the clock, the sounds' silence windows, then the controller's
    // pass, in frames the level takes whole.
    void frame(ruk::Float dt = FRAME)
    {
        playLevelFrames(*m_clock, dt, [this] {
            m_sounds->absoluteProcess();
            controller().Update();
        });
    }
    void frames(int count)
    {
        for (int i = 0; i < count; ++i)
            frame();
    }
    // Frames until the time has passed, counting from now.
    void seconds(ruk::Float time) { frames(static_cast<int>(time / FRAME + 0.5f)); }

    // The running action of the kind in the controller's table, null when none.
    template <class Action>
    boost::shared_ptr<Action> running(ActionTypes type)
    {
        for (const auto& entry : controller().getStartedActions())
            if (entry.second->getType() == type)
                return boost::dynamic_pointer_cast<Action>(entry.second);
        return boost::shared_ptr<Action>();
    }
    // The level's units numbered as the level save numbers them.
    std::map<cUnitPtr, ruk::Int> unitsIDs() const
    {
        std::map<cUnitPtr, ruk::Int> ids;
        for (const cUnitPtr& unit : m_level->m_units)
            ids.emplace(unit, static_cast<ruk::Int>(ids.size()));
        return ids;
    }
    tUnitsPtrVector unitsVector() const { return tUnitsPtrVector(m_level->m_units.begin(), m_level->m_units.end()); }
    // The action's record as the level save writes it.
    std::vector<unsigned char> record(ActionItem& action)
    {
        Ogre::MemoryDataStream out(256);
        action.save(out, unitsIDs());
        return std::vector<unsigned char>(out.getPtr(), out.getPtr() + out.tell());
    }
    // The level's action section, as the level save writes it.
    std::vector<unsigned char> section()
    {
        Ogre::MemoryDataStream out(1024);
        controller().save(out, unitsIDs());
        return std::vector<unsigned char>(out.getPtr(), out.getPtr() + out.tell());
    }
    // Loads a section of the records into the level's controller.
    void load(const std::vector<std::vector<unsigned char>>& records)
    {
        cBytes all;
        all.i32(static_cast<ruk::Int>(records.size()));
        for (const auto& r : records)
            all.data.insert(all.data.end(), r.begin(), r.end());
        Ogre::MemoryDataStream in(all.data.data(), all.data.size());
        controller().load(in, unitsVector());
    }
    // The files played, in order.
    const std::vector<ruk::String>& played() const { return m_played.played; }
    // The errors the actions reported; the units' missing view files are not counted.
    size_t errors() const
    {
        size_t count = 0;
        for (const std::string& line : m_log.lines())
            count += line.find("Error: ") != std::string::npos && line.find("Action") != std::string::npos ? 1 : 0;
        return count;
    }

    ruk::cTime* m_clock = new ruk::cTime();
    cPlayedSounds m_played;
    cGameSounds* m_sounds = nullptr;
    cCurrentTip m_tutorial;
    cFakeHud m_hud;
};
