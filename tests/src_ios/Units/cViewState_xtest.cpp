#include "Units/cViewState.h"
#include "src_ios/Controllers/cActionWindowLevel.h"
#include "support/cLogCapture.h"
#include "ui/views/core/maskCovers.h"
#include "ui/views/widgets/cButtonPrototype.h"
#include "clickPoint.h"
#include <gtest/gtest.h>

// A shipped park drawn in front of a shipped cottage on a small level of lots in a window,
// with the pictures' masks as the build writes them: the park's click target, larger than
// what its picture shows, lets the pointer through its clear pixels to the cottage's wall
// behind, and takes it where the park shows. Litter, to be cleared, takes the clicks all
// over its button, around its scattered pieces too.
namespace
{
using namespace ruk;

// The unit's picture shows at the point, by its mask.
bool shows(const cUnitPtr& unit, const Vector2& point)
{
    const cViewState::sPart& picture = unit->getCurrentState()->getParts().front();
    return picture.type == cViewState::PART_PICTURE && picture.mask &&
           picture.view->cControl::pointInRect(point) && maskCovers(*picture.view, *picture.mask, point);
}

TEST(ViewStateInAWindow, AClickThroughAClearPixelOfTheParkReachesTheCottageBehind)
{
    cLogCapture log;
    cActionWindowLevel window;
    // What the engine's start says of the machine is not the units' concern.
    log.clear();
    cGameBase& level = *window.level;
    cUnitPtr cottage = level.buildUnit("Cottage", Vector2::ZERO, level.cellCenterPoint(Vector2(1, 0)));
    cUnitPtr park = level.buildUnit("Park", Vector2::ZERO, level.cellCenterPoint(Vector2(1, 1)));
    for (const cUnitPtr& unit : {cottage, park})
        unit->setState(US_IDLE, true);
    // Drawn in the level's order: the park, nearer the front of the field, over the cottage.
    cottage->setDeep(100);
    park->setDeep(200);
    window.engine.app().frames(2);
    ASSERT_TRUE(shows(cottage, cottage->getCurrentState()->getParts().front().view->getPosition()))
        << "the cottage's picture has no mask";
    cControl* back = clickTarget(*cottage);
    cControl* front = clickTarget(*park);
    ASSERT_TRUE(back && front);
    ASSERT_GT(front->getDeep(), back->getDeep()) << "the park stands in front";

    // In the park's click target: a point of the cottage's picture where the park's is
    // clear, and one where the park's shows.
    Vector2 through = Vector2::ZERO, on = Vector2::ZERO;
    bool found_through = false, found_on = false;
    const Vector2 middle = front->getScreenPosition(), half = front->getSize() * 0.5f;
    for (Float y = middle.y - half.y + 1; y < middle.y + half.y; ++y)
        for (Float x = middle.x - half.x + 1; x < middle.x + half.x; ++x)
        {
            const Vector2 point(x, y);
            if (!found_through && !shows(park, point) && shows(cottage, point) && back->cControl::pointInRect(point))
            {
                through = point;
                found_through = true;
            }
            if (!found_on && shows(park, point))
            {
                on = point;
                found_on = true;
            }
        }
    ASSERT_TRUE(found_through) << "no wall of the cottage shows through the park's click target";
    ASSERT_TRUE(found_on);
    EXPECT_FALSE(front->pointInRect(through)) << "the park takes the point where its picture is clear";
    EXPECT_EQ(cButtonPrototype::getTopDeepButton(through), back) << "the cottage's wall takes no click";
    EXPECT_TRUE(front->pointInRect(on));
    EXPECT_EQ(cButtonPrototype::getTopDeepButton(on), front);
    EXPECT_EQ(log.problems(), "");
}

TEST(ViewStateInAWindow, LitterTakesTheClicksAroundItsPieces)
{
    cActionWindowLevel window;
    cGameBase& level = *window.level;
    cUnitPtr litter = level.buildUnit("Litter", Vector2::ZERO, level.cellCenterPoint(Vector2(1, 1)));
    litter->setState(US_IDLE, true);
    window.engine.app().frames(2);
    cControl* target = clickTarget(*litter);
    ASSERT_TRUE(target);
    const Vector2 middle = target->getScreenPosition(), half = target->getSize() * 0.5f;
    int clear = 0, taken = 0;
    for (Float y = middle.y - half.y + 1; y < middle.y + half.y; y += 2)
        for (Float x = middle.x - half.x + 1; x < middle.x + half.x; x += 2)
            if (!shows(litter, Vector2(x, y)))
            {
                ++clear;
                taken += target->pointInRect(Vector2(x, y));
            }
    EXPECT_GT(clear, 0) << "the litter's picture fills its button";
    EXPECT_EQ(taken, clear) << "points of the button around the pieces that take no click";
}
}
