/*
 * Checks the field zoom, in which an object's screen position is its model position times a shared
 * scale plus a shared offset. Objects enter a static registry when built, capture their position
 * and size as the model, and are placed again from that model when the scale or offset changes
 * while the switch is on. The cases drive the static functions and read the results back from
 * pictures, a bare unit view and a particle effect. Because this state is static, the Zoom fixture
 * is what keeps one case from leaking into the next.
 */
#include "Util/cZoomObj.h"
#include "support/cLogCapture.h"
#include "support/xmlText.h"
#include "ui/views/core/cPicture.h"
#include "ui/views/widgets/cPyroEffect.h"
#include <gtest/gtest.h>
#include <memory>

namespace
{
using namespace ruk;

// A view that is no control: what a unit view gives the field, its position and size
// fields and its own setPosition.
struct sTestUnitView
{
    sTestUnitView() : m_position(0, 0), m_size(0, 0) {}
    virtual ~sTestUnitView() {}
    void setPosition(const Vector2& position)
    {
        m_position = position;
        ++moves;
    }
    Vector2 m_position;
    Vector2 m_size;
    // Counts setPosition calls, which tells a placement through the method from a direct write to
    // the fields.
    int moves = 0;
};

typedef cZoomObjT<cPicture> tFieldPicture;
typedef cZoomObjT<sTestUnitView> tFieldUnit;

// Fresh statics for every case, as a level start leaves them, with the switch on.
class Zoom : public ::testing::Test
{
protected:
    Zoom()
    {
        cZoomObj::s_scale = 1;
        cZoomObj::s_offset = Vector2(0, 0);
        cZoomObj::s_objects.clear();
        cZoomObj::s_scrollSensitivity = 0;
        cZoomObj::s_enabled = true;
    }
    // The field has to go as well, or its limits would still bend the offsets in the next case.
    // The plain ZoomHelpers tests have no fixture and count on scale 1 and offset (0, 0).
    ~Zoom() override
    {
        cZoomObj::clearField();
        cZoomObj::s_enabled = false;
        cZoomObj::s_scale = 1;
        cZoomObj::s_offset = Vector2(0, 0);
    }

    // A captured picture with model (100, 50) and size (10, 10).
    std::unique_ptr<tFieldPicture> picture(Vector2 position = Vector2(100, 50), Vector2 size = Vector2(10, 10))
    {
        std::unique_ptr<tFieldPicture> p(new tFieldPicture(nullptr));
        p->setPosition(position);
        p->setSize(size);
        // Must come after the position and size are set, because it captures the values current at
        // this moment.
        p->storeModelPos();
        return p;
    }

