#include "Controllers/ActionItem.h"
#include "src_ios/cDragFixture.h"
#include "support/cNullTooltips.h"
#include "UI/Hud/cLevelUI.h"
#include "UI/Menus/cUGameMenu.h"
#include "core/cProfile.h"
#include "ui/views/core/cPicture.h"
#include "Effects/cFlashEffect.h"
#include <algorithm>

using namespace ruk;

namespace
{
// The build actions the level's game controller has started.
int buildCommands(const cGame& game)
{
    int count = 0;
    for (const auto& entry : game.m_controller.getStartedActions())
        if (entry.second->getType() == AT_BUILD)
            ++count;
    return count;
}

// A field of plots (0, 0) to (9, 9) with a house on (3, 3).
class MouseDrag : public cDragFixture
{
protected:
    cGame& field()
    {
        cGame& game = level(cells("LotCell", 0, 0, 9, 9), "<U Id='old' Type='House' Cell='3 3' IsPlayer='true'/>");
        m_frames.frame(0.125f);
        return game;
    }
    // The pointer over the cell, then a click of the button, as the level sees them.
    void clickAt(int x, int y, OIS::MouseButtonID id = OIS::MB_Left)
    {
        follow(at(x, y));
        press(at(x, y), id);
        release(at(x, y), id);
    }
};

TEST_F(MouseDrag, ALeftClickBuildsWhereTheHouseFitsAndOnlyThere)
{
    cGame& game = field();
    const size_t units = game.m_units.size();
    game.startDragHouse(type("Two"));
    EXPECT_TRUE(game.isDragging());
    EXPECT_TRUE(game.m_fade->isVisible());
    EXPECT_EQ(cell(0, 0)->getState(), US_ENEMY);

    clickAt(3, 3);
    EXPECT_EQ(game.m_units.size(), units) << "the house does not fit over the old one";
    EXPECT_TRUE(game.isDragging());
    clickAt(9, 9);
    EXPECT_EQ(game.m_units.size(), units) << "past the field's edge";
    EXPECT_TRUE(game.isDragging());

    clickAt(6, 6);
    ASSERT_EQ(game.m_units.size(), units + 1);
    const cUnitPtr built = game.m_units.back();
    EXPECT_EQ(built->unitType()->m_name, "Two");
    EXPECT_EQ(built->getCellPos(), Vector2(6, 6));
    EXPECT_NE(built->getId(), "drag_unit");
    for (const Vector2& c : {Vector2(6, 6), Vector2(6, 7), Vector2(7, 6), Vector2(7, 7)})
    {
        EXPECT_EQ(game.getCell(c)->getHolder(), built);
        EXPECT_EQ(game.getCell(c)->getState(), US_HIDDEN);
    }
    EXPECT_EQ(cell(0, 0)->getState(), US_IDLE);
    EXPECT_EQ(cell(3, 3)->getState(), US_HIDDEN);
    EXPECT_EQ(buildCommands(game), 1);
    EXPECT_FALSE(game.isDragging());
    EXPECT_FALSE(game.m_drag_unit);
    EXPECT_FALSE(game.m_fade->isVisible());
    EXPECT_FALSE(input().isBindedMousePress(&game, cGame::mouseDown_s));

    // The drag is over: a further click builds nothing.
    press(at(1, 1));
    EXPECT_EQ(game.m_units.size(), units + 1);
}

// A free plot behind a taller building stays in sight while a house is carried: each free
// plot is drawn above every unit and under the carried house, the one under the house as
// well, and goes back under the units when the drag ends.
TEST_F(MouseDrag, WhileAHouseIsCarriedTheFreePlotsAreDrawnAboveTheUnits)
{
    cGame& game = field();
    auto depth = [this](int x, int y) { return cell(x, y)->getCurrentState()->getDeep(); };
    const Float house = unit("old")->getCurrentState()->getDeep();
    const Float ground = depth(2, 2);
    ASSERT_LT(ground, house);
    game.startDragHouse(type("Two"));
    const Float carried = game.m_drag_unit->getCurrentState()->getDeep();
    for (const Vector2& plot : {Vector2(2, 2), Vector2(0, 0), Vector2(9, 9)})
    {
        EXPECT_GT(game.getCell(plot)->getCurrentState()->getDeep(), house) << plot;
        EXPECT_LT(game.getCell(plot)->getCurrentState()->getDeep(), carried) << plot;
    }
    follow(at(2, 1));
    ASSERT_EQ(cell(2, 2)->getState(), US_PLAYER);
    EXPECT_GT(depth(2, 2), house);
    follow(at(2, 2));
    ASSERT_EQ(cell(2, 2)->getState(), US_DAMAGED) << "refused over the house";
    EXPECT_GT(depth(2, 2), house);

    clickAt(6, 6);
    ASSERT_FALSE(game.isDragging());
    EXPECT_FLOAT_EQ(depth(2, 2), ground);
    EXPECT_FLOAT_EQ(depth(0, 0), ground);
}

// A slow frame brings the pointer's last move and the click after it together: the
// house is built where the click is, not where the frame before left it.
TEST_F(MouseDrag, AClickThatComesInOneFrameWithTheMoveBeforeItBuildsUnderThePointer)
{
    cGame& game = field();
    const size_t units = game.m_units.size();
    game.startDragHouse(type("Two"));
    follow(at(3, 3));
    move(at(6, 6));
    press(at(6, 6));
    ASSERT_EQ(game.m_units.size(), units + 1) << "the house was taken where the old one stands";
    EXPECT_EQ(game.m_units.back()->getCellPos(), Vector2(6, 6));
}

TEST_F(MouseDrag, ARightClickCancelsExceptWhileTheBuildTipShows)
{
    cGame& game = field();
    const size_t units = game.m_units.size();
    game.startDragHouse(type("House"));
    m_tutorial.shown = TIP_BUILD_HOUSE;
    clickAt(5, 5, OIS::MB_Right);
    EXPECT_TRUE(game.isDragging());
    EXPECT_TRUE(game.m_drag_unit);

    m_tutorial.shown = -1;
    clickAt(5, 5, OIS::MB_Right);
    EXPECT_FALSE(game.isDragging());
    EXPECT_FALSE(game.m_drag_unit);
    EXPECT_EQ(game.m_units.size(), units);
    EXPECT_EQ(buildCommands(game), 0);
    EXPECT_EQ(cell(5, 5)->getState(), US_IDLE);
}

// Tooltips that keep the messages shown and count the hides of the message tips.
class cMessageTips : public cNullTooltips
{
public:
    cMessageTips() { install(this); }
    ~cMessageTips() override { install(nullptr); }
    void showInfotip(const UTFString& msg, const Vector2&) override { shown.push_back(msg.asUTF8()); }
    void hideAllNotUnitTips() override { ++hidden; }
    std::vector<std::string> shown;
    int hidden = 0;
};

// The site of a building pulled down has no plots left: a building carried there turns red
// and, as no plot can show why, a tip says it; it goes where the building fits, over plots
// that are only taken (they show why themselves), and with the drag.
TEST_F(MouseDrag, ABuildingOverGroundWithoutPlotsSaysWhy)
{
    cMessageTips tips;
    cGame& game = field();
    for (int x : {5, 6})
        for (int y : {5, 6})
            game.deleteCell(cell(x, y));
    const std::vector<std::string> why = {"tip_no_plots"};
    game.startDragHouse(type("Two"));
    follow(at(1, 1));
    EXPECT_TRUE(tips.shown.empty()) << "the building fits";
    follow(at(5, 5));
    EXPECT_EQ(tips.shown, why);
    follow(at(6, 6));
    EXPECT_EQ(tips.shown.size(), 2u) << "the tip follows the building";

    int hidden = tips.hidden;
    follow(at(3, 3));
    EXPECT_GT(tips.hidden, hidden) << "over the old house the plots show why";
    EXPECT_EQ(tips.shown.size(), 2u);
    follow(at(5, 5));
    EXPECT_EQ(tips.shown.size(), 3u);
    hidden = tips.hidden;
    clickAt(5, 5, OIS::MB_Right);
    EXPECT_FALSE(game.isDragging());
    EXPECT_GT(tips.hidden, hidden) << "the tip goes with the drag";
}

TEST_F(MouseDrag, AStillPointerRepeatsNoTest)
{
    cGame& game = field();
    game.startDragHouse(type("House"));
    follow(at(5, 5));
    ASSERT_EQ(cell(5, 5)->getState(), US_PLAYER);
    cell(5, 5)->setState(US_IDLE, true);
    follow(at(5, 5) + Vector2(2, 1));
    EXPECT_EQ(cell(5, 5)->getState(), US_IDLE) << "the same cell is not judged again";
    follow(at(6, 5));
    EXPECT_EQ(cell(5, 5)->getState(), US_ENEMY);
    EXPECT_EQ(cell(6, 5)->getState(), US_PLAYER);
    EXPECT_EQ(game.m_drag_unit->getPosition(), at(6, 5));
}

TEST_F(MouseDrag, ThePointerIsBoundedByTheMarginsAndTheFieldNeverScrolls)
{
    cGame& game = field();
    game.startDragHouse(type("House"));
    follow(Vector2(2, 300));
    EXPECT_EQ(cZoomObj::s_offset, Vector2::ZERO);
    EXPECT_EQ(game.m_drag_cell, game.posOnMapToCell(Vector2(20, 300)));
    follow(Vector2(999, 699));
    EXPECT_EQ(game.m_drag_cell, game.posOnMapToCell(Vector2(970, 650)));
}

TEST_F(MouseDrag, TheFirstPlayOfTheFirstLevelGuidesTheDrag)
{
    cProfile::setInt(PROFILE_OPENED_LEVEL, 1);
    cGame& game = field();
    m_tutorial.showable = TIP_DRAG_HOUSE;
    game.startDragHouse(type("House"));
    EXPECT_EQ(m_tutorial.pending, std::vector<Int>({TIP_DRAG_HOUSE}));
    follow(at(5, 5));
    EXPECT_EQ(m_tutorial.shown, TIP_DRAG_HOUSE);
    ASSERT_TRUE(game.m_build_tutor_unit) << "the tip shows where to build";
    EXPECT_EQ(game.m_build_tutor_unit->unitType()->m_name, TUTORIAL_HOUSE_TYPE);
    EXPECT_FALSE(isUnitClickable(unit("old"))) << "only the hint's placeholder takes clicks";

    clickAt(6, 6);
    EXPECT_EQ(m_tutorial.stopped, std::vector<Int>({TIP_DRAG_HOUSE})) << "the build ends the tip";
    EXPECT_FALSE(game.m_build_tutor_unit);
    EXPECT_TRUE(isUnitClickable(unit("old")));

    // Cancelling with fewer than six houses asks for more; with six the tip is done.
    m_tutorial.pending.clear();
    game.startDragHouse(type("House"));
    game.stopDragHouse(true);
    EXPECT_EQ(m_tutorial.pending.back(), TIP_MORE_HOUSES);
    for (int x = 0; x < 4; ++x)
        game.buildUnit("House", Vector2::ZERO, at(x, 9));
    game.startDragHouse(type("House"));
    game.stopDragHouse(true);
    EXPECT_TRUE(m_tutorial.done.count(TIP_MORE_HOUSES));
}

TEST_F(MouseDrag, TheTipAskingForMoreHousesComesOnceOnTheFirstPlay)
{
    cProfile::setInt(PROFILE_OPENED_LEVEL, 1);
    cGame& game = field();
    // The first tips are behind the player, and the one asking for more houses showed after
    // the first house; picking the next one ended it.
    m_tutorial.done = {TIP_FIRST_GOAL, TIP_MAIN_BUTTON, TIP_FIRST_HOUSE, TIP_BUILD_HOUSE, TIP_MORE_HOUSES};
    game.startDragHouse(type("House"));
    clickAt(6, 6);
    for (int i = 0; i < 4; ++i)
        m_frames.frame(0.125f);
    game.startDragHouse(type("House"));
    game.stopDragHouse(true);
    m_frames.frame(0.125f);
    EXPECT_EQ(std::count(m_tutorial.pending.begin(), m_tutorial.pending.end(), TIP_MORE_HOUSES), 0)
        << "neither a new house nor a cancel brings it back";
}

// The same field in zoom mode.
class ZoomDrag : public MouseDrag
{
protected:
    ZoomDrag() { cGameConfig::getSingletonPtr()->m_use_zoom = true; }
    Vector2 houseCentre() { return m_game->m_drag_unit->getCurrentState()->getPosition(); }
    static void click(cUIButton* button) { button->getOnClick()(button); }
};

TEST_F(ZoomDrag, TheNewHouseComesUpUnderThePointerFollowsItAndAClickPutsItDown)
{
    cGame& game = field();
    bindLevelHandlers();
    const size_t units = game.m_units.size();
    // Picked with a press over the field's far corner: the house stands there at once, held
    // by the pointer, without its build buttons.
    move(at(7, 7));
    game.startDragHouse(type("House"));
    press(at(7, 7));
    release(at(7, 7));
    EXPECT_TRUE(game.isDragging());
    EXPECT_TRUE(game.m_dragging) << "the press that picked the house does not put it down";
    EXPECT_EQ(game.m_drag_cell, Vector2(7, 7));
    EXPECT_FALSE(game.m_start_build_btn->isVisible());
    EXPECT_FALSE(game.m_cancel_build_btn->isVisible());

    // It follows the pointer over the old house and on to a free plot.
    follow(at(3, 3));
    EXPECT_EQ(game.m_drag_cell, Vector2(3, 3));
    EXPECT_FALSE(game.m_start_build_btn->isEnabled());
    follow(at(5, 4));
    EXPECT_EQ(game.m_drag_cell, Vector2(5, 4));
    EXPECT_TRUE(game.m_start_build_btn->isEnabled());
    EXPECT_FALSE(game.m_start_build_btn->isVisible());

    // A click puts it down there, beside its buttons.
    press(at(5, 4));
    release(at(5, 4));
    EXPECT_FALSE(game.m_dragging);
    EXPECT_FALSE(input().isBindedMouseRelease(&game, cGame::unclick_s));
    EXPECT_TRUE(game.m_start_build_btn->isVisible());
    EXPECT_TRUE(game.m_cancel_build_btn->isVisible());
    follow(at(8, 8));
    EXPECT_EQ(game.m_drag_cell, Vector2(5, 4)) << "a house put down stays";

    // Pressed again it is carried on, and put down once more.
    press(houseCentre());
    EXPECT_TRUE(game.m_dragging);
    follow(at(6, 4));
    release(at(6, 4));
    EXPECT_FALSE(game.m_dragging);
    EXPECT_EQ(game.m_drag_cell, Vector2(6, 4));

    click(game.m_start_build_btn);
    ASSERT_EQ(game.m_units.size(), units + 1);
    EXPECT_EQ(game.m_units.back()->getCellPos(), Vector2(6, 4));
    EXPECT_EQ(cell(6, 4)->getHolder(), game.m_units.back());
    EXPECT_EQ(buildCommands(game), 1);
    EXPECT_FALSE(game.isDragging());
    EXPECT_FALSE(game.m_start_build_btn->isVisible());
    EXPECT_EQ(cell(0, 0)->getState(), US_IDLE);
}

TEST_F(ZoomDrag, AClickThatComesInOneFrameWithTheMoveBeforeItPutsTheHouseDownUnderThePointer)
{
    cGame& game = field();
    bindLevelHandlers();
    game.startDragHouse(type("House"));
    follow(at(3, 3));
    move(at(5, 4));
    press(at(5, 4));
    release(at(5, 4));
    EXPECT_FALSE(game.m_dragging);
    EXPECT_EQ(game.m_drag_cell, Vector2(5, 4));
    EXPECT_TRUE(game.m_start_build_btn->isEnabled()) << "the house fits where it was put down";
}

TEST_F(ZoomDrag, AHouseReplacedWhileItsPutDownIsPressedStaysHeld)
{
    cGame& game = field();
    bindLevelHandlers();
    game.startDragHouse(type("House"));
    follow(at(5, 5));
    // The press lands on the build panel, whose house button picks another house.
    press(at(5, 5));
    game.startDragHouse(type("House"));
    release(at(5, 5));
    EXPECT_TRUE(game.m_dragging) << "the new house follows the pointer";
    follow(at(6, 6));
    EXPECT_EQ(game.m_drag_cell, Vector2(6, 6));
}

// A press on a button of the HUD is the button's, and a release where no cell of the field
// lies puts nothing down: the house is carried on until a click on the field.
TEST_F(ZoomDrag, ACarriedHouseIsPutDownOnlyOnTheFieldAndNeverByAPressOnTheHud)
{
    cGame& game = field();
    bindLevelHandlers();
    cUIButton* hud_button = new cUIButton(game.m_level_ui);
    hud_button->setSize(Vector2(40, 40));
    hud_button->setPosition(at(2, 2));
    hud_button->setDeep(3000);
    hud_button->show();
    game.startDragHouse(type("House"));
    follow(at(5, 5));

    const struct
    {
        const char* where;
        Vector2 point;
    } carried_on[] = {{"over a HUD button on the field", at(2, 2)}, {"past the field's edge", Vector2(950, 650)}};
    for (const auto& c : carried_on)
    {
        SCOPED_TRACE(c.where);
        follow(c.point);
        press(c.point);
        release(c.point);
        EXPECT_TRUE(game.m_dragging);
        EXPECT_FALSE(game.m_start_build_btn->isVisible());
        EXPECT_FALSE(game.m_cancel_build_btn->isVisible());
        follow(at(6, 6));
        EXPECT_EQ(game.m_drag_cell, Vector2(6, 6)) << "the house follows the pointer on";
    }

    press(at(6, 6));
    release(at(6, 6));
    EXPECT_FALSE(game.m_dragging);
    EXPECT_TRUE(game.m_start_build_btn->isVisible());
}

// Escape gives up a house in hand or put down beside its buttons, as its ✗ does, and only
// the next Escape opens the menu; the menu button gives the house up before it opens.
TEST_F(ZoomDrag, EscapeGivesUpTheCarriedHouseAndOnlyTheNextOneOpensTheMenu)
{
    cGame& game = field();
    bindLevelHandlers();
    const size_t units = game.m_units.size();
    const OIS::KeyEvent escape(nullptr, OIS::KC_ESCAPE, 0);
    auto menuShows = [] { return cUGameMenu::getSingletonPtr() && cUGameMenu::getSingletonPtr()->isVisible(); };
    for (const bool put_down : {false, true})
    {
        SCOPED_TRACE(put_down ? "put down" : "in hand");
        game.startDragHouse(type("House"));
        follow(at(5, 5));
        if (put_down)
        {
            press(at(5, 5));
            release(at(5, 5));
            ASSERT_TRUE(game.m_start_build_btn->isVisible());
        }
        cGame::onShowGameMenu_key(&game, escape);
        EXPECT_FALSE(game.isDragging());
        EXPECT_FALSE(game.m_start_build_btn->isVisible());
        EXPECT_FALSE(game.m_cancel_build_btn->isVisible());
        EXPECT_EQ(game.m_units.size(), units);
        EXPECT_FALSE(menuShows());
        EXPECT_TRUE(game.isActive());
    }
    cGame::onShowGameMenu_key(&game, escape);
    EXPECT_TRUE(menuShows());
    EXPECT_FALSE(game.isActive());
    cUGameMenu::onContinue(nullptr);

    game.startDragHouse(type("House"));
    cGame::onShowGameMenu_mouse(game.m_menu_button);
    EXPECT_FALSE(game.isDragging());
    EXPECT_TRUE(menuShows());
    cUGameMenu::onContinue(nullptr);
    EXPECT_FALSE(game.isDragging()) << "nothing is carried after Continue";
}

// Escape lets go of the selected unit and only the next one opens the menu; a unit the
// tutorial keeps selected leaves the menu to the first Escape.
TEST_F(ZoomDrag, EscapeLetsGoOfTheSelectedUnitAndOnlyTheNextOneOpensTheMenu)
{
    cGame& game = field();
    bindLevelHandlers();
    const OIS::KeyEvent escape(nullptr, OIS::KC_ESCAPE, 0);
    auto menuShows = [] { return cUGameMenu::getSingletonPtr() && cUGameMenu::getSingletonPtr()->isVisible(); };
    ASSERT_FALSE(game.m_units.empty());
    for (const bool kept : {false, true})
    {
        SCOPED_TRACE(kept ? "kept by the tutorial" : "selected");
        m_panel->kept = kept;
        m_panel->start(game.m_units.front().get());
        cGame::onShowGameMenu_key(&game, escape);
        EXPECT_EQ(m_panel->getUnitView() != nullptr, kept);
        EXPECT_EQ(menuShows(), kept);
        EXPECT_EQ(game.isActive(), !kept);
        if (!kept)
        {
            cGame::onShowGameMenu_key(&game, escape);
            EXPECT_TRUE(menuShows());
        }
        cUGameMenu::onContinue(nullptr);
    }
}

TEST_F(ZoomDrag, AHeldHouseScrollsTheFieldAtTheEdgeWithinTheFieldsBounds)
{
    cGame& game = field();
    cZoomObj::setField(Vector2(0, 0), Vector2(1000, 700));
    cZoomObj::setScale(Vector2(500, 350), 1.5f);
    ASSERT_EQ(cZoomObj::s_offset, Vector2(-250, -175));
    // Picked with the pointer left of the margin times the scale: nothing scrolls until
    // the pointer has been inside the margins.
    const Vector2 pointer(29, 300);
    move(pointer);
    game.startDragHouse(type("House"));
    follow(pointer);
    EXPECT_EQ(cZoomObj::s_offset, Vector2(-250, -175));
    follow(Vector2(100, 300));
    follow(pointer);
    EXPECT_FLOAT_EQ(cZoomObj::s_offset.x, -250 + 100 * 0.125f) << "the field moves right each frame";
    EXPECT_FLOAT_EQ(cZoomObj::s_offset.y, -175);
    // Just inside the margin nothing scrolls.
    follow(Vector2(31, 300));
    EXPECT_FLOAT_EQ(cZoomObj::s_offset.x, -250 + 100 * 0.125f);

    // Held at the bottom-right corner the field stops at its edges.
    for (int i = 0; i < 60; ++i)
        follow(Vector2(995, 695));
    EXPECT_EQ(cZoomObj::s_offset, Vector2(-500, -350));
    for (int i = 0; i < 60; ++i)
        follow(Vector2(5, 5));
    EXPECT_EQ(cZoomObj::s_offset, Vector2(0, 0));
    EXPECT_EQ(game.m_drag_cell, game.posOnMapToCell(Vector2(20, 40))) << "the house stays inside the margins";

    // At scale 1 the field fills the screen: the edges scroll nothing.
    cZoomObj::setScale(Vector2(0, 0), 1);
    follow(Vector2(995, 695));
    EXPECT_EQ(cZoomObj::s_offset, Vector2(0, 0));
}

TEST_F(ZoomDrag, TheTipsPlotGlowsAndACancelTakesTheTipAlong)
{
    cGame& game = field();
    m_tutorial.arrows[TIP_BUILD_HOUSE] = Vector2(6, 6);
    game.startDragHouse(type(TUTORIAL_HOUSE_TYPE));
    // Picking the house brought the tip that says where to put it.
    m_tutorial.shown = TIP_BUILD_HOUSE;
    follow(at(2, 2));
    ASSERT_TRUE(game.m_build_tutor_unit);
    EXPECT_EQ(game.m_build_tutor_unit->getPosition(), at(6, 6));
    ASSERT_TRUE(game.m_build_tutor_flash);
    EXPECT_TRUE(game.m_build_tutor_flash->isFlashing());

    click(game.m_cancel_build_btn);
    EXPECT_FALSE(game.isDragging());
    EXPECT_EQ(m_tutorial.cancelled, std::vector<Int>({TIP_BUILD_HOUSE})) << "gone, and not done";
    EXPECT_FALSE(m_tutorial.isTipShown());
    EXPECT_FALSE(m_tutorial.done.count(TIP_BUILD_HOUSE));
    EXPECT_FALSE(game.m_build_tutor_unit);
}

TEST_F(ZoomDrag, ThePlacingTipComesWithTheHouseAndGoesWithIt)
{
    cGame& game = field();
    m_tutorial.showable = TIP_DRAG_IDLE;
    game.startDragHouse(type("House"));
    EXPECT_EQ(m_tutorial.pending, std::vector<Int>({TIP_DRAG_IDLE}));
    EXPECT_EQ(m_tutorial.shown, TIP_DRAG_IDLE);
    game.stopDragHouse(true);
    EXPECT_EQ(m_tutorial.cancelled, std::vector<Int>({TIP_DRAG_IDLE})) << "dropped, not done";
}

TEST_F(ZoomDrag, AGuidingTipThatRestrictsTheClicksLeavesTheBuildButtonsWorking)
{
    cProfile::setInt(PROFILE_OPENED_LEVEL, 1);
    cGame& game = field();
    m_tutorial.showable = TIP_DRAG_HOUSE;
    game.startDragHouse(type("House"));
    ASSERT_EQ(m_tutorial.shown, TIP_DRAG_HOUSE);
    ruk::cView elsewhere(nullptr);
    EXPECT_FALSE(isViewClickable(&elsewhere)) << "the tip holds every other view";
    EXPECT_TRUE(isViewClickable(game.m_menu_button));
    EXPECT_TRUE(isViewClickable(game.m_start_build_btn)) << "the only way to build the house";
    EXPECT_TRUE(isViewClickable(game.m_cancel_build_btn));

    game.m_dragging = true;
    follow(at(5, 5));
    game.m_start_build_btn->clicked();
    EXPECT_EQ(buildCommands(game), 1);
    EXPECT_TRUE(s_enabledViews.empty()) << "the build lifts the gate";
    game.keepBuildButtonsClickable();
    EXPECT_TRUE(s_enabledViews.empty()) << "an open gate stays open";
}

TEST_F(ZoomDrag, TheCancelButtonAndAWinEndTheDragWithoutABuild)
{
    cGame& game = field();
    const size_t units = game.m_units.size();
    game.startDragHouse(type("House"));
    click(game.m_cancel_build_btn);
    EXPECT_FALSE(game.isDragging());
    EXPECT_EQ(game.m_units.size(), units);

    game.startDragHouse(type("House"));
    game.stopDragHouse(true);
    EXPECT_FALSE(game.isDragging());
    EXPECT_EQ(game.m_units.size(), units);
    EXPECT_FALSE(game.m_fade->isVisible());
    EXPECT_EQ(cell(0, 0)->getState(), US_IDLE);
}

TEST_F(ZoomDrag, AStartThatNoLongerFitsBuildsNothingAndCleansTheFieldUp)
{
    cGame& game = field();
    const size_t units = game.m_units.size();
    game.startDragHouse(type("House"));
    game.m_dragging = true;
    follow(at(5, 5));
    ASSERT_TRUE(game.m_start_build_btn->isEnabled());
    // Garbage lands on the plot after the highlight.
    game.buildUnit("Junk", Vector2::ZERO, at(5, 5));
    click(game.m_start_build_btn);
    EXPECT_EQ(game.m_units.size(), units + 1) << "only the garbage";
    EXPECT_EQ(buildCommands(game), 0);
    EXPECT_FALSE(game.isDragging());
    EXPECT_FALSE(game.m_fade->isVisible());
    EXPECT_EQ(cell(6, 6)->getState(), US_IDLE);
    EXPECT_EQ(cell(5, 5)->getState(), US_IDLE) << "garbage shows on its plot";
    EXPECT_FALSE(input().isBindedMousePress(&game, cGame::mouseDown_s));
}
}
