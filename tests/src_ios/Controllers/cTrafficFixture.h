/*
 * Builds a small level with its own clock, vehicle and pedestrian types and scripted draws, so
 * tests can run traffic frame by frame and inspect the result. A test lays roads first, then
 * starts a mover through the controller or lets frames run, and each frame steps the clock before
 * the controller. The helpers that look up movers read the controller's table of started actions,
 * while the occupancy helper reads the level's cells. The level subclass replaces a few answers
 * with plain fields, which a test may change between frames.
 */
#pragma once
#include "../cGameConstants.h"
#include "../cGameDataFixture.h"
#include "../cScriptedDraws.h"
#include "Controllers/GameController.h"
#include "Controllers/MoveActionItem.h"
#include "Controllers/MovePedAction.h"
#include "Controllers/TrafficGeometry.h"
#include "Units/cUnit.h"
#include "Level/cGameBase.h"
#include "trafficRoads.h"
#include "ui/utils/uiScavenger.h"
#include "utils/cTime.h"
#include <boost/pointer_cast.hpp>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

// A level whose traffic interval and district the test sets; it counts the finished
// actions it hears of.
class cTrafficLevel : public cGameBase
{
public:
    ruk::Vector2 getTrafficInterval() const override { return m_interval; }
    ruk::Int getDistrictIndex() const override { return m_district; }
    void onActionFinished() override { ++m_finished; }
    // The level's draw, unless the test fixes the pedestrians' delay; counts the asks.
    ruk::Float getPedSpawnDelay() override
    {
        // Counted before the choice below, so asks answered with a fixed delay count too.
        ++m_ped_delays;
        return m_ped_delay ? *m_ped_delay : cGameBase::getPedSpawnDelay();
    }

    ruk::Vector2 m_interval = ruk::Vector2(1, 1);
    // Empty means the base class draws the delay. A fixed delay of 0 still counts as set, because
    // the optional is tested and not its value.
    std::optional<ruk::Float> m_ped_delay;
    int m_ped_delays = 0;
    ruk::Int m_district = 0;
    int m_finished = 0;
};

// Traffic on small road maps. Vehicles: "Fast" (2 cells/s, 4 cells/s²), "Slow" (0.5 cells/s)
// and "Mid" (1 cell/s), with the district-0 weights the test gives; pedestrians: "Stroller"
// (1 cell/s). Turns go at 1 cell/s. Frames of 1/64 s, exact in binary. Draws are
// scripted: m_draws.m_draw is the uniform value every draw gives.
class cTrafficFixture : public cGameDataFixture
{
public:
    static constexpr ruk::Float FRAME = 1.0f / 64;
    // Matches max_turn_speed in the default config; a test that passes its own config has to keep
    // the two in step itself.
    static constexpr ruk::Float TURN_SPEED = 1;

protected:

    explicit cTrafficFixture(bool right_side = true, const std::string& weights = "1 0 0",
                             const std::string& config = "max_turn_speed='1' ped_live_time='100'")
    {
        m_constants.m_flags["right_side_roads"] = right_side;
        // Weights are read in the order Fast, Slow, Mid. A shorter string leaves the rest at 0, so
        // "1" gives the same as "1 0 0".
        std::istringstream w(weights);
        int fast = 0, slow = 0, mid = 0;
        w >> fast >> slow >> mid;
        makeUnits("<Unit Name='LotCell' Category='cell' Size='1 1'/>"
                  "<Unit Name='RoadCell' Category='cell' Size='1 1'/>" +
                  vehicle("Fast", 2, 4, fast) + vehicle("Slow", 0.5f, 4, slow) + vehicle("Mid", 1, 4, mid) +
                  "<Unit Name='Stroller' Category='peds' Size='1 1'><Upgrades><U MoveSpeed='1'/></Upgrades></Unit>");
        for (const char* name : {"Fast", "Slow", "Mid"})
            write(std::string("Units/") + name + ".xml", trafficView(12, "0.25"));
        write("Units/Stroller.xml", trafficView(4, "0.4"));
        makeConfig(config);
        m_level.reset(new cTrafficLevel());
        m_level->m_cell_offset_right = ruk::Vector2(40, 20);
        m_level->m_cell_offset_down = ruk::Vector2(-40, 20);
        m_level->m_field_offset = ruk::Vector2(500, 100);
    }
    ~cTrafficFixture() override
    {
        // The level goes first, while the clock and the scavenger still exist; left to the
        // member's own destructor, it would outlive both.
        m_level.reset();
        ruk::cScavenger::freeAll();
        delete ruk::iTime::getSingletonPtr();
    }

