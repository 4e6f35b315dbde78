// The life of a loaded level: it comes onto the screen, waits for the player's first
// command, runs frame by frame, pauses, and moves on when its goals are met.
#include "Interface/iAwardManager.h"
#include "Config/GameStatics.h"
#include "Interface/iTutorialManager.h"
#include "Tips/iTooltips.h"
#include "Tutorial/TutorialTips.h"
#include "Tutorial/TutorialGate.h"
#include "UI/Hud/cIconText.h"
#include "UI/Hud/cLevelAchievements.h"
#include "UI/Hud/cGoalItem.h"
#include "UI/Hud/cGoalsPanel.h"
#include "UI/Hud/cHousePanel.h"
#include "UI/Hud/cLevelUI.h"
#include "UI/Hud/cParamPanel.h"
#include "UI/Hud/cSpecialProgress.h"
#include "UI/Hud/cToolPanel.h"
#include "Units/cUnit.h"
#include "Units/cViewState.h"
#include "Util/Util.h"
#include "cAppDelegate.h"
#include "Level/cGame.h"
#include "Level/DragBuilding.h"
#include "Config/cGameConfig.h"
#include "UI/Buttons/cUIButton.h"
#include "core/cProfile.h"
#include "core/callStack.h"
#include "core/log.h"
#include "Level/levelFrameTime.h"
#include "utils/iTime.h"
#include "resources/iResourceManager.h"
#include "ui/input/uiInputManager.h"
#include "core/platform.h"

using namespace ruk;

namespace
{
// The build panel shows its own tutorial tips from its next frame on.
void requestBuildPanelTutor(cLevelUI* hud)
{
    if (hud && hud->m_house_panel)
        hud->m_house_panel->m_tutor_armed = true;
}

// The parameter panel shows its own tutorial tips from its next frame on.
void requestParamPanelTutor(cLevelUI* hud)
{
    if (hud && hud->m_param_panel)
        hud->m_param_panel->m_show_tips = true;
}

const char* const RESOURCE_GROUP_GAME2 = "game2";

void writeProfile()
{
    if (cProfile* profile = cProfile::getSingletonPtr())
        profile->save();
}
}

// Counts the launch in the profile, gives a fresh level its clocks and counters, then brings the
// level and its interface onto the screen. A resumed level keeps the values that load() took from
// the save's head.
void cGame::start(sLevelInfo&)
{
    RUK_TRY
    m_unit_counter = 1;

    // The launch counter is 0 only until the increment below, so the initial coins are added at a
    // profile's first start and not again. The test has to stay ahead of that increment.
    if (cProfile::getInt(PROFILE_COUNTER) == 0)
    {
        cProfile::setInt(PROFILE_MCOINS, cProfile::getInt(PROFILE_MCOINS) + cGameConfig::getSingletonPtr()->initial_coins);
        cProfile::setInt(PROFILE_MAX_WATCHED_LVL, 1);
    }
    cProfile::setInt(PROFILE_COUNTER, cProfile::getInt(PROFILE_COUNTER) + 1);
    // The record only rises: with 7 stored, starting level 3 leaves it at 7.
    if (m_level > cProfile::getInt(PROFILE_MAX_LAUNCHED_LVL))
        cProfile::setInt(PROFILE_MAX_LAUNCHED_LVL, m_level);
    writeProfile();

    // These assignments would overwrite the saved clocks, worker count and failure flags, so a
    // resumed level must skip them.
    if (!isResumed())
    {
        m_level_time = 0;
        m_rent_countdown = m_rent_time;
        m_damage_time = randomInRange(m_no_damage_delay);
        m_workers = m_resources.getItemValue(RES_MEN);
        m_unit_destroyed = false;
        m_power_failure = false;
        if (!m_waste_cells.empty())
            m_dyn_garbage_time = randomInRange(m_dyn_garbage_delay);
        if (!m_treasure_cells.empty())
            m_treasure_time = randomInRange(m_treasure_delay);
        // Only a level above the highest finished one has its tips cleared: with 5 finished, level
        // 6 clears them and a replay of level 5 does not.
        if (m_level > cProfile::getInt(PROFILE_MAX_FINISHED_LVL))
            iTutorialManager::instance()->clearTipsForLevel(m_level);
    }
    // The level save holds no water-garbage countdown: a resumed level starts it afresh, so
    // that its water garbage does not stop for good.
    if (!m_water_waste_cells.empty())
        m_water_garbage_time = randomInRange(m_water_garbage_delay);

    enable();
    alphaShow();
    m_level_ui->show();
    getLevelUI()->init();
    onActionFinished();
    // Items set through addItem() were not reported, so the bag reports once here, after the
    // interface has been initialised.
    m_resources.changed();
    if (cGameConfig::getSingletonPtr()->m_use_zoom)
        cZoomObj::storeAllModelPos();
    RUK_CATCH("void cGame::start( sLevelInfo& lvl_info )")
}

