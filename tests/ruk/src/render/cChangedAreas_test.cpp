/*
 * Feeds lists of rectangles to cChangedAreas and checks which parts it keeps: rectangles that
 * overlap or share an edge become their common bounding box, others stay apart. Each case goes
 * through a fresh object in areasAfter, which sorts the parts by left and then top, so the
 * expected lists must be written in that order.
 */
#include "render/cChangedAreas.h"
#include <gtest/gtest.h>
#include <vector>

namespace
{
using namespace ruk;
typedef cChangedAreas<Int>::tRect tRect;

std::vector<tRect> areasAfter(const std::vector<tRect>& added)
{
    cChangedAreas<Int> areas;
    for (const tRect& rect : added)
        areas.add(rect);
    std::vector<tRect> result;
    for (size_t i = 0; i < areas.size(); ++i)
        result.push_back(areas[i]);
    std::sort(result.begin(), result.end(),
              [](const tRect& a, const tRect& b) { return a.left != b.left ? a.left < b.left : a.top < b.top; });
    return result;
}

struct sCase
{
    const char* what;
    std::vector<tRect> added;
    std::vector<tRect> expected;
};

TEST(ChangedAreas, KeepsChangesApartAndJoinsThoseThatMeet)
{
    // In the last case four parts are held already, so the fifth rectangle must join one although
    // it meets none: the box with the part at 100 adds 100 to that part's area, the box with the
    // part at 200 would add 880.
    const sCase cases[] = {
        {"two plants at either side stay two parts",
         {{10, 10, 50, 50}, {900, 10, 950, 50}},
         {{10, 10, 50, 50}, {900, 10, 950, 50}}},
        {"overlapping rectangles become one", {{10, 10, 50, 50}, {40, 40, 80, 80}}, {{10, 10, 80, 80}}},
        {"touching edges count as meeting", {{10, 10, 50, 50}, {50, 10, 90, 50}}, {{10, 10, 90, 50}}},
        {"a join that reaches a third takes it in too",
         {{0, 0, 10, 10}, {20, 0, 30, 10}, {5, 0, 25, 10}},
         {{0, 0, 30, 10}}},
        {"past the capacity the new one joins where it adds least",
         {{0, 0, 10, 10}, {100, 0, 110, 10}, {200, 0, 210, 10}, {300, 0, 310, 10}, {112, 0, 120, 10}},
         {{0, 0, 10, 10}, {100, 0, 120, 10}, {200, 0, 210, 10}, {300, 0, 310, 10}}},
    };
    for (const sCase& c : cases)
        EXPECT_EQ(areasAfter(c.added), c.expected) << c.what;
}

TEST(ChangedAreas, TotalAreaSumsTheParts)
{
    cChangedAreas<Int> areas;
    EXPECT_TRUE(areas.empty());
    areas.add({0, 0, 10, 10});
    areas.add({100, 100, 120, 110});
    // 10 x 10 plus 20 x 10.
    EXPECT_EQ(areas.totalArea(), 300);
    areas.clear();
    EXPECT_TRUE(areas.empty());
    EXPECT_EQ(areas.totalArea(), 0);
}
}
