/*
 * Checks the rectangle's constructors, comparison, containment and conversion to whole numbers,
 * then the rotation helpers. Rotation is tested both as a direct turn of a vector and through a
 * matrix, and the two must agree.
 */
#include "utils/cRect.h"
#include "utils/rotation.h"
#include <gtest/gtest.h>
#include <cmath>

using namespace ruk;

TEST(Rect, ConstructionSizeCentreAndInflate)
{
    // Four numbers are x, y, width and height, while two vectors are opposite corners: 10 + 30 =
    // 40 and 20 + 40 = 60.
    cRect rect(10, 20, 30, 40);
    EXPECT_EQ(rect, cRect(Vector2(10, 20), Vector2(40, 60)));
    EXPECT_EQ(rect.getSize(), Vector2(30, 40));
    EXPECT_EQ(rect.getCenter(), Vector2(25, 40));
    // The four numbers of an IntRect are edges, not a size.
    EXPECT_EQ(cRect(IntRect(1, 2, 3, 4)), cRect(Vector2(1, 2), Vector2(3, 4)));
    EXPECT_EQ(cRect(), cRect(0, 0, 0, 0));
    cRect grown = rect;
    // The rectangle itself grows and is returned. The margin goes on each side, so 5 makes it 10
    // wider and 10 higher.
    EXPECT_EQ(&grown.inflate(Vector2(5, 5)), &grown);
    EXPECT_EQ(grown, cRect(Vector2(5, 15), Vector2(45, 65)));
}

TEST(Rect, ContainsStrictlyAndCompares)
{
    const cRect outer(0, 0, 10, 10);
    const cRect copy = outer;
    // Equal rectangles share all their edges, so neither contains the other.
    EXPECT_FALSE(outer.contains(copy));
    EXPECT_TRUE(outer == copy);
    EXPECT_FALSE(outer != copy);
    EXPECT_TRUE(outer.contains(cRect(1, 1, 8, 8)));
    EXPECT_FALSE(outer.contains(cRect(0, 1, 5, 5))) << "a shared edge";
    EXPECT_TRUE(outer != cRect(0, 0, 10, 11));
}

TEST(Rect, ToIntRectTruncatesTowardZero)
{
    const IntRect truncated = cRect(Vector2(1.9f, -1.9f), Vector2(2.5f, -0.5f)).toIntRect();
    EXPECT_EQ(truncated.left, 1);
    // Rounding down would give -2 here; the fraction is cut off instead.
    EXPECT_EQ(truncated.top, -1);
    EXPECT_EQ(truncated.right, 2);
    EXPECT_EQ(truncated.bottom, 0);
}

TEST(Rotation, TurnsCounterClockwiseOnScreen)
{
    const Float pi = Float(M_PI);
    struct
    {
        // The y axis points down on the screen, so a quarter turn counter-clockwise takes (1, 0)
        // to (0, -1).
        Float angle;
        Vector2 expected;
    } cases[] = {{0, Vector2(1, 0)}, {pi / 2, Vector2(0, -1)}, {pi, Vector2(-1, 0)}, {-pi / 2, Vector2(0, 1)}};
    for (const auto& c : cases)
    {
        const Vector2 turned = rotateVector(Vector2(1, 0), c.angle);
        EXPECT_NEAR(turned.x, c.expected.x, 1e-6) << c.angle;
        EXPECT_NEAR(turned.y, c.expected.y, 1e-6) << c.angle;
        const Vector2 transformed = transformPoint(Vector2(1, 0), makeRotationMatrix(c.angle));
        EXPECT_NEAR(transformed.x, turned.x, 1e-6);
        EXPECT_NEAR(transformed.y, turned.y, 1e-6);
    }
}

TEST(Rotation, InPlaceMatchesCopyAndTranslates)
{
    sMatrix3 matrix = makeRotationMatrix(0.7f);
    // m20 and m21 hold the shift, which is why the origin lands on (3, -4) below.
    matrix.m20 = 3;
    matrix.m21 = -4;
    Vector2 point(2, 5);
    // The expected point is computed first, because the in-place call overwrites its argument.
    const Vector2 expected = transformPoint(point, matrix);
    EXPECT_EQ(&transformPointInPlace(point, matrix), &point);
    EXPECT_EQ(point, expected);
    EXPECT_EQ(transformPoint(Vector2(0, 0), matrix), Vector2(3, -4));
}