    static std::string vehicle(const char* name, ruk::Float speed, ruk::Float acceleration, int weight)
    {
        // The second district's weight is fixed at 0, so the weights given to the constructor
        // reach only district 0.
        return std::string("<Unit Name='") + name + "' Category='vehicle' Size='1 1'><Upgrades><U MoveSpeed='" +
               std::to_string(speed) + "' Acceleration='" + std::to_string(acceleration) + "'><Districts><D w='" +
               std::to_string(weight) + "'/><D w='0'/></Districts></U></Upgrades></Unit>";
    }
    void lay(const std::vector<std::string>& rows) { layRoads(*m_level, rows); }

    cUnitPtr cell(ruk::Float x, ruk::Float y) { return m_level->getCell(ruk::Vector2(x, y)); }
    GameController& controller() { return m_level->m_controller; }

    cUnitPtr make(const char* type, const char* id = "vehicle")
    {
        return cUnit::createUnit(m_level.get(), id, typeId(type), 0, ruk::Vector2::ZERO);
    }
    // The parameter hides the inherited method of the same name, hence the explicit this.
    ruk::Int typeId(const char* type) { return this->type(type)->m_type_id; }

    // A vehicle of the type driving from the cell, and its mover.
    boost::shared_ptr<MoveActionItem> drive(const char* type, ruk::Float x, ruk::Float y)
    {
        controller().moveVehicle(make(type), cell(x, y));
        return newest<MoveActionItem>();
    }
    boost::shared_ptr<MovePedAction> walk(ruk::Float x, ruk::Float y)
    {
        controller().movePed(make("Stroller", "ped"), cell(x, y));
        return newest<MovePedAction>();
    }
    // The action of the class registered last, empty when that one is of another class
    // or has left already.
    template <class Action>
    boost::shared_ptr<Action> newest()
    {
        // The last id may belong to an action that has already left the table, so it is looked up
        // and not assumed present.
        const auto& table = controller().getStartedActions();
        auto found = table.find(controller().getLastId());
        return found == table.end() ? boost::shared_ptr<Action>()
                                    : boost::dynamic_pointer_cast<Action>(found->second);
    }
    template <class Action>
    std::vector<boost::shared_ptr<Action>> running()
    {
        std::vector<boost::shared_ptr<Action>> found;
        for (const auto& entry : controller().getStartedActions())
            if (auto action = boost::dynamic_pointer_cast<Action>(entry.second))
                found.push_back(action);
        return found;
    }
    size_t count(ActionTypes type) const
    {
        size_t n = 0;
        for (const auto& entry : m_level->m_controller.getStartedActions())
            n += entry.second->getType() == type ? 1 : 0;
        return n;
    }
    // The road cells a unit holds.
    std::vector<ruk::Vector2> held(const cUnitPtr& unit) const
    {
        std::vector<ruk::Vector2> cells;
        // Without the check on unit, an empty pointer would match every cell that has no occupant.
        for (const cUnitPtr& c : m_level->m_cells)
            if (unit && c->getOccupant() == unit)
                cells.push_back(c->getCellPos());
        return cells;
    }
    size_t errors(const std::string& text) const
    {
        size_t n = 0;
        // Counts log lines, not occurrences: a line must hold both the error mark and the text,
        // and adds one however often the text repeats.
        for (const std::string& line : m_log.lines())
            n += line.find("Error: ") != std::string::npos && line.find(text) != std::string::npos ? 1 : 0;
        return n;
    }

    void frame(ruk::Float dt = FRAME)
    {
        // The clock moves first so that the controller's pass sees the new time. dt goes through
        // whole, without being split into shorter steps.
        m_clock->update(dt);
        controller().Update();
    }
    void frames(int n)
    {
        // 64 frames make exactly one second; Fast at its full 2 cells/s covers 1/32 of a cell in
        // each.
        for (int i = 0; i < n; ++i)
            frame();
    }

    cGameConstants m_constants;
    cScriptedDraws m_draws;
    // Created before the constructor body runs, so it already exists when the level is made there.
    ruk::cTime* m_clock = new ruk::cTime();
    std::unique_ptr<cTrafficLevel> m_level;
};