// Takes the level from the end of the briefing to the start effect. Input is opened and then
// narrowed again until onStartUIEffectFinished() lifts the limits.
void cGame::onBriefingStop()
{
    RUK_TRY
    m_level_state = LEVEL_BRIEFING_STOPPED;
    // Has to be cleared before openParamsPanel(): onStartUIEffectFinished() returns at once while
    // the flag is set, and the condition below reads it.
    m_start_effect_done = false;
    // Unpausing binds the menu key through bindHandlers(), so it must come before the unbinding
    // below; the other way round Escape would work during the start effect.
    setPause(false);
    // Escape does nothing until the start effect has ended.
    cInputManagerUI::getSingletonPtr()->unbindKeyPress(this, onShowGameMenu_key);
    // Slides without a slide time have ended already, and the level is open to input.
    if (openParamsPanel() && !m_start_effect_done)
    {
        // While the briefing's panel shows, no button of the level reacts and only the
        // hidden tutor unit is clickable.
        clearEnabledViews();
        // The null entry stands for no button. Where the level opens to input, in
        // onStartUIEffectFinished(), the list is cleared and left without it.
        addEnabledView(nullptr);
        clearEnabledUnits();
        addEnabledUnit(m_tutor_unit);
    }
    RUK_CATCH("void cGame::onBriefingStop()")
}

// True means the panel was shown, not that its slides are still running; that is why the caller
// tests m_start_effect_done as well.
Bool cGame::openParamsPanel()
{
    RUK_TRY
    // The panel's slides end the start effect; a player who has not reached the first
    // parameter gets no panel and the start effect ends at once.
    if (getLevelUI()->m_param_panel->showPanel())
        return true;
    onStartUIEffectFinished();
    return false;
    RUK_CATCH("void cGame::openParamsPanel()")
}

// Opens the level to the player once per briefing, whether the panel's slides have ended or no
// panel was shown. A second call finds the flag set and does nothing.
void cGame::onStartUIEffectFinished()
{
    RUK_TRY
    if (m_start_effect_done)
        return;
    m_start_effect_done = true;
    // runLevel() acts only in this state, so it must be set before the resumed level and the
    // tutorial below call it.
    m_level_state = LEVEL_READY;
    m_pause_text->show();
    getLevelUI()->m_goals_panel->show();

    // Brings the goals up to date with what the level already holds, before the player has done
    // anything.
    m_goals.updateOneParamGoal(m_workers, GOAL_WORKERS);
    for (eGoalType type : {GOAL_NO_FREE_LOT, GOAL_OWNED_UNITS, GOAL_POWER_LEVEL_UNITS, GOAL_ECO_LEVEL_UNITS})
        m_goals.update(type, cUnitPtr(), 0);

    onActionFinished();
    selectLotForSale(true);
    m_controller.Update();

    cInputManagerUI* input = cInputManagerUI::getSingletonPtr();
    // onBriefingStop() took this key away; the test avoids a second binding.
    if (!input->isBindedKeyPress(this, onShowGameMenu_key))
        input->bindKeyPress(this, onShowGameMenu_key);
    // A resumed level runs at once, while a fresh one stays ready until a command or its tutorial
    // starts it.
    if (isResumed())
        runLevel();
    iTutorialManager* tutorial = iTutorialManager::instance();
    if (m_level != 1 || (tutorial->isTipDone(TIP_FIRST_GOAL) && tutorial->isTipDone(TIP_MAIN_BUTTON)))
        openHousePanel(true);
    // Lifts the limits set by onBriefingStop(). This must precede openLevelTutorial(), which adds
    // its own permitted views and units to the emptied lists.
    clearEnabledViews();
    clearEnabledUnits();
    openLevelTutorial();
    RUK_CATCH("void cGame::onStartUIEffectFinished()")
}

