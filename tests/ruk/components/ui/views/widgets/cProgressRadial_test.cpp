#include "core/cXml.h"
#include "ui/views/widgets/cProgressRadial.h"
#include "support/cLogCapture.h"
#include "support/xmlText.h"
#include <gtest/gtest.h>

using namespace ruk;

namespace
{
struct sFanCase
{
    const char* name;
    Bool increase;
    Bool clockwise;
    Float progress;
    Float maxValue;
    UInt sides;
    Bool inverceX;
    size_t vertices;
    // The first and the last rim vertex: position and texture coordinate.
    Vector2 first, firstUv, last, lastUv;
};

void PrintTo(const sFanCase& c, std::ostream* out) { *out << c.name; }

class ProgressRadialFan : public ::testing::TestWithParam<sFanCase>
{
};

const Float NEAR = 1e-4f;

void expectNear(const Vector2& expected, const Vector2& actual, const char* what)
{
    EXPECT_NEAR(expected.x, actual.x, NEAR) << what;
    EXPECT_NEAR(expected.y, actual.y, NEAR) << what;
}

// A disc of radius 20 (the width; the height is not used) centred on (100, 100) over
// the whole of a one-pixel image.
TEST_P(ProgressRadialFan, SectorOfTheDisc)
{
    const sFanCase& c = GetParam();
    cProgressRadial bar(nullptr);
    bar.setPosition(Vector2(100, 100));
    bar.setSize(Vector2(40, 80));
    bar.setTextureRect(cRect(0, 0, 1, 1));
    bar.setInverceX(c.inverceX);
    bar.setIncrease(c.increase);
    bar.setClockwise(c.clockwise);
    bar.setMaxValue(c.maxValue);
    bar.setProgress(c.progress);
    bar.setSides(c.sides);
    bar.markChanged();
    const sSpriteElement& fan = bar.getSprite();
    EXPECT_EQ(Ogre::RenderOperation::OT_TRIANGLE_FAN, fan.operationType);
    ASSERT_EQ(c.vertices, size_t(fan.vertexCount));
    ASSERT_EQ(c.vertices, fan.vertices.size());
    expectNear(Vector2(100, 100), fan.vertices[0].position, "centre");
    expectNear(Vector2(0.5f, 0.5f), fan.vertices[0].uv, "centre texture");
    expectNear(c.first, fan.vertices[1].position, "first rim vertex");
    expectNear(c.firstUv, fan.vertices[1].uv, "first rim texture");
    expectNear(c.last, fan.vertices.back().position, "last rim vertex");
    expectNear(c.lastUv, fan.vertices.back().uv, "last rim texture");
}

const Vector2 UP(100, 80), RIGHT(120, 100), DOWN(100, 120), LEFT(80, 100);
const Vector2 UV_UP(0.5f, 0), UV_RIGHT(1, 0.5f), UV_DOWN(0.5f, 1), UV_LEFT(0, 0.5f);

INSTANTIATE_TEST_SUITE_P(
    Sectors, ProgressRadialFan,
    ::testing::Values(
        sFanCase{"increase_empty", true, false, 0, 1, 16, false, 2, UP, UV_UP, UP, UV_UP},
        sFanCase{"increase_full", true, false, 1, 1, 16, false, 18, UP, UV_UP, UP, UV_UP},
        sFanCase{"decrease_full", false, false, 0, 1, 16, false, 18, UP, UV_UP, UP, UV_UP},
        sFanCase{"decrease_empty", false, false, 1, 1, 16, false, 2, UP, UV_UP, UP, UV_UP},
        // A quarter from 12 to 3 o'clock, and from 9 to 12 o'clock.
        sFanCase{"quarter_clockwise", true, true, 0.25f, 1, 16, false, 6, UP, UV_UP, RIGHT, UV_RIGHT},
        sFanCase{"quarter_counter_clockwise", true, false, 0.25f, 1, 16, false, 6, LEFT, UV_LEFT, UP, UV_UP},
        sFanCase{"progress_clamped", true, true, 2, 1, 16, false, 18, UP, UV_UP, UP, UV_UP},
        // Two sides become three; half a circle ends with a short step at 6 o'clock.
        sFanCase{"three_sides_half", true, true, 0.5f, 1, 2, false, 4, UP, UV_UP, DOWN, UV_DOWN},
        sFanCase{"zero_sides_half", true, true, 0.5f, 1, 0, false, 4, UP, UV_UP, DOWN, UV_DOWN},
        // No maximum: the fraction is 0.
        sFanCase{"zero_max", false, true, 0.5f, 0, 16, false, 18, UP, UV_UP, UP, UV_UP},
        // Mirrored: the right rim takes the left of the picture.
        sFanCase{"quarter_mirrored", true, true, 0.25f, 1, 16, true, 6, UP, UV_UP, RIGHT, UV_LEFT}),
    [](const ::testing::TestParamInfo<sFanCase>& info) { return String(info.param.name); });

TEST(ProgressRadial, StoredValuesAreCorrectedWhenBuilt)
{
    cProgressRadial bar(nullptr);
    bar.setSides(1);
    bar.setProgress(-2);
    bar.markChanged();
    bar.getSprite();
    EXPECT_EQ(3u, bar.getSides());
    EXPECT_FLOAT_EQ(0, bar.getProgress());
}

TEST(ProgressRadial, AnAngleOffsetTurnsTheFixedEdge)
{
    cProgressRadial bar(nullptr);
    bar.setPosition(Vector2(100, 100));
    bar.setSize(Vector2(40, 40));
    bar.setAngleOffset(90);
    bar.setClockwise(true);
    bar.setIncrease(true);
    bar.setProgress(0.25f);
    bar.markChanged();
    const sSpriteElement& fan = bar.getSprite();
    expectNear(RIGHT, fan.vertices[1].position, "fixed edge at 3 o'clock");
    expectNear(DOWN, fan.vertices.back().position, "moving edge at 6 o'clock");
}

// Numbers that drive the drawing loop are brought into range at load, naming the file,
// the element and the attribute.
TEST(ProgressRadial, LoadingBringsSidesAndAngleIntoRange)
{
    cLogCapture log;
    cProgressRadial bar(nullptr);
    auto xml = xmlDocument("<Bar Sides='200000000' AngleOffset='2e9'/>", "screens/radial.xml");
    bar.loadXML(xml.get());
    EXPECT_EQ(bar.getSides(), 360u);
    EXPECT_FLOAT_EQ(bar.getAngleOffset(), 360);
    EXPECT_TRUE(log.contains("Error: Layout 'screens/radial.xml': attribute \"Sides\" of element \"Bar\" is 200000000"));
    EXPECT_TRUE(log.contains("Error: Layout 'screens/radial.xml': attribute \"AngleOffset\" of element \"Bar\""));
}

// Set from code, a far-off angle or many sides still draw a bounded rim.
TEST(ProgressRadial, AFarAngleDrawsAFullDiscInBoundedSteps)
{
    cProgressRadial bar(nullptr);
    bar.setSize(Vector2(40, 40));
    bar.setAngleOffset(2e9f);
    bar.setSides(2000000000u);
    bar.setIncrease(true);
    bar.setProgress(1);
    bar.markChanged();
    EXPECT_EQ(bar.getSprite().vertices.size(), 362u);
}
}
