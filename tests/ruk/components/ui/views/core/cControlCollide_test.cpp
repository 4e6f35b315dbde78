/*
 * Checks cControl::collide(), which decides by the rectangles of two controls and, where these
 * overlap, by the solid pixels of their masks. A position is the centre of a box, so a box at (5,
 * 5) of size 10 covers 0..10 on both axes. An empty MaskPtr makes its control count as solid all
 * over.
 */
#include "resources/cMask.h"
#include "ui/views/core/cControl.h"
#include <gtest/gtest.h>

namespace
{
using namespace ruk;

std::unique_ptr<cControl> box(Vector2 position, Vector2 size)
{
    std::unique_ptr<cControl> control(new cControl(nullptr));
    control->setPosition(position);
    control->setSize(size);
    return control;
}

// A mask of the given size, solid where the function says so.
MaskPtr mask(UInt width, UInt height, std::function<bool(UInt, UInt)> solid)
{
    MaskPtr result(new cMask(nullptr, "test", 0, "test", true));
    result->setSize(width, height);
    for (UInt y = 0; y < height; ++y)
        for (UInt x = 0; x < width; ++x)
            result->setOpaque(x, y, solid(x, y));
    return result;
}

TEST(ControlCollide, RectanglesDecideWithoutMasks)
{
    const struct
    {
        const char* name;
        // At (12, 5) the second box covers x 7..17 and shares 7..10 with the first.
        Vector2 position2;
        Bool hit;
    } cases[] = {
        {"overlapping", {12, 5}, true},
        {"touching along x = 10", {20, 5}, false},
        {"one unit apart", {21, 5}, false},
        {"far away", {200, 200}, false},
    };
    auto first = box({5, 5}, {10, 10});
    for (const auto& c : cases)
    {
        auto second = box(c.position2, {10, 10});
        EXPECT_EQ(cControl::collide(first.get(), second.get(), MaskPtr(), MaskPtr()), c.hit) << c.name;
    }
}

TEST(ControlCollide, MasksDecideWhereTheRectanglesOverlap)
{
    // The left half of the first and the right half of the second are solid.
    MaskPtr leftHalf = mask(10, 10, [](UInt x, UInt) { return x < 5; });
    MaskPtr rightHalf = mask(10, 10, [](UInt x, UInt) { return x >= 5; });
    auto first = box({5, 5}, {10, 10});
    auto overlapping = box({9, 5}, {10, 10});
    // The overlap (x 4..10) meets the first's empty right half and the second's empty left.
    EXPECT_FALSE(cControl::collide(first.get(), overlapping.get(), leftHalf, rightHalf));
    // With the masks swapped the solid parts are x 5..10 and 4..9, which share 5..9; before the
    // swap they are 0..5 and 9..14 and do not meet.
    EXPECT_TRUE(cControl::collide(first.get(), overlapping.get(), rightHalf, leftHalf));
    // This box covers x 10..20: both solid halves reach the common edge at x = 10, but an edge has
    // no area.
    auto touching = box({15, 5}, {10, 10});
    EXPECT_FALSE(cControl::collide(first.get(), touching.get(), rightHalf, leftHalf)) << "no pixel is tested";
}

TEST(ControlCollide, OneMaskAgainstASolidRectangle)
{
    MaskPtr leftHalf = mask(10, 10, [](UInt x, UInt) { return x < 5; });
    auto first = box({5, 5}, {10, 10});
    // This box covers x 9..19 and meets the mask in its empty half; the next covers -8..2 and
    // meets the solid one.
    auto rightOverlap = box({14, 5}, {10, 10});
    auto leftOverlap = box({-3, 5}, {10, 10});
    EXPECT_FALSE(cControl::collide(first.get(), rightOverlap.get(), leftHalf, MaskPtr()));
    EXPECT_TRUE(cControl::collide(first.get(), leftOverlap.get(), leftHalf, MaskPtr()));
    // The same pair in the other order: the mask must work as the second argument too.
    EXPECT_TRUE(cControl::collide(leftOverlap.get(), first.get(), MaskPtr(), leftHalf));
}
}