// Prepares the first tips of the levels that have them. Some tips are shown here, others only
// requested from a panel that shows them later. Where a case calls runLevel(), the level starts
// without waiting for the player's first command.
void cGame::openLevelTutorial()
{
    iTutorialManager* tutorial = iTutorialManager::instance();
    auto done = [tutorial](Int tip) { return tutorial->isTipDone(tip); };
    // Shows the tip with its arrow at the unit: the unit's view is no control, the view
    // state it shows is, and stands where the unit stands.
    auto showAtUnit = [tutorial](Int tip, Int kind, Bool pause, const cUnitPtr& unit) {
        return tutorial->checkAndShow(tip, kind, pause, unit->getCurrentState(), unit, Vector2::ZERO);
    };
    // Adds to the two lists without emptying them, so it limits input to the menu button and this
    // unit only because the caller has just cleared both.
    auto onlyUnitClickable = [this](const cUnitPtr& unit) {
        if (iTooltips* tips = iTooltips::get())
            tips->hideAllTooltips();
        addEnabledView(m_menu_button);
        addEnabledUnit(unit);
    };
    switch (m_level)
    {
    case 1:
        // The first goal's tip is shown by processLevelTutorial(), which process() reaches only in
        // a running level, hence runLevel() here.
        if (!done(TIP_FIRST_GOAL))
        {
            tutorial->setTutorFlag(false);
            runLevel();
        }
        else if (!done(TIP_MAIN_BUTTON))
        {
            requestBuildPanelTutor(getLevelUI());
            runLevel();
        }
        break;
    case 2:
    case 13:
        requestParamPanelTutor(getLevelUI());
        // Levels 2 and 13 share all steps and differ only in the tip that decides whether the
        // level starts at once.
        if (!done(m_level == 2 ? TIP_ECO_TAB : TIP_INDUSTRY_TAB))
        {
            runLevel();
            requestBuildPanelTutor(getLevelUI());
        }
        break;
    case 3:
        // Clicks are limited only if the tip was really shown; otherwise the level waits for its
        // first command as usual.
        if (cUnitPtr unit = getUnitById(OLD_HOUSE_TUTOR_ID))
            if (showAtUnit(TIP_TOOL_PANEL, TIP_TYPE_POINTER, false, unit))
            {
                runLevel();
                unit->showNeighboursSideEffects(unit);
                onlyUnitClickable(unit);
            }
        break;
    case 4:
        if (!done(TIP_REPAIR))
        {
            runLevel();
            static_cast<cToolPanel*>(m_tool_panel)->m_repair_tip_wanted = true;
        }
        // Independent of the repair tip above: this tip can limit the clicks even when that one is
        // already done.
        if (cUnitPtr unit = getUnitById(SMALL_HOUSE_TUTOR_ID))
            if (showAtUnit(TIP_SMALL_HOUSE, TIP_TYPE_POINTER, false, unit))
                onlyUnitClickable(unit);
        break;
    case 5:
        requestParamPanelTutor(getLevelUI());
        if (!done(TIP_BUY_MEN))
            runLevel();
        break;
    case 6:
        if (!done(TIP_PEOPLE))
        {
            runLevel();
            requestParamPanelTutor(getLevelUI());
        }
        break;
    case 7:
        if (!done(TIP_TANKER))
            if (cUnitPtr unit = getUnitById(TANKER_TUTOR_ID))
                if (showAtUnit(TIP_TANKER, TIP_TYPE_PAUSING, true, unit))
                {
                    runLevel();
                    if (iTooltips* tips = iTooltips::get())
                        tips->hideAllTooltips();
                }
        break;
    case 12:
        if (cUnitPtr unit = getUnitById(ECO_HOUSE_TUTOR_ID))
        {
            if (!done(TIP_SPECIAL_BUTTON))
                runLevel();
            // The tip points at the button of the unit's upgrade widget.
            cSpecialProgress* progress = unit->getSpecialProgress();
            if (progress && tutorial->checkAndShow(TIP_SPECIAL_BUTTON, TIP_TYPE_POINTER, false, progress->m_action_btn,
                                                   cUnitWPtr(), Vector2::ZERO))
            {
                onlyUnitClickable(unit);
                // The tip points at this button, which would not react if only the menu button and
                // the unit were enabled.
                addEnabledView(progress->m_action_btn);
            }
        }
        break;
    default: break;
    }
}

