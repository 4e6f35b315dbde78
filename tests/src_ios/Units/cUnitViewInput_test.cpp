/*
 * Feeds pointer events and direct calls to unit views and checks what reaches the game, the action
 * panel and the tutorial. A test builds its units with shown(), which writes the view file, makes
 * the unit and puts it into its idle state, so that there is a button to press. pressAndClick()
 * then calls the static handlers of cViewState, press before click. Results are read from the
 * recording game and its panel, from the unit's selection and from the tutorial's lists of enabled
 * units and views. Those lists outlive a test, so the fixture empties them when it is torn down.
 */
#include "Controllers/RentActionItem.h"
#include "support/cNullTutorialManager.h"
#include "Tutorial/TutorialGate.h"
#include "UI/Buttons/cGameButton.h"
#include "UI/Buttons/cUIButton.h"
#include "cUnitViewFixture.h"
#include <boost/make_shared.hpp>

using namespace ruk;

namespace
{
// A tutorial showing one tip, that records when it is stopped.
class cOneTip : public cNullTutorialManager
{
public:
    // Takes the tutorial manager's place for the lifetime of the object. The destructor puts the
    // previous one back, so an instance belongs in the scope that needs its tip.
    explicit cOneTip(Int tip) : tip(tip) { installOver(); }
    ~cOneTip() override { restorePrevious(); }
    Int currentTipId() const override { return tip; }
    Bool isTipShown() const override { return tip != -1; }
    Bool isTipDone(Int) const override { return false; }
    void stopCurrentTip() override
    {
        // Not capped at one: a second stop during the same click would give 2 and fail the
        // comparison with 1.
        ++stopped;
        // -1 stands for no tip, so isTipShown() is false from here on.
        tip = -1;
    }
    Int tip;
    int stopped = 0;
};

class UnitViewInput : public cUnitViewFixture
{
protected:
    ~UnitViewInput() override
    {
        clearEnabledUnits();
        clearEnabledViews();
    }
    // A unit of the type showing its idle state, with one button part.
    cUnitPtr shown(const std::string& type_name, const Vector2& cell = Vector2(0, 0))
    {
        // Written before make(), so that the file is there for the new unit. The button has to
        // stay the first part, because button() takes index 0. The larger picture after it gives
        // the hit tests an area that is outside the button.
        writeView(type_name, "",
                  matrix({"idle='idle'"}) +
                      states(state("idle", "<P type='abtn' Size='40 30' Visible='true' Enable='true'/>"
                                           "<P Size='60 80' Visible='true'/>",
                                   "Visible='true' Enable='true'")));
        cUnitPtr unit = make(type_name, cell);
        unit->setState(US_IDLE, false);
        return unit;
    }
    // Needs a current state, so setState() must have run, as it has for units from shown().
    static cView* button(const cUnitPtr& unit) { return unit->getCurrentState()->getParts()[0].view; }
    // A press and a release inside the unit's button, as the button reports them.
    static void pressAndClick(const cUnitPtr& unit)
    {
        cViewState::onPress(button(unit));
        cViewState::onClick(button(unit));
    }
    // Installs itself as the running game when constructed. As a member it is new for each test
    // and goes before the level fixture underneath.
    cRecordingGame m_game;
};

TEST_F(UnitViewInput, AClickOpensTheActionPanelForTheUnit)
{
    cUnitPtr house = shown("House");
    // Set by hand because the recording game starts at MOUSE_NONE, which would let the check below
    // pass without the press doing anything.
    m_game.mouseState = iGame::MOUSE_PRESSED;
    pressAndClick(house);
    EXPECT_EQ(m_game.mouseState, iGame::MOUSE_NONE) << "a press on a unit ends the field's press";
    ASSERT_EQ(m_game.panel.started.size(), 1u);
    EXPECT_EQ(m_game.panel.started[0], house.get());
}

TEST_F(UnitViewInput, ClicksThatDoNothing)
{
    cUnitPtr locked = shown("House", Vector2(0, 0));
    locked->m_locked_by = 1;
    cUnitPtr road = shown("RoadTile", Vector2(1, 0));
    cUnitPtr flowers = shown("Flowers", Vector2(2, 0));
    cUnitPtr gated = shown("Shed", Vector2(3, 0));
    cUnitPtr allowed = shown("Block", Vector2(4, 0));
    // With Block on the list, a unit that is not on it, such as the Shed, gets no panel.
    addEnabledUnit(allowed);
    for (const cUnitPtr& unit : {locked, road, flowers, gated})
        pressAndClick(unit);
    EXPECT_TRUE(m_game.panel.started.empty());
    pressAndClick(allowed);
    EXPECT_EQ(m_game.panel.started.size(), 1u) << "the unit the tutorial names still reacts";

    m_game.panel.visible = true;
    // The click on Block left it as the panel's unit. Without this reset the next click would be
    // one on the unit of the open panel, a different case.
    m_game.panel.shown = nullptr;
    clearEnabledUnits();
    pressAndClick(allowed);
    EXPECT_EQ(m_game.panel.started.size(), 1u) << "a panel shown for no unit stays";
}

TEST_F(UnitViewInput, ATreasureIsPickedUpWithoutAPanel)
{
    cUnitPtr chest = shown("Chest");
    pressAndClick(chest);
    ASSERT_EQ(m_game.pickedUp.size(), 1u);
    EXPECT_EQ(m_game.pickedUp[0], chest);
    EXPECT_TRUE(m_game.panel.started.empty());
}

TEST_F(UnitViewInput, ClickingTheUnitOfTheOpenPanelClosesItUnlessThePointerIsOnItsButtons)
{
    cUnitPtr house = shown("House", Vector2(0, 0));
    cUnitPtr other = shown("Shed", Vector2(2, 0));
    pressAndClick(house);
    m_game.panel.mouseOver = true;
    pressAndClick(house);
    EXPECT_EQ(m_game.panel.stops, 0);
    EXPECT_EQ(m_game.panel.getUnitView(), house.get());
    m_game.panel.mouseOver = false;
    pressAndClick(house);
    EXPECT_EQ(m_game.panel.stops, 1);
    pressAndClick(house);
    pressAndClick(other);
    // House, House again after the close, then Shed make 3 starts. The click with the pointer on
    // the panel and the click that closes it add none.
    ASSERT_EQ(m_game.panel.started.size(), 3u);
    EXPECT_EQ(m_game.panel.started.back(), other.get()) << "another unit takes the panel over";
}

TEST_F(UnitViewInput, AClickEndsTheTipsThatWaitForIt)
{
    cUnitPtr house = shown("House");
    // Tip 5 is the counterexample: the click leaves it running and both lists filled.
    for (Int tip : {11, 14, 20, 22, 34, 5})
    {
        cOneTip tutorial(tip);
        addEnabledUnit(house);
        // A null entry is enough to make the list non-empty, so that its clearing can be seen.
        addEnabledView(nullptr);
        pressAndClick(house);
        EXPECT_EQ(tutorial.stopped, tip == 5 ? 0 : 1) << tip;
        EXPECT_EQ(s_enabledUnits.empty(), tip != 5) << tip;
        EXPECT_EQ(s_enabledViews.empty(), tip != 5) << tip;
        // After tip 5 the lists are still filled and would carry over into another round.
        clearEnabledUnits();
        clearEnabledViews();
    }
}

TEST_F(UnitViewInput, HoveringAUnitWithTheRentIconCollectsAndAPressThatCollectedSwallowsTheClick)
{
    cUnitPtr house = shown("House");
    auto rent = boost::make_shared<RentActionItem>(house);
    house->setRentAction(rent);

    house->setRentForced(true);
    house->setStatus(STATUS_RENT);
    cViewState::onHover(button(house));
    EXPECT_TRUE(house->isSelected());
    EXPECT_FALSE(house->isRentForced()) << "the rent was handed over";
    cViewState::onUnHover(button(house));
    EXPECT_FALSE(house->isSelected());

    // The hover used up the forced rent, so it is set again for the press to collect.
    house->setRentForced(true);
    house->setStatus(STATUS_RENT);
    pressAndClick(house);
    EXPECT_FALSE(house->isRentForced());
    EXPECT_TRUE(m_game.panel.started.empty()) << "the press collected the rent: no panel";
    // The click that was swallowed also clears the mark of the handled press, so the next click
    // counts again.
    EXPECT_FALSE(house->getCurrentState()->isPressHandled());

    house->setStatus(STATUS_NONE);
    pressAndClick(house);
    EXPECT_EQ(m_game.panel.started.size(), 1u);
}

TEST_F(UnitViewInput, HoverChangesNothingWhileDraggingOrOnDecorations)
{
    cUnitPtr house = shown("House", Vector2(0, 0));
    cUnitPtr tree = shown("Tree", Vector2(2, 0));
    m_game.dragging = true;
    cViewState::onHover(button(house));
    EXPECT_FALSE(house->isSelected());
    m_game.dragging = false;
    cViewState::onHover(button(tree));
    EXPECT_FALSE(tree->isSelected());

    // The pressed button reports an unhover: the pointer is still on the unit.
    cViewState::onHover(button(house));
    auto* pressed = dynamic_cast<cGameButton*>(button(house));
    pressed->setState(cButtonPrototype::BS_PRESSED);
    cViewState::onUnHover(pressed);
    EXPECT_TRUE(house->isSelected());
}

TEST_F(UnitViewInput, SelectionFollowsThePanelButNotDuringTheToolPanelTip)
{
    cUnitPtr road = shown("RoadCell");
    road->selectUnit();
    EXPECT_TRUE(road->isSelected());
    road->unselectUnit();
    EXPECT_FALSE(road->isSelected());
    EXPECT_EQ(m_game.cellPosHidden, 1) << "a road cell hides the cell position text";

    cOneTip tutorial(11);
    road->selectUnit();
    EXPECT_FALSE(road->isSelected());
    // selectUnit() is held back by tip 11, so the selection is set directly to give unselectUnit()
    // something it must leave alone.
    road->setSelected(true);
    road->unselectUnit();
    EXPECT_TRUE(road->isSelected());
}

TEST_F(UnitViewInput, WithZoomAnyTipKeepsTheUnitUnselected)
{
    cGameConfig::getSingletonPtr()->m_use_zoom = true;
    cUnitPtr house = shown("House");
    // A tip other than 11, to show that with zoom the block does not depend on the tool panel's
    // tip.
    cOneTip tutorial(3);
    house->selectUnit();
    EXPECT_FALSE(house->isSelected());
}

TEST_F(UnitViewInput, HitTestsForClicksAndForDragging)
{
    cGameConfig::getSingletonPtr()->drag_unit_size_k = 0.5f;
    // A view without states leaves the unit with no current state to test against.
    writeView("Shed", "", matrix({"idle='idle'"}));
    cUnitPtr bare = make("Shed", Vector2(3, 3));
    EXPECT_FALSE(bare->pointInRect(bare->getPosition(), false)) << "no state, no hit";
    EXPECT_FALSE(bare->pointInRect(bare->getPosition(), true));

    cUnitPtr house = shown("House");
    const Vector2 c = house->getCurrentState()->getPosition();
    // The largest part is 60 × 80: the drag box is 30 × 40 around the state.
    const struct
    {
        // Half of 30 × 40 is 15 and 20 to each side. The edge itself still hits, while 15.5 and
        // 20.5 miss.
        Vector2 offset;
        bool drag;
    } cases[] = {{{15, 20}, true}, {{-15, -20}, true}, {{15.5f, 0}, false}, {{0, 20.5f}, false}, {{0, 0}, true}};
    for (const auto& k : cases)
        EXPECT_EQ(house->pointInRect(c + k.offset, true), k.drag) << k.offset;
    // Twice the scale moves the corner from (15, 20) to (30, 40). The scale is static, so it goes
    // back to 1 before the click checks.
    cZoomObj::s_scale = 2;
    EXPECT_TRUE(house->pointInRect(c + Vector2(30, 40), true)) << "the box grows with the zoom";
    cZoomObj::s_scale = 1;

    EXPECT_TRUE(house->pointInRect(c + Vector2(20, 15), false)) << "the button's edge";
    // The button reaches 20 to the side and the picture 30, so 25 lies on the picture alone.
    EXPECT_FALSE(house->pointInRect(c + Vector2(25, 0), false)) << "the picture is not hit";
}

TEST_F(UnitViewInput, TheBuildButtonsArePlacedAtTheUnitAndForgotten)
{
    writeView("House", "build_btn_offset='10 -20' cancel_btn_offset='-10 -20'",
              matrix({"idle='idle'"}) + states(state("idle")));
    cUnitPtr house = make("House", Vector2(0, 0));
    cUIButton start(nullptr), cancel(nullptr);
    EXPECT_NE(failure([&] { house->setupStartBuildBtn(&start); }), "") << "no state shown yet";
    house->setState(US_IDLE, false);
    house->setupStartBuildBtn(&start);
    house->setupCancelBuildBtn(&cancel);
    EXPECT_EQ(start.getPosition(), house->getPosition() + Vector2(10, -20));
    EXPECT_EQ(cancel.getPosition(), house->getPosition() + Vector2(-10, -20));
    EXPECT_TRUE(start.isVisible() && cancel.isVisible());
    // The buttons are locals declared after the house and are destroyed before it, so the unit
    // must drop its pointers to them first.
    house->resetBuildButtons();
    EXPECT_FALSE(start.isVisible() || cancel.isVisible());
    EXPECT_EQ(house->m_startBuildBtn, nullptr);
    EXPECT_EQ(house->m_cancelBuildBtn, nullptr);
}
} // namespace