    // Captures the log so that a case can count the error lines of a refused call.
    cLogCapture m_log;
};

TEST_F(Zoom, ScalingAboutAPointKeepsTheFieldPointUnderItAndReplacesEveryObjectAtOnce)
{
    std::unique_ptr<tFieldPicture> control = picture();
    std::unique_ptr<tFieldPicture> keepPosition = picture(Vector2(40, 40));
    keepPosition->m_keepPosition = true;
    std::unique_ptr<tFieldPicture> keepSize = picture(Vector2(40, 40));
    keepSize->m_keepSize = true;

    const Vector2 center(100, 50);
    // Worked out with the old scale and offset, so it has to precede setScale. The result is (100,
    // 50), and 2 * (100, 50) + (-100, -50) lands on the center again.
    const Vector2 modelUnder = (center - cZoomObj::s_offset) / cZoomObj::s_scale;
    cZoomObj::setScale(center, 2);
    EXPECT_EQ(cZoomObj::s_scale, 2);
    EXPECT_EQ(cZoomObj::s_offset, Vector2(-100, -50));
    EXPECT_EQ(modelUnder * cZoomObj::s_scale + cZoomObj::s_offset, center) << "the field point stays under the cursor";

    EXPECT_EQ(control->getPosition(), Vector2(100, 50));
    EXPECT_EQ(control->getSize(), Vector2(20, 20));
    EXPECT_EQ(keepPosition->getPosition(), Vector2(40, 40)) << "only the size follows";
    EXPECT_EQ(keepPosition->getSize(), Vector2(20, 20));
    // 40 * 2 - 100 is -20 and 40 * 2 - 50 is 30: the position follows the zoom in full, with no
    // correction for the unchanged size.
    EXPECT_EQ(keepSize->getPosition(), Vector2(-20, 30));
    EXPECT_EQ(keepSize->getSize(), Vector2(10, 10));
}

TEST_F(Zoom, AScaleOfZeroOrLessIsRefusedAndTheZoomStays)
{
    std::unique_ptr<tFieldPicture> control = picture();
    // Starts from a zoom other than the default, so that a refused call which reset the state
    // would be noticed.
    cZoomObj::setScale(Vector2(100, 50), 2);
    for (Float scale : {0.0f, -1.0f})
    {
        m_log.clear();
        cZoomObj::setScale(Vector2(7, 7), scale);
        EXPECT_EQ(m_log.count("Error: "), 1u) << scale;
        EXPECT_EQ(cZoomObj::s_scale, 2);
        EXPECT_EQ(cZoomObj::s_offset, Vector2(-100, -50));
    }
    cZoomObj::setScale(Vector2(0, 0), 1);
    // The offset (-100, -50) belonged to scale 2. Halving the scale about the origin halves it
    // too.
    EXPECT_EQ(cZoomObj::s_offset, Vector2(-50, -25)) << "the next change still works from the kept zoom";
    EXPECT_EQ(control->getPosition(), Vector2(50, 25));
}

TEST_F(Zoom, ScrollingMovesTheFieldAtOnceAndADragStepByTheSensitivity)
{
    std::unique_ptr<tFieldPicture> control = picture();
    cZoomObj::scroll(Vector2(5, -5), true);
    EXPECT_EQ(cZoomObj::s_offset, Vector2(5, -5));
    EXPECT_EQ(control->getPosition(), Vector2(105, 45));

    auto xml = xmlDocument("<Level speeding_time='0.3' braking_time='0.6' scroll_sensitivity='1.5'/>");
    cZoomObj::loadScrollParams(xml.get());
    EXPECT_EQ(cZoomObj::s_speedingTime, 0.3f);
    EXPECT_EQ(cZoomObj::s_brakingTime, 0.6f);
    cZoomObj::scroll(Vector2(10, 2), false);
    // The step (10, 2) times 1.5 is (15, 3), added to the earlier (5, -5).
    EXPECT_EQ(cZoomObj::s_offset, Vector2(20, -2));
    EXPECT_EQ(control->getPosition(), Vector2(120, 48));
    cZoomObj::scroll(Vector2(0, 0), false);
    EXPECT_EQ(cZoomObj::s_offset, Vector2(20, -2));

    // The speeding time is absent here and the sensitivity is no number. Both must keep their
    // loaded values.
    auto partial = xmlDocument("<Level scroll_sensitivity='x'/>");
    cZoomObj::loadScrollParams(partial.get());
    EXPECT_EQ(cZoomObj::s_scrollSensitivity, 1.5f) << "an unreadable value leaves the old one";
    EXPECT_EQ(cZoomObj::s_speedingTime, 0.3f);
}

TEST_F(Zoom, AFieldKeepsTheWholeScreenCoveredWhateverTheScaleAndScroll)
{
    std::unique_ptr<tFieldPicture> control = picture();
    // The arguments are opposite corners, giving a field 1000 wide and 600 high.
    cZoomObj::setField(Vector2(-100, 0), Vector2(900, 600));
    cZoomObj::scroll(Vector2(-50, 30), true);
    EXPECT_EQ(cZoomObj::s_offset, Vector2(0, 0)) << "at scale 1 the field fills the screen exactly";

    // Zoomed about the bottom-right corner, which stays where it is.
    cZoomObj::setScale(Vector2(900, 600), 2);
    // At scale 2 the right edge is 900 * 2 - 900 = 900 and the bottom edge 600 * 2 - 600 = 600,
    // both where they were at scale 1.
    EXPECT_EQ(cZoomObj::s_offset, Vector2(-900, -600));
    EXPECT_EQ(control->getPosition(), Vector2(-700, -500));
    cZoomObj::scroll(Vector2(-30, -30), true);
    EXPECT_EQ(cZoomObj::s_offset, Vector2(-900, -600)) << "nothing beyond the bottom-right edge shows";
    EXPECT_EQ(control->getPosition(), Vector2(-700, -500));
    cZoomObj::scroll(Vector2(2000, 2000), true);
    // The left edge is then -100 * 2 + 100 = -100, its place at scale 1, so the offset can grow no
    // further.
    EXPECT_EQ(cZoomObj::s_offset, Vector2(100, 0)) << "nor beyond the top-left edge";

    // A field smaller than the screen is centred on it.
    cZoomObj::setScale(Vector2(0, 0), 0.5f);
    // The halved field runs from -50 to 450 across, with its middle at 200. The screen's middle is
    // at 400, hence 200; downwards it is 300 - 150 = 150.
    EXPECT_EQ(cZoomObj::s_offset, Vector2(200, 150));

    cZoomObj::clearField();
    cZoomObj::scroll(Vector2(10, 10), true);
    EXPECT_EQ(cZoomObj::s_offset, Vector2(210, 160)) << "without a field the offset is free";
}

TEST_F(Zoom, WithTheSwitchOffNothingMovesButCaptureAndModelPlacementWork)
{
    std::unique_ptr<tFieldPicture> control = picture();
    // Written directly, so nothing is placed again yet. Had one of the calls below zoomed the
    // picture, it would have left (100, 50).
    cZoomObj::s_offset = Vector2(3, 4);
    cZoomObj::s_enabled = false;
    cZoomObj::setScale(Vector2(100, 50), 2);
    cZoomObj::scroll(Vector2(9, 9), true);
    cZoomObj::scroll(Vector2(9, 9), false);
    cZoomObj::zoomAll();
    control->zoom();
    EXPECT_EQ(cZoomObj::s_scale, 1);
    EXPECT_EQ(cZoomObj::s_offset, Vector2(3, 4));
    EXPECT_EQ(control->getPosition(), Vector2(100, 50));
    EXPECT_EQ(control->getSize(), Vector2(10, 10));

    control->setModelPos(Vector2(10, 10));
    // Placing by model position ignores the switch and still applies the offset: 10 + 3 and 10 +
    // 4.
    EXPECT_EQ(control->getPosition(), Vector2(13, 14));
    EXPECT_EQ(cZoomObj::modelToScreen(Vector2(1, 1)), Vector2(4, 5));
}

TEST_F(Zoom, ModelPositionsBeforeAndAfterTheCapture)
{
    tFieldPicture control(nullptr);
    cZoomObj::s_scale = 2;
    cZoomObj::s_offset = Vector2(1, 1);
    control.setModelPos(Vector2(30, 40));
    EXPECT_EQ(control.getPosition(), Vector2(30, 40)) << "not captured: placed unscaled";
    EXPECT_EQ(control.getModelPos(), Vector2(0, 0));

    // Captures the position the control has now, so the earlier unscaled placement becomes its
    // model.
    cZoomObj::storeAllModelPos();
    EXPECT_TRUE(control.isStored());
    EXPECT_EQ(control.getModelPos(), Vector2(30, 40));
    control.setModelPos(Vector2(5, 6));
    EXPECT_EQ(control.getModelPos(), Vector2(5, 6));
    // 5 * 2 + 1 and 6 * 2 + 1.
    EXPECT_EQ(control.getPosition(), Vector2(11, 13));

    tFieldPicture neverCaptured(nullptr);
    neverCaptured.setSize(Vector2(8, 8));
    neverCaptured.zoom();
    // Without a capture the model position and size are zero, so zooming collapses the object onto
    // the offset. Capture has to come before the first zoom.
    EXPECT_EQ(neverCaptured.getSize(), Vector2(0, 0));
    EXPECT_EQ(neverCaptured.getPosition(), Vector2(1, 1));
}

TEST_F(Zoom, AnEqualSizeIsNotMarkedChangedAndAMoveIs)
{
    std::unique_ptr<tFieldPicture> control = picture();
    // At scale 1 and offset (0, 0) both zooms write values equal to the present ones. With the
    // position held, only the size is written, and that must not mark the control; writing the
    // position does, even though it is the same.
    control->m_keepPosition = true;
    control->makeTransform();
    control->zoom();
    EXPECT_FALSE(control->isChanged());
    control->m_keepPosition = false;
    control->zoom();
    EXPECT_TRUE(control->isChanged());
}

TEST_F(Zoom, ChildControlsOfAnUnalignedControlStayWhereTheyAre)
{
    std::unique_ptr<tFieldPicture> control = picture();
    // A plain cPicture is not a zoom object and has no model of its own, so only its parent could
    // move it.
    cPicture* child = new cPicture(control.get());
    child->setPosition(Vector2(100, 60));
    cZoomObj::scroll(Vector2(10, 0), true);
    EXPECT_EQ(control->getPosition(), Vector2(110, 50));
    EXPECT_EQ(child->getPosition(), Vector2(100, 60));
}

TEST_F(Zoom, ACopyIsRegisteredAndCapturedAfreshAndTheRegistryForgetsTheDestroyed)
{
    std::unique_ptr<tFieldPicture> proto = picture();
    proto->m_keepSize = true;
    tFieldPicture copy(*proto);
    EXPECT_EQ(cZoomObj::s_objects.count(&copy), 1u);
    // The copy takes over the flags and the model but not the captured state. That lets
    // storeAllModelPos capture it at its own place, (7, 8), while the original keeps its model.
    EXPECT_FALSE(copy.isStored());
    EXPECT_TRUE(copy.m_keepSize);
    EXPECT_EQ(copy.getModelPos(), Vector2(100, 50));
    copy.setPosition(Vector2(7, 8));
    cZoomObj::storeAllModelPos();
    EXPECT_EQ(copy.getModelPos(), Vector2(7, 8));
    EXPECT_EQ(proto->getModelPos(), Vector2(100, 50)) << "a captured object is not captured again";

    proto.reset();
    EXPECT_EQ(cZoomObj::s_objects.size(), 1u);
}

TEST_F(Zoom, AnObjectDroppedFromTheRegistryAtLevelStartIsDestroyedHarmlessly)
{
    std::unique_ptr<tFieldPicture> dropped = picture();
    cZoomObj::s_objects.clear();
    std::unique_ptr<tFieldPicture> kept = picture(Vector2(1, 1));
    // The destructor must cope with an object no longer registered and leave the other entry
    // alone.
    dropped.reset();
    EXPECT_EQ(cZoomObj::s_objects.size(), 1u);
    EXPECT_EQ(cZoomObj::s_objects.count(kept.get()), 1u);
}

TEST_F(Zoom, AUnitViewIsPlacedThroughItsFields)
{
    tFieldUnit unit;
    unit.m_position = Vector2(10, 20);
    unit.m_size = Vector2(64, 32);
    cZoomObj::storeAllModelPos();
    EXPECT_EQ(unit.getModelSize(), Vector2(64, 32));
    cZoomObj::setScale(Vector2(0, 0), 0.5f);
    EXPECT_EQ(unit.m_position, Vector2(5, 10));
    EXPECT_EQ(unit.m_size, Vector2(32, 16));
    EXPECT_EQ(unit.moves, 0) << "zoom writes the fields directly";
    unit.setModelPos(Vector2(100, 100));
    // Unlike zoom, setModelPos goes through the view's own setPosition, here with 100 * 0.5.
    EXPECT_EQ(unit.moves, 1);
    EXPECT_EQ(unit.m_position, Vector2(50, 50));
}

TEST_F(Zoom, AParticleEffectScalesItsParticles)
{
    cZoomObjT<cPyroEffect> effect(nullptr);
    effect.setPyroScale(1.5f);
    effect.setPosition(Vector2(20, 20));
    effect.storeModelPos();
    // The particle scale stands in for the size on both axes, so zooming to 2 gives 1.5 * 2 = 3.
    EXPECT_EQ(effect.getModelSize(), Vector2(1.5f, 1.5f));
    cZoomObj::setScale(Vector2(0, 0), 2);
    EXPECT_EQ(effect.getPyroScale(), 3.0f);
    EXPECT_EQ(effect.getPosition(), Vector2(40, 40));
}

TEST(ZoomHelpers, ModelToScreenRoundsHalfUpTowardZero)
{
    // -2.6 + 0.5 is -2.1, cut to -2.
    EXPECT_EQ(cZoomObj::modelToScreen(Vector2(2.5f, -2.6f)), Vector2(3, -2));
}

TEST(ZoomHelpers, RectanglesTruncatedToWholeNumbersOverlapWhenTheyTouch)
{
    const cRect a(Vector2(0, 0), Vector2(10, 10));
    struct
    {
        Float left;
        // 10.9 is cut to 10 and still touches the edge at 10, while 11 does not. At -10 the right
        // edge of b is 0 and touches a from the other side.
        bool overlap;
    } cases[] = {{10, true}, {10.9f, true}, {11, false}, {-10, true}};
    for (const auto& c : cases)
    {
        const cRect b(Vector2(c.left, 0), Vector2(c.left + 10, 10));
        EXPECT_EQ(rectsIntersect(a, b), c.overlap) << c.left;
        EXPECT_EQ(rectsIntersect(b, a), c.overlap) << c.left;
    }
    EXPECT_FALSE(rectsIntersect(a, cRect(Vector2(0, 11), Vector2(10, 20))));
}
}