// Moves a ready level to running. In any other state it does nothing, so several steps of the
// start may call it without starting the traffic twice.
void cGame::runLevel()
{
    RUK_TRY
    if (m_level_state != LEVEL_READY)
        return;
    m_level_state = LEVEL_RUNNING;
    m_pause_text->hide();
    getLevelUI()->startLevelTimeEffect();
    // A resumed level gets its running actions back from the save, so the rent actions are started
    // only in a fresh one.
    if (!isResumed())
        startRentActions();
    startTraffic();
    RUK_CATCH("void cGame::runLevel()")
}

// Runs one frame. The level's state decides how far it gets: finished, awards and complete levels
// take their own branch and return, a paused one stops early, and only a running one reaches the
// clocks, the save and the tutorial.
void cGame::process()
{
    RUK_TRY
    cAlphaBack::process();
    const Float dt = levelFrameTime();
    if (iTime* time = iTime::getSingletonPtr())
        m_frame_times.record(time->getRealFrameTime());
    // onComicsFinished() sets 3, so the group is unloaded on the third frame: 3 to 2, 2 to 1, 1 to
    // 0. Standing before the test of m_active, the count goes on during a pause.
    if (m_comics_unload_frames > 0 && --m_comics_unload_frames == 0)
        if (iResourceManager* resources = iResourceManager::getSingletonPtr())
            resources->unloadResourceGroupIfLoaded("Comics" + std::to_string(m_comics));
    if (m_level_state == LEVEL_FINISHED)
    {
        processFinished(dt);
        return;
    }
    if (!m_active)
        return;
    if (m_level_state == LEVEL_ACHIEVEMENTS && m_achievements->m_visible)
        return;
    if (iResourceManager* resources = iResourceManager::getSingletonPtr())
        resources->unloadUnusedTextures();
    // Awards are requested here frame by frame until none is pending; only then does the level
    // move on.
    if (m_level_state == LEVEL_AWARDS)
    {
        if (iAwardManager::instance()->hasPendingAwards())
            iAwardManager::instance()->showAward();
        else
            onGoalsMet();
        return;
    }
    if (m_level_state == LEVEL_COMPLETE)
    {
        checkFinalComics();
        return;
    }
    if (m_level_state == LEVEL_RUNNING && m_goals.isAllGoalsDone())
    {
        logMessage("cGame: the goals of level " + std::to_string(m_level) + " are met after " +
                   std::to_string(Int(m_level_time)) + " s");
        stopDragHouse(true);
        // The awards and the results wait while a tip shows: none may hold back the end,
        // nor the panel a tip may have opened with the end of the drag.
        releaseTutorial();
        closeToolPanel();
        getLevelUI()->settleMoney();
        getLevelUI()->updateGameGoals();
        saveLevelToProfile();
        giveLevelAwards();
        // Tested after giveLevelAwards(), which may have added the awards that have to be shown
        // first.
        if (iAwardManager::instance()->hasPendingAwards())
            m_level_state = LEVEL_AWARDS;
        else
            onGoalsMet();
        return;
    }
    m_controller.Update();
    if (m_dragging)
        processDragHouse(cInputManagerUI::getSingletonPtr()->getMousePosition(), false);
    // A level that is ready but not running still updates its actions and a dragged house, but its
    // clocks stand still and nothing is saved.
    if (m_level_state != LEVEL_RUNNING)
        return;

    processDynGarbage(dt);
    processTreasure(dt);
    if (countDown(m_idle_check_time, dt))
    {
        // Rearmed at every end, since countDown() ignores a value that is not above 0. The longer
        // wait replaces this second only when a treasure was really created.
        m_idle_check_time = 1.0f;
        const cGameConfig& config = *cGameConfig::getSingletonPtr();
        // createTreasure() stands last so that it is tried only for an idle player whose money is
        // at or below the minimum.
        if (m_controller.isPlayerInIdleState() && getMoney() <= config.player_min_money && createTreasure())
            m_idle_check_time = config.next_gen_time;
    }
    m_level_time += dt;
    if (countDown(m_damage_time, dt))
        selectUnitForDamage();
    iAwardManager::instance()->showAward();
    if (countDown(m_save_countdown, dt))
    {
        // save() catches its own failures, so the countdown is rearmed even after a failed write
        // and the next attempt comes a full interval later.
        save();
        m_save_countdown = m_save_time;
    }
    processLevelTutorial();
    RUK_CATCH("void cGame::process()")
}

