#pragma once
#include "Controllers/ActionItem.h"
#include "Controllers/GameController.h"
#include "Controllers/iActionProgress.h"
#include "levelFrames.h"
#include "Level/cGameBase.h"
#include "../cGameDataFixture.h"
#include "ui/utils/uiScavenger.h"
#include "utils/cTime.h"
#include <OgreDataStream.h>
#include <boost/make_shared.hpp>
#include <functional>
#include <memory>
#include <vector>

// A level with a grid that counts what its controller tells it and goes into play on
// the first command while it waits.
class cTestLevel : public cGameBase
{
public:
    cTestLevel()
    {
        m_cell_offset_right = ruk::Vector2(40, 20);
        m_cell_offset_down = ruk::Vector2(-40, 20);
    }

    void onActionFinished() override
    {
        ++m_finished;
        if (m_onFinished)
            m_onFinished();
    }
    void runLevel() override
    {
        ++m_run_calls;
        if (m_state == 3)
        {
            m_state = 4;
            ++m_started;
        }
    }

    std::function<void()> m_onFinished;
    int m_finished = 0;
    int m_run_calls = 0;
    int m_started = 0;
    int m_state = 3;
};

// A bar that records what the action does with it.
class cFakeBar : public iActionProgress
{
public:
    ruk::Float getAlpha() override { return m_alpha; }
    void setAlpha(const ruk::Float& v) override { m_alpha = std::max(0.0f, std::min(1.0f, v)); }
    void setPosition(const ruk::Vector2& pos) override { m_position = pos; }
    void show() override { m_visible = true; }
    void hide() override { m_visible = false; }
    void setCurrent(ruk::Float value) override { m_current = value; }
    void setRoundProgress(ruk::Bool round) override { m_round = round; }
    void showIcon(ruk::Bool show) override { m_icon_shown = show; }
    void showText(ruk::Bool show) override { m_text_shown = show; }
    void updateText(const ruk::UTFString& txt) override { m_text = txt; }
    void followZoom() override { m_follows_zoom = true; }
    void armCancelBtn(tCancelCallback callback, void* data) override
    {
        m_callback = callback;
        m_data = data;
        m_cancel_shown = true;
    }
    void showCancelBtn(ruk::Bool show) override { m_cancel_shown = show; }
    void enableCancelBtn(ruk::Bool enable) override { m_cancel_enabled = enable; }
    void discard() override { m_discarded = true; }

    // What a press on the button does: nothing while it is hidden or disabled.
    void pressCancel()
    {
        if (m_callback && m_cancel_shown && m_cancel_enabled)
            m_callback(m_data);
    }

    ruk::Int m_icon = -1;
    ruk::Float m_alpha = 1;
    ruk::Vector2 m_position = ruk::Vector2::ZERO;
    ruk::Bool m_visible = false;
    ruk::Float m_current = -1;
    ruk::Bool m_round = false;
    ruk::Bool m_icon_shown = false;
    ruk::Bool m_text_shown = true;
    ruk::UTFString m_text;
    ruk::Bool m_follows_zoom = false;
    tCancelCallback m_callback = nullptr;
    void* m_data = nullptr;
    ruk::Bool m_cancel_shown = false;
    ruk::Bool m_cancel_enabled = true;
    ruk::Bool m_discarded = false;
};

// A HUD that makes fake bars and keeps them for the test to look at.
class cFakeHud : public iActionProgressSource
{
public:
    cFakeHud() { install(this); }
    ~cFakeHud() override { install(nullptr); }
    iActionProgress* createActionProgress(ruk::Int icon_id) override
    {
        m_bars.emplace_back(new cFakeBar());
        m_bars.back()->m_icon = icon_id;
        return m_bars.back().get();
    }
    std::vector<std::unique_ptr<cFakeBar>> m_bars;
};

