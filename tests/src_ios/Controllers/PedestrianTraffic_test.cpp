/*
 * Checks pedestrians walking along roads laid out as text maps, and the spawner that puts them
 * there. The random draw is fixed through m_draws, so choices that would vary in play are
 * repeatable. Walkers cover one cell per second and a second has 64 frames, which turns the frame
 * counts into distances. The last test saves and loads running traffic, of which only headers are
 * written and nothing comes back.
 */
#include "Controllers/SpawnPedAction.h"
#include "Controllers/SpawnVehicleAction.h"
#include "cTrafficFixture.h"
#include <OgreDataStream.h>

using namespace ruk;

namespace
{

typedef cTrafficFixture PedestrianTraffic;

TEST_F(PedestrianTraffic, AStretchOfFewerThanThreeCellsIsRefused)
{
    // A draw from each quarter of the range 0 to 1, so that the outcome does not depend on which
    // direction is tried first.
    lay(STRAIGHT);
    // From (1, 0): -x reaches one road cell, +y one, -y none; only +x reaches four.
    for (Float draw : {0.0f, 0.3f, 0.55f, 0.99f})
    {
        m_draws.m_draw = draw;
        auto walker = walk(1, 0);
        ASSERT_TRUE(walker) << draw;
        EXPECT_EQ(walker->getDirection(), Vector2(1, 0)) << draw;
        // Four cells are reached from (1, 0), namely x = 2, 3, 4 and 5, and the last one is the
        // end.
        EXPECT_EQ(walker->getStretchEnd(), cell(5, 0)) << draw;
        EXPECT_EQ(walker->getNextCell(), cell(2, 0)) << draw;
        EXPECT_EQ(walker->getUnit()->getState(), US_MOVE00) << draw;
        walker->finish();
    }
}

TEST_F(PedestrianTraffic, AWalkerKeepsToTheRoadsOuterEdgeAndVanishesAtARoadEnd)
{
    lay(STRAIGHT);
    auto upper = walk(1, 0);
    auto lower = walk(1, 1);
    const cUnitPtr ped = upper->getUnit();
    frame();
    // Row 0 has its neighbour lane at +y, so it walks at -y; row 1 the other way.
    EXPECT_FLOAT_EQ(upper->getPosition().y, -0.4f);
    // Both keep 0.4 away from the middle of their row, on opposite sides: 0 - 0.4 and 1 + 0.4.
    EXPECT_FLOAT_EQ(lower->getPosition().y, 1.4f);
    // At one cell per second a single frame moves the walker by FRAME cells.
    EXPECT_FLOAT_EQ(upper->getPosition().x, 1 + FRAME);
    EXPECT_EQ(ped->getPosition(), m_level->fromCellsToScreenPos(upper->getPosition()));
    // In (1, 0), between (1, 0) of depth 1 and the cell ahead of depth 2.
    EXPECT_FLOAT_EQ(ped->getDeep(), 2.1f);

    // Four seconds are four cells, from x = 1 to the road end at x = 5.
    frames(64 * 4);
    EXPECT_FALSE(upper->isRunning()) << "the exit end (5, 0) ends its walk";
    EXPECT_FALSE(ped->isVisible());
    // A walker that leaves does not count as a finished action for the level.
    EXPECT_EQ(m_level->m_finished, 0);
}

TEST_F(PedestrianTraffic, AWalkerInAVehiclesCellIsDrawnJustBeforeOrBehindIt)
{
    lay(STRAIGHT);
    auto walker = walk(1, 1);
    const cUnitPtr car = make("Fast");
    // The car does not drive here; it is only entered as the occupant, which is what makes the
    // walker compare itself with it.
    cell(1, 1)->setOccupant(car);
    // The walker is drawn one step from its cell's depth of 2: 3 while the car is above it on the
    // screen, 1 while the car is below. The first case returns at the end to show that the order
    // is worked out again each frame.
    const struct
    {
        Vector2 car_at;
        Float deep;
    } cases[] = {{Vector2(0, 0), 3}, {Vector2(2000, 2000), 1}, {Vector2(0, 0), 3}};
    for (const auto& c : cases)
    {
        car->setPosition(c.car_at);
        frame();
        // The cell (1, 1) has depth 2; the walker walks at y 1.4, below any car at the top.
        EXPECT_FLOAT_EQ(walker->getUnit()->getDeep(), c.deep) << c.car_at;
    }
}

TEST_F(PedestrianTraffic, ACrossingIsCrossedTowardTheNextStretch)
{
    // Two roads, each two cells wide, meet in the four cells with x and y of 3 or 4.
    lay({"...##...", "...##...", "...##...", "########", "########", "...##...", "...##...", "...##..."});
    m_draws.m_draw = 0;
    auto walker = walk(1, 4);
    ASSERT_EQ(walker->getDirection(), Vector2(1, 0));
    EXPECT_EQ(walker->getStretchEnd(), cell(3, 4)) << "a stretch stops right after a crossing cell";
    // In the crossing, +x counts (3, 4), (4, 4) only and is refused; it turns to +y.
    Float time = 0;
    // The time limit makes a walker that never arrives fail the test instead of hanging it.
    while (walker->isRunning() && walker->getCell() != cell(3, 4) && time < 5)
    {
        frame();
        time += FRAME;
    }
    ASSERT_TRUE(walker->isRunning());
    EXPECT_EQ(walker->getDirection(), Vector2(0, 1));
    EXPECT_EQ(walker->getNextCell(), cell(3, 5));
    EXPECT_EQ(walker->getUnit()->getState(), US_MOVE03);
    const Vector2 before = walker->getPosition();
    frame();
    const Vector2 step = walker->getPosition() - before;
    // The expected step points straight at (3, 5) from wherever the walker stands, scaled to one
    // frame's distance, so it may be slanted although the direction is +y.
    const Vector2 toward = (Vector2(3, 5) - before).normalisedCopy() * FRAME;
    EXPECT_NEAR(step.x, toward.x, 1e-5f);
    EXPECT_NEAR(step.y, toward.y, 1e-5f);
}

class ShortLivedPedestrians : public cTrafficFixture
{
protected:
    // The settings give pedestrians a life time of 0.
    ShortLivedPedestrians() : cTrafficFixture(true, "1 0 0", "max_turn_speed='1' ped_live_time='0'") {}
};

TEST_F(ShortLivedPedestrians, AWalkerWithoutLifeTimeGoesOnItsFirstUpdate)
{
    lay(STRAIGHT);
    auto walker = walk(1, 0);
    const cUnitPtr ped = walker->getUnit();
    // A frame of no length must not end the walker even though its life time is already 0; the
    // first frame with real time does.
    frame(0);
    EXPECT_TRUE(walker->isRunning()) << "a frame without time takes no life";
    frame();
    EXPECT_FALSE(walker->isRunning());
    EXPECT_FALSE(ped->isVisible());
    EXPECT_EQ(count(AT_MOVE_PED), 0u);
}

TEST_F(PedestrianTraffic, TheSpawnerPutsPedestriansOnLaneCellsAndEndsAtOnceWithoutAny)
{
    lay({"########", "########"});
    // Both ends of the interval are equal, so every delay is 0.5 s, which is 32 frames.
    m_level->m_interval = Vector2(0.5f, 0.5f);
    controller().startPeds();
    frames(32);
    auto walkers = running<MovePedAction>();
    ASSERT_EQ(walkers.size(), 1u);
    EXPECT_EQ(walkers.front()->getCell()->getRoadKind(), 0);
    EXPECT_EQ(walkers.front()->getUnit()->unitType()->m_name, "Stroller");
    frames(32);
    EXPECT_EQ(running<MovePedAction>().size(), 2u);

    // Ends only: no lane cell at all.
    controller().Stop();
    // A new level also brings a new, empty controller, and its cell offsets have to be set again
    // before the road is laid.
    m_level.reset(new cTrafficLevel());
    m_level->m_cell_offset_right = Vector2(40, 20);
    m_level->m_cell_offset_down = Vector2(-40, 20);
    lay({"####", "####", "####", "####"});
    controller().startPeds();
    EXPECT_EQ(count(AT_SPAWN_PED), 1u);
    // The spawner still registers when started and finds out on its first update that it has
    // nowhere to put anyone.
    frame();
    EXPECT_EQ(count(AT_SPAWN_PED), 0u);
    EXPECT_EQ(m_level->m_finished, 0) << "an ended spawner does not make the level recompute";
}

TEST_F(PedestrianTraffic, TheSpawnerWaitsTheLevelsPedestrianDelayBeforeEachPedestrian)
{
    // The level draws the delay from its traffic interval.
    m_level->m_interval = Vector2(1, 3);
    m_draws.m_draw = 0.5f;
    // The qualified call goes past the test level's own version to the base one. A draw of 0.5
    // between 1 and 3 gives 1 + 0.5 * 2 = 2.
    EXPECT_FLOAT_EQ(m_level->cGameBase::getPedSpawnDelay(), 2);

    lay({"########", "########"});
    // The interval is made much shorter than the delay, so a spawner that used the interval would
    // show itself after 16 frames.
    m_level->m_interval = Vector2(0.25f, 0.25f);
    m_level->m_ped_delay = 1.0f;
    controller().startPeds();
    EXPECT_EQ(m_level->m_ped_delays, 1) << "the first countdown";
    // One frame short of the 64 that make up the 1 s delay.
    frames(63);
    EXPECT_TRUE(running<MovePedAction>().empty()) << "not after the interval: after the level's delay";
    frame();
    EXPECT_EQ(running<MovePedAction>().size(), 1u);
    // The level is asked again after each pedestrian, so a delay can differ from the one before.
    EXPECT_EQ(m_level->m_ped_delays, 2) << "the next countdown";
    frames(63);
    EXPECT_EQ(running<MovePedAction>().size(), 1u);
    frame();
    EXPECT_EQ(running<MovePedAction>().size(), 2u);
}

TEST_F(PedestrianTraffic, ASaveHoldsOnlyTheHeadersOfTheTrafficAndTheLoadDropsThem)
{
    lay(STRAIGHT);
    // A fixed 0.25 s is 16 frames, so each spawner has sent out exactly one by the count below.
    m_level->m_interval = Vector2(0.25f, 0.25f);
    controller().startVehicles(10, 10);
    controller().startPeds();
    frames(16);
    ASSERT_EQ(controller().getStartedActions().size(), 4u) << "two spawners, a vehicle and a pedestrian";
    Ogre::MemoryDataStream out(1024);
    controller().save(out, std::map<cUnitPtr, Int>());
    // Four headers after the count and no bodies: traffic records carry nothing else.
    EXPECT_EQ(out.tell(), 4u + 4 * ActionItem::HEADER_SIZE);

    // Reads from the buffer of out without owning it.
    Ogre::MemoryDataStream in(out.getPtr(), out.tell(), false);
    // The same controller loads the section, so it has to be emptied first for the check below to
    // mean anything.
    controller().Stop();
    controller().load(in, tUnitsPtrVector());
    EXPECT_TRUE(controller().getStartedActions().empty());
    // Load must consume the whole section even though it keeps none of it, or data stored after it
    // would be read from the wrong place.
    EXPECT_EQ(in.tell(), out.tell());
    for (const cUnitPtr& c : m_level->m_cells)
        EXPECT_EQ(c->getOccupant(), cUnitPtr()) << "the vehicles are gone";

    // The traffic starts again as the level runs.
    controller().startVehicles(10, 10);
    controller().startPeds();
    frames(16);
    EXPECT_EQ(count(AT_MOVE), 1u);
    EXPECT_EQ(count(AT_MOVE_PED), 1u);
}
}