// Returns true only in the frame in which the time runs out. From 1.0 with steps of 0.4 it goes
// 0.6, 0.2, -0.2 and reports the end at the third step; after that it counts as stopped until the
// caller sets a new value. The overshoot is not carried over.
Bool cGame::countDown(Float& time, Float dt)
{
    if (time <= 0)
        return false;
    time -= dt;
    return time <= 0;
}

void cGame::onGoalsMet()
{
    closeToolPanel();
    // The results follow from the next frame.
    checkShowRateMeDlg();
}

void cGame::processLevelTutorial()
{
    iTutorialManager* tutorial = iTutorialManager::instance();
    if (m_level == 1)
    {
        // While the tip is showing, the second test keeps it from being requested again and the
        // lists from being filled again each frame.
        if (!tutorial->isTipDone(TIP_FIRST_GOAL) && tutorial->currentTipId() != TIP_FIRST_GOAL)
        {
            // The first tip points at the first goal, the one button that then takes a click
            // besides the menu.
            cGoalsPanel* goals = getLevelUI() ? getLevelUI()->m_goals_panel : nullptr;
            cGoalItem* goal = goals ? goals->firstItem() : nullptr;
            if (tutorial->checkAndShow(TIP_FIRST_GOAL, TIP_TYPE_POINTER, false, goal, cUnitWPtr(), Vector2::ZERO))
            {
                requestBuildPanelTutor(getLevelUI());
                if (iTooltips* tips = iTooltips::get())
                    tips->hideAllTooltips();
                addEnabledView(m_menu_button);
                if (goal)
                    addEnabledView(goal);
                addEnabledUnit(m_tutor_unit);
            }
            // Leaves before the houses tip is looked at, so that tip cannot be marked done ahead
            // of the first one.
            return;
        }
        // The tip about building more houses shows once, after the first; it is not needed
        // once there are enough.
        if (m_house_count >= drag_building::ENOUGH_HOUSES && !tutorial->isTipDone(TIP_MORE_HOUSES))
        {
            // Only the tip about the houses ends with the sixth house.
            if (tutorial->currentTipId() == TIP_MORE_HOUSES)
                tutorial->stopCurrentTip();
            // Marked done even if it never showed, which also makes the condition above false from
            // the next frame on.
            tutorial->setDone(TIP_MORE_HOUSES);
        }
    }
    else if (m_level == 13 && !tutorial->isTipDone(TIP_CAFE))
    {
        // A demolished cafe may still be held elsewhere: it no longer takes the tip.
        const cUnitPtr unit = m_cafe_tutor.lock();
        if (unit && !unit->isDestroyed())
            if (tutorial->checkAndShow(TIP_CAFE, TIP_TYPE_POINTER, false, unit.get(), unit, Vector2::ZERO))
            {
                if (iTooltips* tips = iTooltips::get())
                    tips->hideAllTooltips();
                // Both lists are emptied first, so that nothing permitted earlier stays clickable
                // beside the menu button and the cafe.
                clearEnabledViews();
                addEnabledView(m_menu_button);
                clearEnabledUnits();
                addEnabledUnit(unit);
            }
    }
}

