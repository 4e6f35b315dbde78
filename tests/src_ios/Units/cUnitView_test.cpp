/*
 * Tests how a unit view is built from its XML file and how it picks the look to show. make() reads
 * the file that writeView wrote: offsets, the matrix of state names and the named states. To
 * select, the upgrade level gives the row and the unit state the cell, whose name is looked up in
 * m_states; the state found is shown and the previous one hidden. Position, depth, alpha and model
 * position set on the unit are then passed down to its states and their parts.
 */
#include "cUnitViewFixture.h"
#include "Config/cGameSounds.h"
#include "support/cPlayedSounds.h"
#include "utils/cTime.h"

using namespace ruk;

namespace
{
class UnitView : public cUnitViewFixture
{
};

// The offsets use the numbers 1 to 26 once each, apart from the separate move offset, so two
// attributes read into each other's place would show up.
TEST_F(UnitView, ReadsEveryOffsetTheSoundTheMatrixAndTheStates)
{
    writeView("House",
              "progress_offset='1 2' rent_progress_offset='3 4' power_offset='5 6' eco_offset='7 8' "
              "status_offset='9 10' eco_rent_offset='11 12' eco_price_offset='13 14' ppl_side_offset='15 16' "
              "move_offset='2.5' tip_offset='17 18' salut_offset='19 20' drag_offset='21 22' "
              "build_btn_offset='23 24' cancel_btn_offset='25 26' on_clicked_sound='knock'",
              matrix({"idle='a' build='site'", "idle='b' damaged='b'"}) + states(state("a") + state("b") + state("site")));
    cUnitPtr unit = make("House", Vector2(0, 0));
    const std::vector<std::pair<Vector2, Vector2>> offsets = {
        {unit->m_progressOffset, {1, 2}},  {unit->m_rentProgressOffset, {3, 4}}, {unit->m_powerOffset, {5, 6}},
        {unit->m_ecoOffset, {7, 8}},       {unit->m_statusOffset, {9, 10}},      {unit->m_ecoRentOffset, {11, 12}},
        {unit->m_ecoPriceOffset, {13, 14}}, {unit->m_pplSideOffset, {15, 16}},   {unit->m_tipOffset, {17, 18}},
        {unit->m_salutOffset, {19, 20}},   {unit->m_dragOffset, {21, 22}},       {unit->m_buildBtnOffset, {23, 24}},
        {unit->m_cancelBtnOffset, {25, 26}}};
    for (size_t i = 0; i < offsets.size(); ++i)
        EXPECT_EQ(offsets[i].first, offsets[i].second) << "offset " << i;
    EXPECT_FLOAT_EQ(unit->m_moveOffset, 2.5f);
    EXPECT_EQ(unit->m_onClickedSound, "knock");

    // The rows keep the order in which the matrix lists them, and the row number is the upgrade
    // level.
    ASSERT_EQ(unit->m_up_table.size(), 2u);
    EXPECT_EQ(unit->m_up_table[0][US_IDLE], "a");
    EXPECT_EQ(unit->m_up_table[0][US_BUILD], "site");
    EXPECT_EQ(unit->m_up_table[0][US_UPGRADE], "") << "a missing attribute leaves the cell empty";
    EXPECT_EQ(unit->m_up_table[1][US_DAMAGED], "b");
    // The name "b" stands in two cells but gives one state: cells refer to states by name and do
    // not own them.
    EXPECT_EQ(unit->m_states.size(), 3u);
    for (const auto& entry : unit->m_states)
    {
        EXPECT_FALSE(entry.second->isVisible()) << entry.first;
        EXPECT_EQ(entry.second->getParent(), unit.get()) << "states are children of the unit view";
    }
    EXPECT_EQ(warnings(), 0u);
}

TEST_F(UnitView, BadValuesKeepTheirDefaultsAndTheFirstStateOfANameWins)
{
    // The three values fail in different ways: too few numbers, no numbers for a vector, and no
    // number for a float. None of them may change the default or stop the rest from loading.
    writeView("House", "progress_offset='5' status_offset='x y' move_offset='far'",
              matrix({"idle='idle'"}) +
                  states(state("idle", "<P Size='10 10'/>") + state("idle", "<P Size='10 10'/><P Size='4 4'/>")));
    cUnitPtr unit = make("House", Vector2(0, 0));
    EXPECT_EQ(unit->m_progressOffset, Vector2::ZERO) << "a single number is no Vector2";
    EXPECT_EQ(unit->m_statusOffset, Vector2::ZERO);
    EXPECT_EQ(unit->m_moveOffset, 0.0f);

    cViewState* first = stateOf(unit, "idle");
    ASSERT_TRUE(first);
    // The two states differ in their number of parts, one against two, and that tells which of
    // them the name leads to.
    EXPECT_EQ(first->getParts().size(), 1u) << "the first state of the name is the one kept";
    EXPECT_EQ(unit->getChildren().size(), 2u) << "the second stays a hidden child";
    EXPECT_EQ(first->getParts()[0].type, cViewState::PART_PICTURE) << "a part without a type is a picture";
    EXPECT_TRUE(dynamic_cast<cZoomObjT<cPicture>*>(first->getParts()[0].view));

    unit->setState(US_IDLE, false);
    EXPECT_EQ(unit->getCurrentState(), first);
}

TEST_F(UnitView, AMissingViewFileIsReportedWithFileAndType)
{
    cUnitPtr unit = make("Shed", Vector2(0, 0));
    EXPECT_EQ(errorsWith("\"Units/Shed.xml\""), 1u);
    EXPECT_EQ(errorsWith("\"Shed\""), 1u);
    // The unit is still made, with nothing to select from, so a missing file costs the look and
    // not the unit.
    EXPECT_TRUE(unit->m_up_table.empty());
    EXPECT_TRUE(unit->m_states.empty());
    EXPECT_EQ(unit->m_statusOffset, Vector2::ZERO);
}

TEST_F(UnitView, ASelectionWithoutStateIsReportedAndTheViewStaysAsItWas)
{
    // Row 0 names idle only and a build state that was never loaded; the level has no row 1;
    // the unnamed state is no answer for the empty cells.
    writeView("House", "", matrix({"idle='idle' build='nowhere'"}) + states(state("idle") + "<State Size='5 5'/>"));
    cUnitPtr unit = make("House", Vector2(0, 0));
    unit->setState(US_IDLE, false);
    cViewState* idle = unit->getCurrentState();
    ASSERT_TRUE(idle);

    // Three places where the lookup can end: the cell names a state that does not exist, the cell
    // is empty, or the level has no row. An empty cell must not match the state without a name.
    const struct
    {
        eUnitState state;
        Int level;
        const char* name;
    } cases[] = {{US_BUILD, 0, "\"build\""}, {US_DAMAGED, 0, "\"damaged\""}, {US_IDLE, 1, "upgrade level 1"}};
    for (const auto& c : cases)
    {
        // Cleared before the pair of calls, so the count of one covers both: changing the level
        // and then the state must not report the same failure twice.
        m_log.clear();
        unit->setUpgradeLevel(c.level, c.state, true);
        unit->setState(c.state, false);
        EXPECT_EQ(errorsWith(c.name), 1u) << c.name;
        EXPECT_EQ(errorsWith("\"House\""), 1u) << c.name;
        EXPECT_EQ(unit->getCurrentState(), idle) << c.name;
        EXPECT_TRUE(unit->isVisible() && idle->isVisible()) << c.name;
        // Goes back to a row and state that exist, so that each case starts from the same valid
        // selection.
        unit->setUpgradeLevel(0, US_IDLE, true);
    }
}

TEST_F(UnitView, StateZeroHidesTheViewAndIdleShowsItAgain)
{
    // Destroy shares its look with idle, so that going from one to the other selects the state
    // already shown.
    writeView("House", "", matrix({"idle='idle' build='site' destroy='idle'"}) + states(state("idle") + state("site")));
    cUnitPtr unit = make("House", Vector2(0, 0));
    unit->setState(US_BUILD, false);
    cViewState* site = stateOf(unit, "site");
    cViewState* idle = stateOf(unit, "idle");
    EXPECT_TRUE(unit->isVisible() && site->isVisible());

    unit->setState(US_HIDDEN, false);
    EXPECT_FALSE(unit->isVisible());
    // Hiding turns off the unit view and leaves the current state recorded, so the next selection
    // still knows which state it replaces.
    EXPECT_EQ(unit->getCurrentState(), site) << "hiding keeps the state recorded";

    unit->setState(US_IDLE, false);
    EXPECT_TRUE(unit->isVisible());
    EXPECT_EQ(unit->getCurrentState(), idle);
    EXPECT_TRUE(idle->isVisible());
    EXPECT_FALSE(site->m_visible) << "the state replaced is hidden";

    // The replaced and the new state are the same object here. Hiding the old one after showing
    // the new one would leave nothing on screen.
    unit->setState(US_DESTROY, false);
    EXPECT_TRUE(idle->isVisible()) << "the same state again stays shown";
    EXPECT_EQ(idle->getPosition(), unit->getPosition());
}

TEST_F(UnitView, AnUpgradeSelectsFromTheNewRowAndRestartsTheAnimations)
{
    const std::string anim = "FramesCount='4' AnimLength='1' AnimLoop='true'";
    writeView("House", "", matrix({"idle='small'", "idle='tall'"}) +
                               states(state("small") + state("tall", "<P Size='5 5' " + anim + "/>", anim)));
    cUnitPtr unit = make("House", Vector2(0, 0));
    unit->setState(US_IDLE, false);
    cViewState* tall = stateOf(unit, "tall");
    // The state that is not shown yet is moved off its start, itself and its part by different
    // amounts, so the zeros below prove that both are restarted.
    tall->setAnimPosition(0.5f);
    tall->getParts()[0].view->setAnimPosition(0.75f);

    // This call selects by itself: no setState follows, yet the current state comes from row 1.
    unit->setUpgradeLevel(1, US_IDLE, false);
    EXPECT_EQ(unit->getCurrentState(), tall);
    EXPECT_FALSE(stateOf(unit, "small")->m_visible);
    EXPECT_EQ(tall->getAnimPosition(), 0.0f);
    EXPECT_EQ(tall->getParts()[0].view->getAnimPosition(), 0.0f);
}

TEST_F(UnitView, AStateSoundSelectedTwiceWithinHalfASecondPlaysOnce)
{
    // The sound list has to be on disk before cGameSounds is made.
    write("GameSounds.xml", "<GameSounds><Sounds><S id='hammer' path='hammer.ogg'/></Sounds></GameSounds>");
    cPlayedSounds manager;
    cTime time;
    std::unique_ptr<cGameSounds> sounds(new cGameSounds());
    cRecordingGame game;
    writeView("House", "", matrix({"idle='idle' build='site'"}) +
                               states(state("idle") + state("site", "", "SoundId='hammer'")));
    cUnitPtr unit = make("House", Vector2(0, 0));

    unit->setState(US_BUILD, false);
    unit->setState(US_BUILD, false);
    EXPECT_EQ(manager.played.size(), 1u);
    // The clock goes first and the sounds process it afterwards. At 0.3 seconds the request is
    // refused; at 0.6 it is granted, which shows that a refused request does not start the wait
    // anew.
    time.update(0.3f);
    sounds->absoluteProcess();
    unit->setState(US_BUILD, false);
    EXPECT_EQ(manager.played.size(), 1u) << "0.3 s later the sound is still quiet";
    time.update(0.3f);
    sounds->absoluteProcess();
    unit->setState(US_BUILD, false);
    EXPECT_EQ(manager.played.size(), 2u);

    game.active = false;
    // A full second is more than the wait, so the silence can only come from the inactive level.
    time.update(1);
    sounds->absoluteProcess();
    unit->setState(US_BUILD, false);
    EXPECT_EQ(manager.played.size(), 2u) << "an inactive level plays no state sound";
}

TEST_F(UnitView, PositionDepthAndAlphaReachTheShownState)
{
    writeView("House", "", matrix({"idle='idle'"}) + states(state("idle", "<P Size='8 8' pos_offset='4 -6'/>")));
    cUnitPtr unit = make("House", Vector2(0, 0));
    // The offset of -10 is part of the position the unit reports: 300 is set and 290 comes back.
    // The part then adds its own (4, -6) to that, giving (204, 284).
    unit->setPositionOffset(Vector2(0, -10));
    unit->setState(US_IDLE, false);
    cViewState* idle = unit->getCurrentState();

    unit->setPosition(Vector2(200, 300));
    EXPECT_EQ(unit->getPosition(), Vector2(200, 290));
    EXPECT_EQ(idle->getPosition(), Vector2(200, 290));
    EXPECT_EQ(idle->getParts()[0].view->getPosition(), Vector2(204, 284));

    unit->setDeep(7);
    EXPECT_EQ(idle->getDeep(), 7.0f);
    unit->setAlphaChilds(0.25f);
    EXPECT_FLOAT_EQ(idle->getParts()[0].view->getAlpha(), 0.25f);
}

TEST_F(UnitView, DraggingMovesTheUnitAndEveryStateByTheirModelPositions)
{
    writeView("House", "", matrix({"idle='idle'"}) +
                               states(state("idle", "<P Size='8 8' pos_offset='4 -6'/>") + state("other")));
    cUnitPtr unit = make("House", Vector2(0, 0));
    unit->setState(US_IDLE, false);
    // Model positions are recorded while scale and offset are still neutral; from there on the
    // screen position is derived as model times scale plus offset.
    cZoomObj::storeAllModelPos();
    cZoomObj::s_scale = 2;
    cZoomObj::s_offset = Vector2(10, 20);

    unit->setModelPos(Vector2(100, 50));
    auto* field = dynamic_cast<cZoomObjT<cUnit>*>(unit.get());
    EXPECT_EQ(field->getModelPos(), Vector2(100, 50));
    // 100 * 2 + 10 = 210 and 50 * 2 + 20 = 120. For the part, (104, 44) gives 218 and 108, so its
    // offset of (4, -6) is scaled along with the rest.
    EXPECT_EQ(unit->getPosition(), Vector2(210, 120));
    // The state that is not shown has to move as well, or it would appear at the old place when
    // selected after a drag.
    for (const char* name : {"idle", "other"})
        EXPECT_EQ(dynamic_cast<cZoomObjT<cViewState>*>(stateOf(unit, name))->getModelPos(), Vector2(100, 50)) << name;
    auto* picture = dynamic_cast<cZoomObjT<cPicture>*>(part(unit, "idle", 0).view);
    EXPECT_EQ(picture->getModelPos(), Vector2(104, 44));
    EXPECT_EQ(picture->getPosition(), Vector2(218, 108));
    EXPECT_EQ(unit->getCellPos(), Vector2(0, 0)) << "the cell stays";
    // Scale and offset are static and would carry over into the tests that follow.
    cZoomObj::s_scale = 1;
    cZoomObj::s_offset = Vector2::ZERO;
}
} // namespace
