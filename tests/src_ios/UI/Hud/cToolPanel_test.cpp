/*
 * Opens the unit action panel on units placed at known cells and checks which buttons and corners
 * it shows, where they stand and when it closes. Expected places are written in cells and turned
 * into screen points by screen(), so they can be compared directly with what the views report. The
 * fixture's two strings set the button layout and the row limit that decides whether the build
 * panel is told to close. A test sets up level state and files first, then calls start(), since
 * the panel's answer depends on both. The last test builds no panel and checks that a layout with
 * too few actions is refused.
 */
#include "Units/cViewState.h"
#include "src_ios/UI/Hud/toolPanelFixture.h"
#include "Tips/tipPlacement.h"
#include "render/cSpriteManager.h"
#include "ui/views/core/cPicture.h"

using namespace ruk;

namespace
{
typedef cToolPanel P;

class ToolPanel : public cToolPanelFixture
{
protected:
    // With these defaults the row has no extra offset and steps one cell to the right, and the
    // limit is too high for a row to reach, so the build panel stays untouched.
    explicit ToolPanel(const std::string& panel = "first_btn_pos='0 0' next_btn_offset='1 0'",
                       const std::string& max_y = "10000")
        : cToolPanelFixture(panel, max_y)
    {
    }
    // The screen point of a cell point, as the panel places its views.
    Vector2 screen(const Vector2& cell) const { return cZoomObj::modelToScreen(m_level->fromCellsToScreenPos(cell)); }
    // Follows the order of m_buttons and skips hidden buttons, so entry n is the nth button of the
    // row, not action n.
    std::vector<Vector2> positions() const
    {
        std::vector<Vector2> points;
        for (cUIButton* btn : m_panel->m_buttons)
            if (btn->m_visible)
                points.push_back(btn->getPosition());
        return points;
    }
};

TEST_F(ToolPanel, ThreeButtonsStandAroundTheMiddleOfTheBottomRowBelowTheUnit)
{
    m_level->m_level = 2;
    setBag(9999, 99);
    const cUnitPtr villa = unit("Villa", Vector2(5, 7));
    m_panel->start(villa.get());
    ASSERT_EQ(shown(), (std::vector<int>{P::ECO_UP_1, P::POWER_UP_1, P::DESTROY_UNIT}));
    // Three buttons with a step of one cell are centred on the unit: the first stands (3 - 1) / 2
    // = 1 cell left of x = 5, giving 4, 5 and 6.
    EXPECT_EQ(positions(), (std::vector<Vector2>{screen(Vector2(4, 7)), screen(Vector2(5, 7)), screen(Vector2(6, 7))}));
    for (int action : shown())
        EXPECT_FLOAT_EQ(button(P::ACTION_TYPES(action))->getDeep(), 100) << "the buttons' own layer";
    EXPECT_TRUE(m_level->housePanel.empty()) << "a row above max_toolpanel_y leaves the build panel";
}

TEST_F(ToolPanel, EachActionTakesItsEntryAndCaptionInTheOrderOfTheEntriesNames)
{
    ASSERT_EQ(m_panel->m_buttons.size(), size_t(P::ACTIONS_COUNT));
    // The caption's number must equal the button's index; a shifted entry would put one action's
    // look on another's button.
    for (int action = 0; action < P::ACTIONS_COUNT; ++action)
    {
        EXPECT_EQ(button(P::ACTION_TYPES(action))->getCaption()->m_text, "action " + std::to_string(action));
        EXPECT_FALSE(button(P::ACTION_TYPES(action))->m_visible);
    }
}

TEST_F(ToolPanel, OpensOnlyOnceTheStartEffectHasFinished)
{
    const cUnitPtr villa = unit("Villa", Vector2(5, 7));
    // The same unit is refused in each of these states and accepted in state 3, so the state alone
    // makes the difference. A refused start() must not leave the unit selected either.
    for (Int state : {0, 1, 2, 5, 8})
    {
        m_level->m_level_state = state;
        m_panel->start(villa.get());
        EXPECT_FALSE(m_panel->isShown()) << state;
        EXPECT_FALSE(villa->isSelected()) << state;
    }
    m_level->m_level_state = 3;
    m_panel->start(villa.get());
    EXPECT_TRUE(m_panel->isShown());
    EXPECT_TRUE(villa->isSelected());
}

TEST_F(ToolPanel, CornersFrameTheFootprintOfTheSetThatFitsTheUnit)
{
    const cUnitPtr villa = unit("Villa", Vector2(5, 7));
    m_panel->start(villa.get());
    const P::tCorners& small = m_panel->m_small_corners;
    // A one-cell unit at (5, 7) reaches half a cell each way: x from 4.5 to 5.5, y from 6.5 to
    // 7.5.
    EXPECT_EQ(small[P::CORNER_TOP_LEFT]->getPosition(), screen(Vector2(4.5f, 6.5f)));
    EXPECT_EQ(small[P::CORNER_BOTTOM_RIGHT]->getPosition(), screen(Vector2(5.5f, 7.5f)));
    EXPECT_EQ(small[P::CORNER_TOP_RIGHT]->getPosition(), screen(Vector2(5.5f, 6.5f)));
    EXPECT_EQ(small[P::CORNER_BOTTOM_LEFT]->getPosition(), screen(Vector2(4.5f, 7.5f)));
    EXPECT_FLOAT_EQ(small[P::CORNER_TOP_LEFT]->getDeep(), villa->getDeep() - 1) << "behind the unit";
    EXPECT_FLOAT_EQ(small[P::CORNER_BOTTOM_RIGHT]->getDeep(), villa->getDeep() + 0.5f);

    struct sCase
    {
        const char* type;
        bool small;
    };
    // Units stand four cells apart, at x = 10, 14, 18 and 22, to keep their footprints separate.
    // The panel goes from one to the next without stop(), and the closing Villa shows that the
    // small set returns after the large one.
    Int x = 10;
    for (const sCase& test : {sCase{"Block", true}, sCase{"Wide", false}, sCase{"Deep", false}, sCase{"Villa", true}})
    {
        SCOPED_TRACE(test.type);
        const cUnitPtr u = unit(test.type, Vector2(Float(x), 5));
        x += 4;
        m_panel->start(u.get());
        for (Int corner = 0; corner < P::CORNERS_COUNT; ++corner)
        {
            EXPECT_EQ(m_panel->m_small_corners[corner]->isVisible(), test.small);
            EXPECT_EQ(m_panel->m_large_corners[corner]->isVisible(), !test.small);
        }
    }
    m_panel->stop();
    for (Int corner = 0; corner < P::CORNERS_COUNT; ++corner)
        EXPECT_FALSE(m_panel->m_small_corners[corner]->isVisible()) << "the corners close with the panel";
}

TEST_F(ToolPanel, ThePanelLetsGoOfAUnitThatLeavesTheLevel)
{
    cUnitPtr villa = unit("Villa", Vector2(5, 7));
    m_panel->start(villa.get());
    villa->destroy();
    // The test gives up its own pointer too, so it can't be what keeps the unit alive while the
    // panel is checked.
    villa.reset();
    m_panel->process();
    m_frames.frame(0.1f);
    EXPECT_EQ(m_panel->getUnitView(), nullptr);
    EXPECT_FALSE(m_panel->isShown());
}

TEST_F(ToolPanel, TheShownUnitsColourIsTakenAgainWhenItsPowerOffFlickerEnds)
{
    // Written before the units are made, so that they have a current state whose colour can be
    // set.
    write("Units/Villa.xml", "<View><UpStatesMatrix><Row idle='idle'/></UpStatesMatrix>"
                             "<ViewStates><State Name='idle' Size='40 30'/></ViewStates></View>");
    cUnitPtr villa = unit("Villa", Vector2(5, 7));
    cUnitPtr other = unit("Villa", Vector2(8, 7));
    m_panel->start(villa.get());
    ASSERT_TRUE(villa->getCurrentState());
    // These fractions are exact in binary, so the colour can be compared for equality.
    const Color drawn(0.25f, 0.5f, 0.75f, 1);
    villa->getCurrentState()->setColor(drawn);
    other->getCurrentState()->setColor(Color::Red);

    other->stopPowerOffEffect();
    EXPECT_NE(m_panel->getColor(), Color::Red) << "not the unit it shows";
    villa->stopPowerOffEffect();
    EXPECT_EQ(m_panel->getColor(), drawn);
}

class ToolPanelOneButton : public ToolPanel
{
protected:
    ToolPanelOneButton() : ToolPanel("first_btn_pos='0.5 1' next_btn_offset='1 0'", "0") {}
};

TEST_F(ToolPanelOneButton, OneButtonSitsAtTheMiddleOfTheBottomRowPlusTheFirstOffsetAndLowRowsCloseTheBuildPanel)
{
    m_level->m_level = 2;
    setBag(9999, 99);
    const cUnitPtr disaster = unit("Flood", Vector2(5, 7));
    m_panel->start(disaster.get());
    // A single button has no half row to step back: 5 + 0.5 = 5.5 and 7 + 1 = 8.
    EXPECT_EQ(positions(), std::vector<Vector2>{screen(Vector2(5.5f, 8))});
    EXPECT_EQ(m_level->housePanel, std::vector<Bool>{false});

    m_panel->stop();
    // Empties the record of the first start(), so the check below speaks only of the locked unit.
    m_level->housePanel.clear();
    const cUnitPtr locked = unit("Villa", Vector2(9, 7));
    locked->m_locked_by = 1;
    m_panel->start(locked.get());
    EXPECT_TRUE(shown().empty());
    EXPECT_TRUE(m_level->housePanel.empty()) << "no row, nothing to make room for";
}

// A unit at an edge of the field: its row of buttons moves into the window whole, keeping
// its steps.
TEST_F(ToolPanel, TheRowOfAUnitAtTheWindowsEdgeMovesInsideTheWindow)
{
    m_level->m_level = 2;
    setBag(9999, 99);
    // The virtual screen of a window of the engine's size.
    cSpriteManager::getSingletonPtr()->updateVirtualScreen();
    const cRect window = windowBox();
    // A box of 10000 or wider would hold the row even unmoved, and the checks below would prove
    // nothing.
    ASSERT_LT(window.right - window.left, 1e4f);
    // Unmoved, the rows would span x = 38 to 40 or -1 to 1, around the unit's own column.
    for (const Vector2& cell : {Vector2(39, 0), Vector2(0, 11), Vector2(39, 11)})
    {
        SCOPED_TRACE(std::to_string(cell.x) + " " + std::to_string(cell.y));
        const cUnitPtr villa = unit("Villa", cell);
        m_panel->start(villa.get());
        const std::vector<Vector2> placed = positions();
        ASSERT_EQ(placed.size(), 3u);
        cRect row;
        ASSERT_TRUE(m_panel->getButtonsBox(row));
        EXPECT_GE(row.left, window.left);
        EXPECT_LE(row.right, window.right);
        EXPECT_GE(row.top, window.top);
        EXPECT_LE(row.bottom, window.bottom);
        // Subtracting two converted points cancels the origin and leaves the length of one cell
        // step. Equal steps show that the row moved as a whole, with no button pushed in alone.
        const Vector2 step = screen(Vector2(1, 0)) - screen(Vector2(0, 0));
        EXPECT_EQ(placed[1] - placed[0], step);
        EXPECT_EQ(placed[2] - placed[1], step);
        m_panel->stop();
    }
}

// The layout's action entries, as many as given.
class ShortLayout : public cGameFixture
{
};

TEST_F(ShortLayout, ALayoutWithFewerThanTwelveActionsIsRefusedNamingTheFileAndTheCount)
{
    std::string actions;
    // Eleven entries are one short of the twelve needed, the nearest count that must fail.
    for (int entry = 0; entry < 11; ++entry)
        actions += "<A Visible='true'/>";
    rewrite("UI/ToolPanel.xml", "<ToolPanel><Actions>" + actions + "</Actions></ToolPanel>");
    writeLevel("", "<Cells>" + cells("LotCell", 0, 0, 3, 3) + "</Cells>");
    // The game is made only here, after both files are in place, so the refusal comes while its
    // text is being caught.
    const std::string trace = failure([this] { makeGame(); });
    EXPECT_NE(trace.find("\"UI/ToolPanel.xml\" holds 11 action entries"), std::string::npos) << trace;
}
} // namespace