// An action of a chosen kind that counts its ticks and does what the test scripts.
class cScriptedAction : public ActionItem
{
public:
    explicit cScriptedAction(ActionTypes type = AT_UPGRADE, ruk::Float time_left = 0)
        : ActionItem(type), m_time_left(time_left)
    {
    }
    void Update() override
    {
        ActionItem::Update();
        ++m_ticks;
        if (m_onUpdate)
            m_onUpdate(*this);
    }
    ruk::Float getTimeLeft() override { return m_time_left; }
    void save(Ogre::DataStream& saver, const std::map<cUnitPtr, ruk::Int>& unitsIDs) override
    {
        ActionItem::save(saver, unitsIDs);
        if (m_onSave)
            m_onSave(saver);
    }

    ruk::Float m_time_left;
    int m_ticks = 0;
    std::function<void(cScriptedAction&)> m_onUpdate;
    // Writes what the real action of the kind saves after its header.
    std::function<void(Ogre::DataStream&)> m_onSave;
};
typedef boost::shared_ptr<cScriptedAction> cScriptedActionPtr;

// The game's configuration, unit types and clock, and a level with its controller.
class cActionFixture : public cGameDataFixture
{
protected:
    cActionFixture()
    {
        makeUnits("<Unit Name='House' Category='house' Rent='true' Trade='true'><Upgrades>"
                  "<U UpgradeTime='5' ProduceTime='5'/><U UpgradeTime='5' ProduceTime='5'/></Upgrades></Unit>"
                  "<Unit Name='Park' Category='eco_unit'/>"
                  // The treasure, and a type of every other category the actions ask units about.
                  "<Unit Name='Treasure' Category='treasure'/><Unit Name='LotCell' Category='cell'/>"
                  "<Unit Name='Deck' Category='decking'/><Unit Name='Tree' Category='decordeep'/>"
                  "<Unit Name='Flowers' Category='decorflat'/><Unit Name='Mill' Category='industrial'/>"
                  "<Unit Name='Kiosk' Category='commercial'/><Unit Name='Trash' Category='waste'/>"
                  "<Unit Name='Hall' Category='special'/><Unit Name='Car' Category='vehicle'/>"
                  "<Unit Name='Walker' Category='peds'/><Unit Name='Litter' Category='dynwaste'/>"
                  "<Unit Name='Oil' Category='dynwaterwaste'/><Unit Name='Quake' Category='disaster'/>");
        m_config = &makeConfig("destroy_time_factor='1' remove_disaster_time='1'");
        m_level.reset(new cTestLevel());
    }
    ~cActionFixture() override
    {
        m_level.reset();
        ruk::cScavenger::freeAll();
        delete ruk::iTime::getSingletonPtr();
    }

    GameController& controller() { return m_level->m_controller; }

    // Registers and starts a scripted action.
    cScriptedActionPtr launch(ActionTypes type = AT_UPGRADE, ruk::Float time_left = 0)
    {
        cScriptedActionPtr action = boost::make_shared<cScriptedAction>(type, time_left);
        controller().addToStartedActions(action);
        action->start();
        return action;
    }

    // dt seconds of play: the clock, then the controller's pass, in frames the level takes whole.
    void frame(ruk::Float dt)
    {
        playLevelFrames(*m_clock, dt, [this] { controller().Update(); });
    }

    cUnitPtr unit(const std::string& type, bool player = true)
    {
        cUnitPtr made = cUnit::createUnit(m_level.get(), type + std::to_string(++m_units), this->type(type)->m_type_id, 0,
                                          ruk::Vector2::ZERO);
        made->setPlayer(player);
        return made;
    }

    // The bytes the stream holds.
    static std::vector<unsigned char> bytes(Ogre::MemoryDataStream& stream)
    {
        const unsigned char* data = stream.getPtr();
        return std::vector<unsigned char>(data, data + stream.tell());
    }

    ruk::cTime* m_clock = new ruk::cTime();
    cGameConfig* m_config = nullptr;
    std::unique_ptr<cTestLevel> m_level;
    int m_units = 0;
};
