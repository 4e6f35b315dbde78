/*
 * Exercises the behaviour shared by all actions: creation by kind, the saved header, unit
 * references, the progress bar and the ways an action can end. Most tests launch a scripted action
 * through the fixture, advance time with frame(), and then read what is left in the action, in the
 * controller's started table and in the level's finish counter. Bars exist only where a test
 * declares a cFakeHud, which records each bar and its last state. Finish, cancel and destroy
 * differ in what they do to the bar, the table and the level, so the later tests check those three
 * effects side by side.
 */
#include "Controllers/IdleAction.h"
#include "Util/Util.h"
#include "cActionFixture.h"
#include "src_ios/cDraggingGame.h"
#include "ui/input/uiInputManager.h"

using namespace ruk;

namespace
{
typedef cActionFixture ActionItemTest;

TEST_F(ActionItemTest, TheFactoryBuildsEveryKindWithAClassAndNothingElse)
{
    // Kinds 2, 8 and 11 lie inside the range but have no class, while 0, 25 and -1 lie just
    // outside it. All six give an empty pointer rather than a failure.
    for (Int kind : {2, 8, 11, 0, 25, -1})
        EXPECT_FALSE(ActionItem::createByType(static_cast<ActionTypes>(kind))) << kind;
    for (Int kind = 1; kind <= 24; ++kind)
    {
        if (kind == 2 || kind == 8 || kind == 11)
            continue;
        ActionItemPtr action = ActionItem::createByType(static_cast<ActionTypes>(kind));
        ASSERT_TRUE(action) << kind;
        EXPECT_EQ(action->getType(), kind);
        // An action that has not been handed to the controller has the id -1, no controller and no
        // bar.
        EXPECT_EQ(action->getId(), -1);
        EXPECT_FALSE(action->isRunning());
        EXPECT_FALSE(action->isPaused());
        EXPECT_FALSE(action->isCancelled());
        EXPECT_EQ(action->getController(), nullptr);
        EXPECT_EQ(action->getProgress(), nullptr);
        EXPECT_EQ(action->getFadeSpeed(), 0.0f);
        // The weak self reference is connected.
        EXPECT_EQ(action->shared_from_this(), action);
    }
    EXPECT_TRUE(boost::dynamic_pointer_cast<IdleAction>(ActionItem::createByType(AT_IDLE)));
}

TEST_F(ActionItemTest, TheHeaderIsTenBytesOfKindFlagsAndFadeSpeed)
{
    // The fade speed is the inverse of the show time, so 0.5 s gives 1 / 0.5 = 2 alpha per second,
    // the value the header must carry.
    m_config->feature_show_time = 0.5f;
    cScriptedActionPtr action = launch(AT_BUILD);
    Ogre::MemoryDataStream saver(64);
    action->save(saver, std::map<cUnitPtr, Int>());
    // Little-endian: four bytes of kind (4), one byte for running (1), one for paused (0), then
    // 2.0f as 00 00 00 40.
    const std::vector<unsigned char> expected{4, 0, 0, 0, 1, 0, 0x00, 0x00, 0x00, 0x40};
    EXPECT_EQ(bytes(saver), expected);

    cScriptedAction loaded(AT_BUILD);
    // load() starts after the kind, because the kind must already be known to construct the
    // object. That leaves 10 - 4 = 6 bytes for it to read.
    Ogre::MemoryDataStream loader(saver.getPtr() + 4, 6);
    loaded.load(loader, std::vector<cUnitPtr>());
    EXPECT_TRUE(loaded.isRunning());
    EXPECT_FALSE(loaded.isPaused());
    EXPECT_EQ(loaded.getFadeSpeed(), 2.0f);
}

TEST_F(ActionItemTest, ACutHeaderFailsAndUnitReferencesAreIndexesChecked)
{
    cScriptedAction action;
    // Five bytes are one short of the six that load() takes.
    Ogre::MemoryDataStream cut(5);
    EXPECT_NE(failure([&] { action.load(cut, std::vector<cUnitPtr>()); }).find("cut short"), std::string::npos);

    // Three units of one type, so an index can only come from the identity of the unit and not
    // from its type name.
    cUnitPtr a = unit("House"), b = unit("House"), stranger = unit("House");
    std::map<cUnitPtr, Int> ids{{a, 0}, {b, 1}};
    Ogre::MemoryDataStream saver(64);
    // b is written as 1 and a as 0. The empty pointer and the unit missing from the map are both
    // written as -1, four bytes of ff.
    for (const cUnitPtr& u : {b, cUnitPtr(), stranger, a})
        ActionItem::writeUnit(saver, u, ids);
    const std::vector<unsigned char> expected{1, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0, 0, 0, 0};
    EXPECT_EQ(bytes(saver), expected);

    std::vector<cUnitPtr> units{a, b};
    Ogre::MemoryDataStream loader(saver.getPtr(), 16);
    EXPECT_EQ(ActionItem::readUnit(loader, units), b);
    // Once saved, an unlisted unit can't be told from no unit: both come back empty.
    EXPECT_EQ(ActionItem::readUnit(loader, units), cUnitPtr());
    EXPECT_EQ(ActionItem::readUnit(loader, units), cUnitPtr());
    EXPECT_EQ(ActionItem::readUnit(loader, units), a);
    // With two units the valid indexes are 0 and 1, and -1 means none, so 2 and -2 are the nearest
    // values that must be refused.
    for (Int index : {2, -2})
    {
        Ogre::MemoryDataStream bad(4);
        saveInt(bad, index);
        bad.seek(0);
        EXPECT_NE(failure([&] { ActionItem::readUnit(bad, units); }).find("unit " + std::to_string(index)),
                  std::string::npos);
    }
    Ogre::MemoryDataStream empty(static_cast<size_t>(0));
    EXPECT_NE(failure([&] { ActionItem::readUnit(empty, units); }).find("cut short"), std::string::npos);
}

TEST_F(ActionItemTest, TheBarFadesInAtTheConfiguredSpeedAndFollowsItsUnit)
{
    cFakeHud hud;
    m_config->feature_show_time = 0.5f;
    cUnitPtr house = unit("House");
    house->m_position = Vector2(100, 50);
    house->m_progressOffset = Vector2(0, -20);
    cScriptedActionPtr action = launch();
    action->progressOn(house, 3);
    ASSERT_EQ(hud.m_bars.size(), 1u);
    cFakeBar& bar = *hud.m_bars[0];
    EXPECT_EQ(bar.m_icon, 3);
    EXPECT_TRUE(bar.m_icon_shown);
    EXPECT_TRUE(bar.m_round);
    EXPECT_TRUE(bar.m_visible);
    EXPECT_FALSE(bar.m_follows_zoom);
    EXPECT_EQ(bar.m_alpha, 0.0f);
    // The bar stands at the unit's position plus its progress offset: 50 - 20 = 30.
    EXPECT_EQ(bar.m_position, Vector2(100, 30));

    house->m_position = Vector2(110, 50);
    // Two frames of 0.125 s at 2 alpha per second give 0.5. The steps are powers of two, so no
    // rounding creeps in.
    frame(0.125f);
    frame(0.125f);
    EXPECT_FLOAT_EQ(bar.m_alpha, 0.5f);
    EXPECT_EQ(bar.m_position, Vector2(110, 30));

    // Paused: neither fades nor moves.
    controller().setPause(true);
    house->m_position = Vector2(0, 0);
    // Unpaused, this frame would have brought the alpha to 1 and the bar to (0, -20).
    frame(0.25f);
    EXPECT_FLOAT_EQ(bar.m_alpha, 0.5f);
    EXPECT_EQ(bar.m_position, Vector2(110, 30));
    controller().setPause(false);

    frame(0.25f);
    EXPECT_FLOAT_EQ(bar.m_alpha, 1.0f);
    // The alpha stops at 1 however long the bar is shown.
    frame(0.25f);
    EXPECT_FLOAT_EQ(bar.m_alpha, 1.0f);

    // A unit that is gone leaves the bar where it was, still fading in.
    action->showProgress(false);
    // Hiding also resets the alpha, so the next showing fades in from the start.
    EXPECT_FALSE(bar.m_visible);
    EXPECT_EQ(bar.m_alpha, 0.0f);
    action->showProgress(true);
    house.reset();
    frame(0.25f);
    EXPECT_FLOAT_EQ(bar.m_alpha, 0.5f);
    // The last place followed: the unit was moved to (0, 0) during the pause, and the frames after
    // it took that over.
    EXPECT_EQ(bar.m_position, Vector2(0, -20));

    action->setProgressValue(0.75f);
    EXPECT_EQ(bar.m_current, 0.75f);
    action->updateProgressText(UTFString("12"));
    EXPECT_EQ(bar.m_text, UTFString("12"));
    // An action holds one bar at most; asking for a second fails instead of replacing the first.
    EXPECT_NE(failure([&] { action->progressOn(unit("House"), 1); }).find("!m_progress"), std::string::npos);
}

TEST_F(ActionItemTest, WithoutAShowTimeTheBarIsThereAtOnce)
{
    cFakeHud hud;
    // Zero can't be turned into a speed by division, so the bar has to be set to full alpha
    // directly.
    m_config->feature_show_time = 0;
    cScriptedActionPtr action = launch();
    // Icon -1 gives a bar without an icon.
    action->progressOn(unit("House"), -1);
    cFakeBar& bar = *hud.m_bars[0];
    EXPECT_FALSE(bar.m_icon_shown);
    for (Float dt : {0.0f, 0.1f})
    {
        // The alpha is cleared before each frame, so the frame itself must restore it, even one
        // that lasts 0 s.
        bar.m_alpha = 0;
        frame(dt);
        EXPECT_EQ(bar.m_alpha, 1.0f) << dt;
    }
}

TEST_F(ActionItemTest, WithoutAHudThereIsNoBarAndBarOperationsDoNothing)
{
    // No cFakeHud is declared here, so progressOn() finds nothing to make a bar with and each
    // later bar call must cope with a null bar.
    cScriptedActionPtr action = launch();
    action->progressOn(unit("House"), 2);
    EXPECT_EQ(action->getProgress(), nullptr);
    action->setProgressValue(0.5f);
    action->showProgress(true);
    action->showCancelBtn();
    action->hideCancelBtn();
    action->updateProgressText(UTFString("x"));
    frame(0.1f);
    action->cancel();
    EXPECT_TRUE(action->isCancelled());
}

TEST_F(ActionItemTest, FinishLeavesTheTableBeforeTheLevelHearsOfItAndKeepsTheBar)
{
    cFakeHud hud;
    cScriptedActionPtr action = launch();
    action->progressOn(unit("House"), 0);
    // Starts as true so that the test also fails if the level is never told.
    bool listed_when_told = true;
    m_level->m_onFinished = [&] { listed_when_told = controller().getStartedActions().count(action->getId()) != 0; };
    action->finish();
    EXPECT_EQ(m_level->m_finished, 1);
    EXPECT_FALSE(listed_when_told);
    EXPECT_FALSE(action->isRunning());
    // Finish leaves the bar in place, unlike cancel and destroy, which discard it.
    EXPECT_FALSE(hud.m_bars[0]->m_discarded);
}

TEST_F(ActionItemTest, CancelTakesTheBarAwayAndDoesNotTellTheLevelAndIsInertWhilePaused)
{
    cFakeHud hud;
    cScriptedActionPtr action = launch();
    action->progressOn(unit("House"), 0);
    action->showCancelBtn();
    // The reference stays usable after the cancel because the fake HUD keeps discarded bars in its
    // list.
    cFakeBar& bar = *hud.m_bars[0];
    EXPECT_TRUE(bar.m_cancel_shown);

    action->pause();
    EXPECT_FALSE(bar.m_cancel_enabled);
    EXPECT_TRUE(bar.m_cancel_shown);
    bar.pressCancel();
    // A press that gets through to a paused action changes nothing either.
    ActionItem::s_onCancelClick(action.get());
    EXPECT_FALSE(action->isCancelled());
    EXPECT_EQ(controller().getStartedActions().size(), 1u);

    action->unpause();
    EXPECT_TRUE(bar.m_cancel_enabled);
    bar.pressCancel();
    EXPECT_TRUE(action->isCancelled());
    EXPECT_FALSE(action->isRunning());
    EXPECT_TRUE(bar.m_discarded);
    EXPECT_EQ(action->getProgress(), nullptr);
    EXPECT_TRUE(controller().getStartedActions().empty());
    // For the base action a cancel is silent towards the level; a finish is not.
    EXPECT_EQ(m_level->m_finished, 0);
}

TEST_F(ActionItemTest, APressOnTheHouseBeingPlacedOverTheCancelButtonIsTheHouses)
{
    cFakeHud hud;
    ruk::cInputManagerUI input;
    cRunningDraggingGame level;
    // The level reports a house being dragged that covers the pointer, so the press belongs to the
    // house and the cancel is dropped.
    level.dragging = true;
    level.covers = true;
    cScriptedActionPtr action = launch();
    action->progressOn(unit("House"), 0);
    action->showCancelBtn();
    OIS::MouseState pointer;
    pointer.X.abs = 40;
    pointer.Y.abs = 30;
    // The pointer must be placed before the press, since the level is asked about the position the
    // input manager holds at that moment.
    input.mouseMoved(OIS::MouseEvent(nullptr, pointer));
    hud.m_bars[0]->pressCancel();
    EXPECT_FALSE(action->isCancelled());
    EXPECT_TRUE(action->isRunning());
    EXPECT_EQ(level.asked, input.getMousePosition()) << "judged where the pointer is";

    // Dragging is still on; with the house no longer under the pointer, the same press cancels.
    level.covers = false;
    hud.m_bars[0]->pressCancel();
    EXPECT_TRUE(action->isCancelled());
}

TEST_F(ActionItemTest, DestroyTakesTheBarAwayButTheActionStaysUntilStop)
{
    cFakeHud hud;
    m_config->m_use_zoom = true;
    cScriptedActionPtr action = launch();
    action->progressOn(unit("House"), 0);
    EXPECT_TRUE(hud.m_bars[0]->m_follows_zoom);
    action->destroy();
    EXPECT_FALSE(action->isRunning());
    EXPECT_TRUE(hud.m_bars[0]->m_discarded);
    // destroy() does not take the action out of the table. Stop() does that, so the entry is still
    // counted here.
    EXPECT_EQ(controller().getStartedActions().size(), 1u);
    controller().Stop();
    EXPECT_TRUE(controller().getStartedActions().empty());
    EXPECT_EQ(m_level->m_finished, 0);
}
}
