/*
 * Pins down the plane geometry that traffic uses to turn a direction into an angle, a sector and a
 * movement state, and to make quarter turns. The functions are called directly, with no level or
 * clock.
 */
#include "Controllers/TrafficGeometry.h"
#include <gtest/gtest.h>

using namespace ruk;

namespace
{
Vector2 heading(Float degrees)
{
    const Float a = Ogre::Degree(degrees).valueRadians();
    return Vector2(std::cos(a), std::sin(a));
}

TEST(TrafficDirections, AnglesLieInTheHalfOpenCircleAndAZeroDirectionHasAngleZero)
{
    EXPECT_FLOAT_EQ(getDirAngle(Vector2(1, 0)), 0);
    EXPECT_FLOAT_EQ(getDirAngle(Vector2(0, 3)), Ogre::Math::HALF_PI);
    EXPECT_FLOAT_EQ(getDirAngle(Vector2(-2, 0)), Ogre::Math::PI);
    EXPECT_FLOAT_EQ(getDirAngle(Vector2(0, -1)), -Ogre::Math::HALF_PI);
    EXPECT_EQ(getDirAngle(Vector2::ZERO), 0);
}

// Sector 0 reaches from -15 to 15 degrees, so 14.9 and -14 fall in it while -16 falls in 11.
// Negative angles wrap: -150 is 210, and 210 / 30 gives sector 7.
TEST(TrafficDirections, TwelveSectorsOfThirtyDegreesCentredOnTheAxesGiveTheMovementStates)
{
    const struct
    {
        Float degrees;
        eUnitState state;
    } cases[] = {{0, US_MOVE00},    {14.9f, US_MOVE00}, {29, US_MOVE01},   {90, US_MOVE03},  {180, US_MOVE06},
                 {-90, US_MOVE09},  {-29, US_MOVE11},   {-16, US_MOVE11},  {-14, US_MOVE00}, {359, US_MOVE00},
                 {130, US_MOVE04},  {-150, US_MOVE07}};
    for (const auto& c : cases)
        EXPECT_EQ(movementState(heading(c.degrees), 12), c.state) << c.degrees << " degrees";
    Float a = Ogre::Degree(29).valueRadians();
    EXPECT_EQ(getDirIndex(a, 12), 1);
    EXPECT_EQ(getDirIndex(Ogre::Math::TWO_PI - 0.001f, 12), 0) << "just below a full turn wraps to sector 0";
}

// Sectors are 90 degrees wide here, and sector k gives state 3k, so both counts share one set of
// states.
TEST(TrafficDirections, ThePedestriansFourDirectionsGiveEveryThirdState)
{
    EXPECT_EQ(movementState(Vector2(1, 0), 4), US_MOVE00);
    EXPECT_EQ(movementState(Vector2(0, 1), 4), US_MOVE03);
    EXPECT_EQ(movementState(Vector2(-1, 0), 4), US_MOVE06);
    EXPECT_EQ(movementState(Vector2(0, -1), 4), US_MOVE09);
}

// Compared without tolerance: a turn has to swap and negate the components, as sines and cosines
// would leave rounding errors.
TEST(TrafficDirections, QuarterTurnsAreExact)
{
    EXPECT_EQ(turnPlus(Vector2(1, 0)), Vector2(0, -1));
    EXPECT_EQ(turnMinus(Vector2(1, 0)), Vector2(0, 1));
    EXPECT_EQ(turnMinus(turnMinus(Vector2(0, -1))), Vector2(0, 1));
}
}
