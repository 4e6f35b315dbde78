/*
 * Drives vehicles over small laid-out roads and checks the movers and the spawner that makes them.
 * A mover holds one road cell at a time, hands it on as it moves and frees it when the drive ends,
 * which keeps other vehicles out. At a crossing a draw picks the way on. The spawner puts new
 * vehicles on free entry ends at intervals and picks their type by the district's weights. Draws
 * and intervals are set by the tests, so each outcome can be foretold.
 */
#include "Controllers/SpawnVehicleAction.h"
#include "cTrafficFixture.h"
#include <cmath>

using namespace ruk;

namespace
{
// A two-lane road along x from x = 0 to 5: row 1 runs toward +x from its entry end (0, 1)
// to its exit end (5, 1), row 0 the other way.
// Two roads crossing: along x in rows 3 and 4, along y in columns 3 and 4.
const std::vector<std::string> CROSSING = {"...##...", "...##...", "...##...", "########",
                                           "########", "...##...", "...##...", "...##..."};

// Gives the suite its own name; the fixture is used as it is.
typedef cTrafficFixture VehicleTraffic;

TEST_F(VehicleTraffic, AVehicleEntersAtFullSpeedHoldsOneCellAtATimeAndVanishesAtTheExit)
{
    lay(STRAIGHT);
    auto mover = drive("Fast", 0, 1);
    ASSERT_TRUE(mover);
    const cUnitPtr vehicle = mover->getUnit();
    EXPECT_EQ(mover->getSpeed(), 2);
    EXPECT_EQ(held(vehicle), std::vector<Vector2>{Vector2(0, 1)});
    EXPECT_EQ(mover->getNextCell(), cell(1, 1));

    Float last_x = 0;
    int frames_run = 0;
    // The limit of 400 frames ends the loop if the vehicle gets stuck; the drive itself needs
    // about 144.
    for (; frames_run < 400 && mover->isRunning(); ++frames_run)
    {
        frame();
        // The last frame frees the cell, so the checks below would fail on an empty list.
        if (!mover->isRunning())
            break;
        const std::vector<Vector2> cells = held(vehicle);
        ASSERT_EQ(cells.size(), 1u) << "frame " << frames_run;
        EXPECT_GE(cells[0].x, last_x) << "it keeps to its lane, forward";
        EXPECT_EQ(cells[0].y, 1);
        EXPECT_NE(cells[0], Vector2(5, 1)) << "the exit end is left in the frame it is reached";
        last_x = cells[0].x;
    }
    EXPECT_FALSE(mover->isRunning());
    EXPECT_EQ(last_x, 4) << "the last cell held before the exit end";
    EXPECT_TRUE(held(vehicle).empty());
    EXPECT_FALSE(vehicle->isVisible());
    EXPECT_EQ(count(AT_MOVE), 0u);
    EXPECT_EQ(m_level->m_finished, 0) << "traffic does not make the level recompute";
    // Five cells at 2 cells per second, less the half cell into the exit end.
    EXPECT_NEAR(frames_run * FRAME, 2.25f, 0.1f);
}

TEST_F(VehicleTraffic, AVehicleIsDrawnOnItsLaneSideAtItsHeadingAndAboveTheCellsItCrosses)
{
    lay(STRAIGHT);
    auto mover = drive("Fast", 0, 1);
    // A short drive of a quarter cell, so the vehicle is still near the start of the road and has
    // no cell behind it.
    frames(8);
    const cUnitPtr vehicle = mover->getUnit();
    EXPECT_EQ(vehicle->getState(), US_MOVE00);
    // A quarter cell toward +y of the centre line, a step of 40 by 20 per cell along x.
    const Vector2 path = mover->getPathPosition();
    EXPECT_NEAR(path.y, 1, 1e-5f);
    const Vector2 expected = m_level->fromCellsToScreenPos(path + Vector2(0, 0.25f));
    EXPECT_NEAR(vehicle->getPosition().x, expected.x, 1e-3f);
    EXPECT_NEAR(vehicle->getPosition().y, expected.y, 1e-3f);
    // The cells (0, 1) and (1, 1) have depths 1 and 2; the cell behind does not exist.
    EXPECT_FLOAT_EQ(vehicle->getDeep(), 2.1f);

    // Row 0 runs toward -x and its entry end is at x = 5, so this vehicle shows the opposite
    // heading.
    auto back = drive("Fast", 5, 0);
    frames(2);
    EXPECT_EQ(back->getUnit()->getState(), US_MOVE06);
}

TEST_F(VehicleTraffic, TheSpawnerUsesFreeEntryEndsOnlyAndNeverSpawnsWithAnIntervalOfZero)
{
    lay(STRAIGHT);
    m_level->m_interval = Vector2(0.5f, 0.5f);
    controller().startVehicles(10, 10);
    // Both entry ends held by parked vehicles.
    const cUnitPtr parked_a = make("Slow"), parked_b = make("Slow");
    cell(0, 1)->setOccupant(parked_a);
    cell(5, 0)->setOccupant(parked_b);
    // 64 frames are one second, enough for two attempts at intervals of 0.5.
    frames(64);
    EXPECT_EQ(count(AT_MOVE), 0u) << "no free entry end for a second of attempts";
    EXPECT_EQ(count(AT_SPAWN_VEHICLE), 1u) << "the spawner keeps trying";

    cell(5, 0)->setOccupant(cUnitPtr());
    // Half a second, one interval. The end at (0, 1) is still held, so the new vehicle can only
    // appear at (5, 0).
    frames(32);
    ASSERT_EQ(count(AT_MOVE), 1u) << "the next attempt after the end was freed";
    EXPECT_EQ(running<MoveActionItem>().front()->getCurrentCell(), cell(5, 0));

    // An interval of 0 .. 0 switches the spawner off.
    controller().Stop();
    // With this end free again, the interval alone can keep vehicles away.
    cell(0, 1)->setOccupant(cUnitPtr());
    m_level->m_interval = Vector2::ZERO;
    controller().startVehicles(10, 10);
    frames(640);
    EXPECT_EQ(count(AT_MOVE), 0u);
}

TEST_F(VehicleTraffic, AMoverWithoutACellAheadOrWithAHeldCellLogsTheCellAndLeavesItsCellFree)
{
    // A lane that ends in a lane cell: (5, 1) runs toward +x into nothing.
    lay(STRAIGHT);
    // Turns the exit end into a plain lane cell, so the mover looks for a cell beyond it instead
    // of ending its drive there.
    cell(5, 1)->setRoadKind(0);
    auto mover = drive("Fast", 4, 1);
    ASSERT_TRUE(mover);
    frames(64);
    EXPECT_FALSE(mover->isRunning());
    // Both the cell where it stopped and the one it came from must be free, or the lane would stay
    // blocked for later vehicles.
    EXPECT_EQ(cell(5, 1)->getOccupant(), cUnitPtr());
    EXPECT_EQ(cell(4, 1)->getOccupant(), cUnitPtr());
    EXPECT_EQ(errors("finds no road cell ahead of (5, 1) at (6, 1)"), 1u);

    // A cell held by another vehicle is not taken over.
    auto first = drive("Fast", 0, 1);
    // The refused drive gives no mover, and the first vehicle keeps the cell.
    EXPECT_FALSE(drive("Slow", 0, 1));
    EXPECT_EQ(cell(0, 1)->getOccupant(), first->getUnit());
    EXPECT_EQ(errors("finds its cell (0, 1) held by another"), 1u);
}

// Which way a vehicle takes through the crossing by the draw, and how long its turn lasts.
struct sManeuverCase
{
    // Side of the road the traffic keeps to; it goes to the fixture, which is built before the
    // test body runs.
    bool right_side;
    Float draw;
    Vector2 from;
    // For a vehicle heading +x, 1 goes straight on, 2 turns toward -y and 3 toward +y.
    int maneuver;
    Vector2 target;
    // Seconds the turn takes, or 0 for going straight on.
    Float turn_time;
};

class VehicleManeuvers : public cTrafficFixture, public ::testing::WithParamInterface<sManeuverCase>
{
protected:
    VehicleManeuvers() : cTrafficFixture(GetParam().right_side) {}
};

TEST_P(VehicleManeuvers, EachWayThroughTheCrossingReachesItsTargetInTime)
{
    const sManeuverCase& c = GetParam();
    lay(CROSSING);
    m_draws.m_draw = c.draw;
    auto mover = drive("Fast", c.from.x, c.from.y);
    ASSERT_TRUE(mover);
    EXPECT_EQ(mover->getManeuver(), c.maneuver);
    EXPECT_EQ(mover->getNextCell(), cell(c.target.x, c.target.y));
    EXPECT_FLOAT_EQ(mover->getTurnTime(), c.turn_time);
    const cUnitPtr vehicle = mover->getUnit();
    Float time = 0;
    // The 10-second limit keeps a vehicle that misses its target from looping forever.
    while (mover->getCurrentCell() != cell(c.target.x, c.target.y) && time < 10)
    {
        frame();
        time += FRAME;
        ASSERT_TRUE(mover->isRunning());
        // Both turns, 2 and 3, are held to the turning speed; straight on may keep the full 2
        // cells per second.
        EXPECT_LE(mover->getSpeed(), c.maneuver >= 2 ? TURN_SPEED : 2.0f);
    }
    // A turn may run over by one frame at most, because time is counted in whole frames.
    if (c.turn_time > 0)
        EXPECT_LE(time, c.turn_time + FRAME);
    else
        EXPECT_NEAR(time, 2.5f / 2, 0.1f) << "two and a half cells across at full speed";
    EXPECT_EQ(held(vehicle), std::vector<Vector2>{c.target});
}

// A quarter circle of radius 1 is pi / 2 cells long, as from (2, 4) to (3, 5).
const Float NEAR_TURN = Ogre::Math::HALF_PI / cTrafficFixture::TURN_SPEED;
// The turn across the other lane has radius 2, as from (2, 4) to (4, 2), so its quarter circle is
// pi cells long.
const Float FAR_TURN = Ogre::Math::PI / cTrafficFixture::TURN_SPEED;

// The same three draws on both sides of the road: 0 goes straight on, 0.5 takes the near turn and
// 0.9 the far one. Changing sides swaps which of maneuvers 2 and 3 is the near turn.
INSTANTIATE_TEST_SUITE_P(
    RightAndLeftSideRoads, VehicleManeuvers,
    ::testing::Values(sManeuverCase{true, 0.0f, Vector2(2, 4), 1, Vector2(5, 4), 0},
                      sManeuverCase{true, 0.5f, Vector2(2, 4), 3, Vector2(3, 5), NEAR_TURN},
                      sManeuverCase{true, 0.9f, Vector2(2, 4), 2, Vector2(4, 2), FAR_TURN},
                      sManeuverCase{false, 0.0f, Vector2(2, 3), 1, Vector2(5, 3), 0},
                      sManeuverCase{false, 0.5f, Vector2(2, 3), 2, Vector2(3, 2), NEAR_TURN},
                      sManeuverCase{false, 0.9f, Vector2(2, 3), 3, Vector2(4, 5), FAR_TURN}));

TEST_F(VehicleTraffic, ACrossingWithoutAWayOnEndsTheDriveAtItsLastCell)
{
    // The crossing's cells are there, but nothing lies beyond them.
    lay({"####", "####"});
    // Columns 0 and 1 become a lane toward +x, and columns 2 and 3 below become the crossing. The
    // kinds are set by hand because this patch has no road leading out.
    for (const cUnitPtr& c : m_level->m_cells)
        if (c->isTypeOf("RoadCell") && c->getCellPos().x < 2)
        {
            c->setRoadKind(0);
            c->setRoadDir(Vector2(1, 0));
        }
    for (Float x : {2.0f, 3.0f})
        for (Float y : {0.0f, 1.0f})
        {
            cell(x, y)->setRoadKind(3);
            cell(x, y)->setRoadDir(Vector2::ZERO);
        }
    auto mover = drive("Fast", 1, 1);
    // The way through is chosen on the cell before the crossing, so the drive already fails at its
    // start and must give cell (1, 1) back.
    EXPECT_FALSE(mover);
    EXPECT_EQ(cell(1, 1)->getOccupant(), cUnitPtr());
    EXPECT_EQ(errors("finds no road out of the crossing at (2, 1)"), 1u);
}

TEST_F(VehicleTraffic, AFollowerBrakesBehindASlowerVehicleAndNeverEntersItsCell)
{
    lay({"################", "################"});
    // Three cells ahead on the same lane, so the faster vehicle has room to come up and must then
    // brake.
    auto slow = drive("Slow", 3, 1);
    auto fast = drive("Fast", 0, 1);
    const cUnitPtr slow_unit = slow->getUnit(), fast_unit = fast->getUnit();
    bool braked = false;
    for (int i = 0; i < 64 * 6 && slow->isRunning() && fast->isRunning(); ++i)
    {
        frame();
        const std::vector<Vector2> a = held(slow_unit), b = held(fast_unit);
        ASSERT_EQ(a.size(), 1u);
        ASSERT_EQ(b.size(), 1u);
        // Strictly less: the two may be neighbours but must not share a cell.
        EXPECT_LT(b[0].x, a[0].x) << "the follower stays behind";
        EXPECT_GE(fast->getSpeed(), 0);
        // Remembers any moment below the full speed of 2, since the follower may have sped up
        // again by the end of the loop.
        braked = braked || fast->getSpeed() < 2;
    }
    EXPECT_TRUE(braked);
    EXPECT_EQ(slow_unit->getMoveSpeed(), 2) << "the slower one is pushed to the follower's pace";
    // The unit's move speed is checked for the exact new pace, the mover's own speed just for
    // being above 0.5, as it may still be gaining.
    EXPECT_GT(slow->getSpeed(), 0.5f);
}

// Weighted choices by the district's weights: (0, 3, 1) in district 0, all 0 in district 1.
class VehicleWeights : public cTrafficFixture
{
protected:
    VehicleWeights() : cTrafficFixture(true, "0 3 1") {}
};

TEST_F(VehicleWeights, ATypeOfWeightZeroNeverComesAndTheOthersComeByTheirWeights)
{
    lay(STRAIGHT);
    // One interval is 16 frames, so each round of the loop below sees one new vehicle.
    m_level->m_interval = Vector2(0.25f, 0.25f);
    controller().startVehicles(10, 10);
    std::map<String, int> made;
    // With a weight total of 4, a draw gives the whole part of 4 times it, plus 1. 0.74 gives 2.96
    // and so 3, still the second type; 0.76 gives 3.04 and so 4, the third. Six draws fall below
    // 0.75 and three above.
    for (Float draw : {0.0f, 0.1f, 0.3f, 0.5f, 0.7f, 0.74f, 0.76f, 0.9f, 0.999f})
    {
        m_draws.m_draw = draw;
        frames(16);
        auto movers = running<MoveActionItem>();
        ASSERT_EQ(movers.size(), 1u) << draw;
        ++made[movers.front()->getUnit()->unitType()->m_name];
        // Ends the drive so that its entry end is free and the next round again counts a single
        // mover.
        movers.front()->finish();
    }
    EXPECT_EQ(made.count("Fast"), 0u);
    // A draw d of 1 .. 4: 1 to 3 the second type, 4 the third.
    EXPECT_EQ(made["Slow"], 6);
    EXPECT_EQ(made["Mid"], 3);
}

TEST_F(VehicleWeights, ADistrictWhereEveryWeightIsZeroHasNoVehicles)
{
    lay(STRAIGHT);
    // Set before the start, so that the spawner finds the weights of district 1.
    m_level->m_district = 1;
    controller().startVehicles(10, 10);
    frames(256);
    EXPECT_EQ(count(AT_MOVE), 0u);
    // Unlike held entry ends, which may come free and keep the spawner trying, weights of zero end
    // it.
    EXPECT_EQ(count(AT_SPAWN_VEHICLE), 0u) << "nothing left to spawn: the spawner ends";
}
}
