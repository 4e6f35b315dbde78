#include "render/sVirtualScreen.h"
#include <gtest/gtest.h>

namespace
{
using ruk::Vector2;
using ruk::sVirtualScreen;

void expectNear(const Vector2& actual, const Vector2& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 0.01f);
    EXPECT_NEAR(actual.y, expected.y, 0.01f);
}

TEST(VirtualScreen, WindowOfTheLayoutsSizeIsOneToOne)
{
    const sVirtualScreen screen = sVirtualScreen::fit(sVirtualScreen::LAYOUT_SIZE, Vector2(1024, 768));
    EXPECT_EQ(screen.scale, Vector2(1, 1));
    EXPECT_EQ(screen.offset, Vector2(0, 0));
    EXPECT_EQ(screen.topLeft, Vector2(0, 0));
    EXPECT_EQ(screen.bottomRight, Vector2(1024, 768));
    EXPECT_EQ(screen.transform, Ogre::Matrix4::IDENTITY);
    EXPECT_EQ(screen.toVirtual(Vector2(10, 20)), Vector2(10, 20));
}

struct sFitCase
{
    Vector2 viewport, scale, offset, topLeft, bottomRight;
};

class VirtualScreenFit : public ::testing::TestWithParam<sFitCase>
{
};

TEST_P(VirtualScreenFit, FitsTheLargest4To3Area)
{
    const sFitCase& c = GetParam();
    const sVirtualScreen screen = sVirtualScreen::fit(sVirtualScreen::LAYOUT_SIZE, c.viewport);
    expectNear(screen.scale, c.scale);
    expectNear(screen.offset, c.offset);
    expectNear(screen.topLeft, c.topLeft);
    expectNear(screen.bottomRight, c.bottomRight);
    // The transform and toVirtual are inverse mappings of the same fit.
    const Ogre::Vector3 corner = screen.transform * Ogre::Vector3(1024, 768, 0);
    expectNear(Vector2(corner.x, corner.y), c.offset + Vector2(1024, 768) * c.scale);
    expectNear(screen.toVirtual(Vector2(corner.x, corner.y)), Vector2(1024, 768));
    expectNear(screen.toVirtual(Vector2(0, 0)), c.topLeft);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, VirtualScreenFit,
    ::testing::Values(
        // Wide screen: bars left and right.
        sFitCase{{1280, 720}, {0.9375f, 0.9375f}, {160, 0}, {-170.67f, 0}, {1194.67f, 768}},
        // Tall screen (5:4): bars top and bottom.
        sFitCase{{1280, 1024}, {1.25f, 1.25f}, {0, 32}, {0, -25.6f}, {1024, 793.6f}},
        // Exactly 4:3: no bars.
        sFitCase{{1600, 1200}, {1.5625f, 1.5625f}, {0, 0}, {0, 0}, {1024, 768}},
        // A window smaller than the layouts shows them smaller, whole.
        sFitCase{{320, 240}, {0.3125f, 0.3125f}, {0, 0}, {0, 0}, {1024, 768}},
        // A small window of another shape: the layouts in its middle.
        sFitCase{{200, 100}, {0.12988f, 0.13021f}, {33.5f, 0}, {-257.92f, 0}, {1281.92f, 768}}));
}
