/*
 * Checks a tip that comes up whole after a delay, the cascade that brings a second tip after the
 * first, and the grid of cells drawn for a unit type's footprint. Showing is driven by frames of
 * 0.25 s, with state read between them. The grid needs no frames: setUnitType followed by
 * drawUnitSize fills the cells at once. The tip does not own its unit type, so the test has to
 * hold the type for as long as the tip should draw it.
 */
#include "Tips/cCascadeTip.h"
#include "UI/Hud/cPriceList.h"
#include "cTipsFixture.h"
#include "ui/views/widgets/cMultilineText.h"
#include <boost/make_shared.hpp>

namespace
{
using namespace ruk;

// The delay lasts two frames of 0.25 s. Cells are 8 wide and start 10 apart, which gives the round
// positions the footprint tests expect.
const char* const TOOL_TIP = "<Tool ShowDelayTime='0.5' FlipPos='700 500' FirstCellPos='0 0' NextCellPos='10 10'>"
                             "<Panel Enable='true' Size='200 80' Offset='10 5'/><InRes/><OutRes/>"
                             "<Cell Size='8 8'/><Texts><A Tag='size_txt' Localized='false' Size='60 20'/></Texts>"
                             "</Tool>";

// The cascade has no delay of its own and is up in the first frame. Its child is shown 1 s after
// the request and comes up once its own 0.5 s have passed too.
const char* const CASCADE = "<Cascade ShowDelayTime='0' ChildShowDelay='1'><Panel Enable='true' Size='200 80'/>"
                            "<ChildTip ShowDelayTime='0.5'><Panel Enable='true' Size='150 40' Offset='0 70'/>"
                            "</ChildTip></Cascade>";

class ToolTip : public cTipsFixture
{
protected:
    // Every type made here is also stored in m_types, since the tip alone would let it expire. The
    // name is the one the warning about bad sizes must contain.
    cUnitTypePtr unitType(const Vector2& size)
    {
        cUnitTypePtr type = boost::make_shared<cUnitType>();
        type->m_name = "Cottage";
        type->m_size = size;
        m_types.push_back(type);
        return type;
    }
    static std::vector<Vector2> cellPlaces(const cToolTip* tip)
    {
        std::vector<Vector2> places;
        for (cPicture* cell : tip->getCells())
            places.push_back(cell->getPosition());
        return places;
    }
    std::vector<cUnitTypePtr> m_types;
};

TEST_F(ToolTip, BesideItsAnchorAndMirroredPastItsOwnFlipPoint)
{
    // With the configuration's flip point at (0, 0) every anchor would count as past it. The
    // expected placements come out only if the layout's own FlipPos of (700, 500) wins.
    m_config.tips_flip_screen_pos = Vector2(0, 0);
    expectPlacements(load<cToolTip>(TOOL_TIP));
}

TEST_F(ToolTip, ACascadesChildSitsAtItsOffsetAndIsNeverFlipped)
{
    auto* cascade = load<cCascadeTip>("<Cascade FlipPos='700 500'><Panel Enable='true' Size='200 80' Offset='10 5'/>"
                                      "<ChildTip><Panel Enable='true' Size='150 40' Offset='0 70'/></ChildTip>"
                                      "</Cascade>");
    cascade->updatePos(Vector2(800, 600));
    // The anchor is past the flip point both ways, so the cascade lies at 800 - 10 - 100 = 690 and
    // 600 - 5 - 40 = 555. The child adds its offset (0, 70) to that unmirrored, giving (690, 625).
    EXPECT_EQ(cascade->getPosition(), Vector2(690, 555));
    EXPECT_EQ(cascade->getChildTip()->getPosition(), Vector2(690, 625));
    EXPECT_FALSE(cascade->getChildTip()->getInverceX());
    EXPECT_FALSE(cascade->getChildTip()->getInverceY());
}

TEST_F(ToolTip, LoadedHiddenWithItsTextsShownAndItsCellHidden)
{
    cToolTip* tip = load<cToolTip>(TOOL_TIP);
    EXPECT_FALSE(tip->m_visible);
    EXPECT_TRUE(tip->m_enabled);
    EXPECT_EQ(tip->getSize(), Vector2(200, 80));
    EXPECT_EQ(tip->getOffset(), Vector2(10, 5));
    ASSERT_NE(tip->findText("size_txt"), nullptr);
    EXPECT_TRUE(tip->findText("size_txt")->m_visible);
    // The prototype gives the drawn cells their size and stays hidden itself.
    EXPECT_FALSE(tip->getCellProto()->m_visible);
    EXPECT_EQ(tip->getCellProto()->getSize(), Vector2(8, 8));
}

TEST_F(ToolTip, ComesUpAllAtOnceWithItsPriceListsAfterItsDelay)
{
    cToolTip* tip = load<cToolTip>(TOOL_TIP);
    tip->setShowing();
    for (int frame = 1; frame <= 2; ++frame)
    {
        m_ui.frame(0.25f);
        EXPECT_EQ(tip->getAlpha(), 0) << frame;
        EXPECT_FALSE(tip->getInRes()->m_visible) << frame;
        EXPECT_FALSE(tip->getOutRes()->m_visible) << frame;
        // The request is repeated after each frame. If it restarted the delay, the third frame
        // would not bring the tip up.
        tip->setShowing();
    }
    m_ui.frame(0.25f);
    EXPECT_EQ(tip->getAlpha(), 1);
    EXPECT_EQ(tip->findText("size_txt")->getAlpha(), 1);
    EXPECT_TRUE(tip->getInRes()->m_visible);
    EXPECT_TRUE(tip->getOutRes()->m_visible);
    tip->setShowing();
    EXPECT_TRUE(tip->getInRes()->m_visible) << "a visible tip keeps its state";
    EXPECT_EQ(tip->getAlpha(), 1);
}

TEST_F(ToolTip, WithoutDelayItComesUpInTheFirstFrame)
{
    cToolTip* tip = load<cToolTip>("<Tool><Panel Enable='true' Size='200 80'/></Tool>");
    tip->setShowing();
    // Even without a delay the request alone shows nothing; the next frame does.
    EXPECT_EQ(tip->getAlpha(), 0);
    m_ui.frame(0.25f);
    EXPECT_EQ(tip->getAlpha(), 1);
    EXPECT_TRUE(tip->getInRes()->m_visible);
}

TEST_F(ToolTip, HidingLeavesTheAnchorAndShowingAgainWaitsAgain)
{
    cToolTip* tip = load<cToolTip>(TOOL_TIP);
    cPicture anchor(nullptr);
    anchor.show();
    anchor.enable();
    tip->setParent(&anchor);
    tip->setShowing();
    m_ui.frames(3, 0.25f);
    ASSERT_TRUE(tip->isUp());
    tip->setHiding();
    EXPECT_EQ(tip->getParent(), nullptr);
    EXPECT_FALSE(tip->m_visible);
    tip->setShowing();
    m_ui.frame(0.25f);
    EXPECT_EQ(tip->getAlpha(), 0);
    EXPECT_FALSE(tip->getInRes()->m_visible);
}

TEST_F(ToolTip, ACascadeBringsItsChildAfterItsOwnDelayAndTheChildsDelay)
{
    auto* cascade = load<cCascadeTip>(CASCADE);
    cToolTip* child = cascade->getChildTip();
    EXPECT_FALSE(child->m_visible);
    cascade->setShowing();
    // At 1.25 s the child has been shown for 0.25 s, but half of its own delay is still to run.
    m_ui.frames(5, 0.25f);
    EXPECT_TRUE(cascade->isUp());
    EXPECT_FALSE(child->isUp()) << "not up at 1.25 s";
    EXPECT_EQ(child->getAlpha(), 0);
    cascade->setShowing();
    m_ui.frames(2, 0.25f);
    EXPECT_TRUE(child->isVisible());
    EXPECT_TRUE(child->isUp()) << "up by 1.75 s, a second request notwithstanding";
    EXPECT_EQ(child->getAlpha(), 1);
}

TEST_F(ToolTip, HidingACascadeCancelsItsChildUntilTheNextRequestStartsOver)
{
    auto* cascade = load<cCascadeTip>(CASCADE);
    cToolTip* child = cascade->getChildTip();
    cascade->setShowing();
    m_ui.frames(3, 0.25f);
    cascade->setHiding();
    // These frames reach 1.75 s after the first request, well past the 1 s at which a child that
    // was not cancelled would appear.
    m_ui.frames(4, 0.25f);
    EXPECT_FALSE(child->m_visible);
    cascade->setShowing();
    // The first showing had used up 0.75 s of the countdown. Had the rest been kept, the child
    // would appear after one frame here instead of four.
    m_ui.frames(3, 0.25f);
    EXPECT_FALSE(child->m_visible) << "the countdown started again from its whole delay";
    m_ui.frame(0.25f);
    EXPECT_TRUE(child->m_visible);
}

TEST_F(ToolTip, ASecondRequestWhileTheCascadeIsUpDoesNotPutItsChildOff)
{
    auto* cascade = load<cCascadeTip>(CASCADE);
    cascade->setShowing();
    m_ui.frames(3, 0.25f);
    cascade->setShowing();
    m_ui.frame(0.25f);
    EXPECT_TRUE(cascade->getChildTip()->m_visible) << "shown 1 s after the first request";
}

TEST_F(ToolTip, ACascadeWithoutChildDelayNeverBringsItsChild)
{
    auto* cascade = load<cCascadeTip>("<Cascade><Panel Enable='true'/><ChildTip><Panel Enable='true'/></ChildTip>"
                                      "</Cascade>");
    cascade->setShowing();
    // Two seconds pass without the child: a missing ChildShowDelay means no child at all, not a
    // child at once.
    m_ui.frames(8, 0.25f);
    EXPECT_TRUE(cascade->isUp());
    EXPECT_FALSE(cascade->getChildTip()->m_visible);
}

TEST_F(ToolTip, TheFootprintIsCentredInTheSquareRowAfterRow)
{
    cToolTip* tip = load<cToolTip>(TOOL_TIP);
    tip->setPosition(100, 100);
    tip->setUnitType(unitType(Vector2(2, 2)));
    tip->drawUnitSize();
    // The square is 4 cells a side, so a 2 x 2 footprint leaves (4 - 2) / 2 = 1 cell free before
    // it. The first cell is therefore at 100 + 10 = 110 both ways, and x runs faster than y.
    const std::vector<Vector2> expected{{110, 110}, {120, 110}, {110, 120}, {120, 120}};
    EXPECT_EQ(cellPlaces(tip), expected);
    for (cPicture* cell : tip->getCells())
    {
        EXPECT_EQ(cell->getParent(), tip);
        EXPECT_TRUE(cell->m_visible);
        EXPECT_EQ(cell->getSize(), Vector2(8, 8));
    }
    tip->drawUnitSize();
    m_ui.frame(0.25f);
    EXPECT_EQ(cellPlaces(tip), expected) << "a redraw replaces the grid";
    // Counts the tip's pictures apart from the prototype. Eight instead of four would mean that
    // the first grid was still attached.
    size_t children = 0;
    for (cView* child : tip->getChildren())
        children += dynamic_cast<cPicture*>(child) && child != tip->getCellProto() ? 1 : 0;
    EXPECT_EQ(children, 4u);
}

TEST_F(ToolTip, CellsStartAtWholeUnitsFromTheLastRoundedCell)
{
    m_config.max_unit_size = 3;
    cToolTip* tip = load<cToolTip>("<Tool NextCellPos='7.5 10'><Panel Enable='true'/></Tool>");
    tip->setUnitType(unitType(Vector2(3, 1)));
    tip->drawUnitSize();
    // In a square of 3 cells, a 3 x 1 type starts at column 0 and row 1, hence y = 10. Each x adds
    // 7.5 to the rounded one before: 0, 7.5 to 8, then 15.5 to 16. Three steps counted from the
    // start would end at 15.
    EXPECT_EQ(cellPlaces(tip), (std::vector<Vector2>{{0, 10}, {8, 10}, {16, 10}}));
}

TEST_F(ToolTip, ASizeOfPartCellsDrawsNoGridAndSaysWhichType)
{
    cToolTip* tip = load<cToolTip>(TOOL_TIP);
    // A good grid is drawn first, so the empty list below proves that a bad size also removes the
    // cells already there.
    tip->setUnitType(unitType(Vector2(2, 2)));
    tip->drawUnitSize();
    for (const Vector2& size : {Vector2(2.5f, 1), Vector2(0, 2), Vector2(-1, 1)})
    {
        // Emptied for each size, so that every one of them has to write its own warning.
        m_log.clear();
        tip->setUnitType(unitType(size));
        tip->drawUnitSize();
        EXPECT_TRUE(tip->getCells().empty()) << size;
        EXPECT_TRUE(m_log.contains("Warning: Unit type Cottage")) << m_log.problems();
    }
}

TEST_F(ToolTip, TheUnitTypeIsNotKeptAlive)
{
    cToolTip* tip = load<cToolTip>(TOOL_TIP);
    // Made directly and not through unitType, whose list would keep the type alive after the
    // reset.
    cUnitTypePtr type = boost::make_shared<cUnitType>();
    tip->setUnitType(type);
    EXPECT_EQ(tip->getUnitType(), type);
    type.reset();
    EXPECT_FALSE(tip->getUnitType());
    tip->drawUnitSize();
    EXPECT_TRUE(tip->getCells().empty());
}

TEST_F(ToolTip, AlphaReachesTheDirectChildren)
{
    cToolTip* tip = load<cToolTip>(TOOL_TIP);
    // No frame runs before the checks, so setAlpha itself hands the value on, to the hidden
    // prototype as well.
    tip->setAlpha(0.25f);
    EXPECT_EQ(tip->getInRes()->getAlpha(), 0.25f);
    EXPECT_EQ(tip->findText("size_txt")->getAlpha(), 0.25f);
    EXPECT_EQ(tip->getCellProto()->getAlpha(), 0.25f);
}
}