// Pauses on true and resumes on false. The interface, the input handlers, the actions and every
// unit are switched together, and process() stops early while m_active is false.
void cGame::setPause(Bool flag)
{
    RUK_TRY
    iTutorialManager* tutorial = iTutorialManager::instance();
    if (tutorial->currentTipId() == TIP_DRAG_IDLE)
        tutorial->showActiveTip(!flag);
    if (iTooltips* tips = iTooltips::get())
    {
        tips->hideAllTooltips();
        tips->unitUnhovered();
        tips->enableActionBtn(!flag);
    }
    closeToolPanel();
    setIdleAllowed(flag);
    if (m_level_ui)
        getLevelUI()->setPause(flag);

    m_active = !flag;
    if (flag)
        m_menu_button->disable();
    else
        m_menu_button->enable();
    bindHandlers(!flag);
    // The pause text belongs to the wait for the first command, so in other states it is left
    // alone.
    if (m_level_state == LEVEL_READY)
    {
        if (flag)
            m_pause_text->hide();
        else
            m_pause_text->show();
    }
    m_controller.setPause(flag);
    for (const cUnitPtr& unit : m_units)
        unit->setPause(flag);
    // The release handler is unbound during a pause, so a button let go meanwhile would go
    // unnoticed and still count as pressed.
    m_mouse_pressed = false;
    refreshToolPanel();
    RUK_CATCH("void cGame::setPause( Bool flag )")
}

// Connects or disconnects the field's mouse and key handlers together with the menu button's
// action. The key is tested first because onStartUIEffectFinished() binds it too.
void cGame::bindHandlers(Bool flag)
{
    RUK_TRY
    cInputManagerUI* input = cInputManagerUI::getSingletonPtr();
    if (flag)
    {
        if (!input->isBindedKeyPress(this, onShowGameMenu_key))
            input->bindKeyPress(this, onShowGameMenu_key);
        input->bindMouseMove(this, s_onMouse);
        input->bindMousePress(this, s_onMouseClick);
        input->bindMouseRelease(this, onMouseRelease);
        m_menu_button->setOnRelease(onShowGameMenu_mouse);
    }
    else
    {
        unbindFieldHandlers();
        m_menu_button->setOnRelease(nullptr);
    }
    RUK_CATCH("void cGame::bindHandlers( Bool flag )")
}

void cGame::unbindFieldHandlers()
{
    if (cInputManagerUI* input = cInputManagerUI::getSingletonPtr())
    {
        input->unbindKeyPress(this, onShowGameMenu_key);
        input->unbindMouseMove(this, s_onMouse);
        input->unbindMousePress(this, s_onMouseClick);
        input->unbindMouseRelease(this, onMouseRelease);
    }
}

// Ends the comics shown before the level or after it. Either way they are recorded in the profile;
// the final ones lead to the achievements, the others to the level itself.
void cGame::onComicsFinished()
{
    RUK_TRY
    m_comics_unload_frames = 3;
    if (iResourceManager* resources = iResourceManager::getSingletonPtr())
        resources->unloadUnusedTextures();
    // Each comics has its own key, the common prefix followed by its number, so number 2 ends in
    // "2".
    cProfile::setInt(PROFILE_COMICS + std::to_string(m_comics), 1);
    writeProfile();
    if (m_final_comics)
    {
        showAchievements();
        return;
    }
    initUnitsBeforePlay();
    show();
    if (cAppDelegate* delegate = cAppDelegate::getSingletonPtr())
        delegate->m_activeView = this;
    startMusic();
    m_menu_button->show();
    m_menu_button->enable();
    m_level_ui->show();
    m_level_ui->enable();
    // Comes last because it unpauses the level and may open the parameter panel, which needs the
    // level and its interface on the screen.
    onBriefingStop();
    RUK_CATCH("void cGame::onComicsFinished()")
}

void cGame::onAlphaShow()
{
    RUK_TRY
    if (iResourceManager* resources = iResourceManager::getSingletonPtr())
        if (!resources->isResourceGroupLoaded(RESOURCE_GROUP_GAME2))
            resources->loadResourceGroup(RESOURCE_GROUP_GAME2);
    RUK_CATCH("void cGame::onAlphaShow()")
}

void cGame::zoom(Int delta, const Vector2& center_pos)
{
    RUK_TRY
    const Float scale = m_zoom_sensitivity * delta + cZoomObj::s_scale;
    // The scale is kept within m_zoom_range, x being the least and y the greatest. With a range of
    // 0.5 to 2, a sensitivity of 0.1 and a scale of 1.9, a delta of 3 gives 2.2, which is cut to
    // 2.
    cZoomObj::setScale(center_pos, std::min(std::max(scale, m_zoom_range.x), m_zoom_range.y));
    RUK_CATCH("void cGame::zoom( Int delta, const Vector2& center_pos )")
}
