// The end of a level: its result in the profile, the level-end awards, the final comic,
// the results window and the teardown after which the district map or the same level
// from its start takes over.
#include "Awards/AwardEvents.h"
#include "Config/GameStatics.h"
#include "UI/Comics/cComics.h"
#include "Interface/iTutorialManager.h"
#include "Tutorial/TutorialGate.h"
#include "UI/Hud/cIconText.h"
#include "UI/Hud/cLevelAchievements.h"
#include "UI/Hud/cLevelUI.h"
#include "UI/Menus/cMainMenu.h"
#include "UI/Loading/cPreloader.h"
#include "UI/Menus/cUGameMenu.h"
#include "UI/Loading/iLoading.h"
#include "Units/cUnit.h"
#include "Util/Util.h"
#include "cAppDelegate.h"
#include "Effects/cFlashEffect.h"
#include "Level/cGame.h"
#include "Level/levelSaveFile.h"
#include "Config/cGameConfig.h"
#include "Config/cGameSounds.h"
#include "UI/Buttons/cUIButton.h"
#include "core/cProfile.h"
#include "core/callStack.h"
#include "core/log.h"
#include "Util/setAlphaRecursive.h"
#include "ui/input/uiInputManager.h"
#include "ui/utils/uiScavenger.h"

using namespace ruk;

namespace
{
const Int FINAL_COMIC = 4;

// Hides the build button, hands it to the deferred deletion and forgets it.
void discardButton(cZoomObjT<cUIButton>*& button)
{
    if (!button)
        return;
    button->hide();
    cScavenger::discard(button);
    button = nullptr;
}
}

String cGame::uniqueLvlId(Int, Int lvl)
{
    RUK_TRY
    return PROFILE_LEVEL_STATE + std::to_string(lvl);
    RUK_CATCH("ruk::String cGame::uniqueLvlId( Int district, Int lvl )")
}

Int cGame::getReputePoints(eLevelResults result) const
{
    RUK_TRY
    switch (result)
    {
    case RESULT_NO_AWARD: return m_weak_rep;
    case RESULT_SILVER: return m_silver_rep;
    case RESULT_GOLD: return m_gold_rep;
    default: return 0;
    }
    RUK_CATCH("ruk::Int cGame::getReputePoints( eLevelResults result ) const")
}

Int cGame::getLevelCoins(eLevelResults result) const
{
    RUK_TRY
    const sMCoins& row = cGameConfig::getSingletonPtr()->mcoins(m_level);
    switch (result)
    {
    case RESULT_NO_AWARD: return row.n;
    case RESULT_SILVER: return row.s;
    case RESULT_GOLD: return row.g;
    default: return 0;
    }
    RUK_CATCH("Int cGame::getLevelCoins( eLevelResults result ) const")
}

void cGame::saveLevelToProfile()
{
    RUK_TRY
    const String key = uniqueLvlId(m_district, m_level);
    // A damaged profile's value outside the results is worth nothing.
    const eLevelResults old = static_cast<eLevelResults>(cProfile::getInt(key));
    const String dkey = PROFILE_DISTRICT_REPUTE + std::to_string(m_district);
    const Int repute = cProfile::getInt(dkey);
    const Int coins = cProfile::getInt(PROFILE_MCOINS);
    // The clock is a float and the limits whole seconds: a tie goes to the better result.
    eLevelResults result = RESULT_NO_AWARD;
    if (m_level_time <= m_gold_time)
        result = RESULT_GOLD;
    else if (m_level_time <= m_silver_time)
        result = RESULT_SILVER;

    const String next = uniqueLvlId(m_district, m_level + 1);
    if (cProfile::getInt(next) == RESULT_NOT_OPENED)
        cProfile::setInt(next, RESULT_OPENED);
    if (result > old)
    {
        const Int gained = getReputePoints(result) - getReputePoints(old);
        m_lvl_info.total_repute += gained;
        cProfile::setInt(key, result);
        cProfile::setInt(dkey, repute + gained);
        cProfile::setInt(PROFILE_MCOINS, coins + getLevelCoins(result) - getLevelCoins(old));
    }
    if (cProfile::getInt(PROFILE_MAX_FINISHED_LVL) < m_level)
        cProfile::setInt(PROFILE_MAX_FINISHED_LVL, m_level);
    // A finished level can't be continued. Its save is marked with the result, so that a
    // kill before it goes leaves nothing that the map offers.
    if (cProfile* profile = cProfile::getSingletonPtr())
    {
        String bytes;
        if (hasBinarySave() && readCheckedLevelSave(getBinarySaveName(), bytes).empty())
            cProfile::setUInt(PROFILE_FINISHED_SAVE, levelSaveChecksum(bytes));
        profile->save();
        deleteBinarySave();
    }
    RUK_CATCH("void cGame::saveLevelToProfile()")
}

void cGame::giveLevelAwards()
{
    RUK_TRY
    sLevelEndFacts facts;
    facts.free_cells = freeCellsNumber();
    facts.gold_time = m_gold_time;
    facts.elapsed_time = m_level_time;
    for (const cUnitPtr& unit : m_units)
    {
        facts.has_garden = facts.has_garden || unit->isTypeOf(UNIT_TYPE_GARDEN) || unit->isTypeOf(UNIT_TYPE_GARDEN_G);
        facts.has_park = facts.has_park || unit->isTypeOf(UNIT_TYPE_PARK);
        facts.has_forest_reserve = facts.has_forest_reserve || unit->isTypeOf(UNIT_TYPE_FOREST_RESERVE);
    }
    facts.every_level_gold = true;
    for (Int lvl = 1; lvl <= m_lvl_info.last_level && facts.every_level_gold; ++lvl)
        facts.every_level_gold = cProfile::getInt(uniqueLvlId(m_district, lvl)) == RESULT_GOLD;
    ::giveLevelAwards(facts);
    RUK_CATCH("void cGame::giveLevelAwards()")
}

void cGame::releaseTutorial()
{
    // A level taken down before its loading made the tutorial has none.
    iTutorialManager* tutorial = iTutorialManager::instance();
    if (tutorial && tutorial->currentTipId() >= 0)
    {
        // The tip goes without being marked done and without resuming the level.
        tutorial->setPausedByTip(false);
        tutorial->cancelActiveTip();
    }
    clearEnabledViews();
    clearEnabledUnits();
    m_tutor_unit.reset();
}

void cGame::checkShowRateMeDlg()
{
    RUK_TRY
    m_pause_text->hide();
    m_level_state = LEVEL_COMPLETE;
    releaseTutorial();
    m_controller.Stop();
    RUK_CATCH("void cGame::checkShowRateMeDlg()")
}

void cGame::checkFinalComics()
{
    RUK_TRY
    if (m_level != m_lvl_info.last_level || cProfile::getInt(PROFILE_COMICS + std::to_string(FINAL_COMIC)) != 0)
    {
        showAchievements();
        return;
    }
    m_level_state = LEVEL_FINAL_COMICS;
    m_comics = FINAL_COMIC;
    m_final_comics = true;
    setPause(true);
    for (const cUnitPtr& unit : m_units)
        unit->disable();
    // The comic loads within this frame.
    (new cComics(FINAL_COMIC))->showComics();
    RUK_CATCH("void cGame::checkFinalComics()")
}

void cGame::showAchievements()
{
    RUK_TRY
    if (!m_achievements)
        OGRE_EXCEPT(Ogre::Exception::ERR_INVALID_STATE, "m_achievements", "cGame::showAchievements");
    m_pause_text->hide();
    m_level_state = LEVEL_ACHIEVEMENTS;
    releaseTutorial();
    // After the final comic the level is paused already.
    if (m_active)
        setPause(true);
    m_controller.Stop();
    disable();
    m_achievements->start();
    if (cGameSounds* sounds = cGameSounds::getSingletonPtr())
        sounds->playImmediately(SND_FINISH_LEVEL);
    RUK_CATCH("void cGame::showAchievements()")
}

void cGame::finishLevel(eAfterDestroy after)
{
    RUK_TRY
    if (m_level_state != LEVEL_FINISHED)
        logMessage("cGame: frame times of level " + std::to_string(m_level) + ": " + m_frame_times.summary());
    m_level_state = LEVEL_FINISHED;
    m_after_destroy = after;
    // Leaving through the menu or the results; a level deleted outright leaves the menu to
    // the delegate.
    if (after != AFTER_DESTROY_NONE)
    {
        logMessage("cGame: level " + std::to_string(m_level) + " ends (" + std::to_string(Int(after)) + ")");
        if (cUGameMenu* menu = cUGameMenu::getSingletonPtr())
        {
            menu->close();
            if (!cScavenger::isInGarbage(menu))
                cScavenger::discard(menu);
        }
    }
    releaseTutorial();
    discardButton(m_start_build_btn);
    discardButton(m_cancel_build_btn);
    if (m_drag_unit)
    {
        unbindDragHandlers();
        m_drag_unit->hide();
        m_drag_unit->destroy();
        m_dragging = false;
        if (m_build_tutor_unit)
        {
            m_build_tutor_unit->destroy();
            m_build_tutor_unit.reset();
        }
        if (m_build_tutor_flash)
            m_build_tutor_flash->stop();
        m_drag_unit.reset();
    }
    if (m_tool_panel)
    {
        m_tool_panel->hide();
        m_tool_panel->disable();
        m_tool_panel->setParent(nullptr);
        cScavenger::discard(m_tool_panel);
        m_tool_panel = nullptr;
    }
    m_controller.Stop();
    // Left for the map or a new start, the level stays on the screen as it stands, without
    // its HUD and taking no clicks, until the countdown hands it over: taken down here, it
    // left the screen black for that time.
    const Bool handed_over = m_level_ui && after != AFTER_DESTROY_NONE;
    if (handed_over)
        for (const cUnitPtr& unit : m_units)
            unit->disable();
    else
        cGameBase::finishLevel();
    if (m_level_ui)
    {
        m_level_ui->hide();
        // The level's own per-frame work runs the countdown.
        enable();
        if (!handed_over)
            for (cView* child : getChildren())
                if (cControl* control = dynamic_cast<cControl*>(child))
                    setAlphaRecursive(control, 0);
        m_destroy_countdown = m_before_destroy_time;
    }
    if (cUGameMenu* menu = cUGameMenu::getSingletonPtr())
        menu->hide();
    RUK_CATCH("void cGame::finishLevel( eAfterDestroy )")
}

void cGame::destroyMe()
{
    RUK_TRY
    stopMusic();
    m_ambient_sound.reset();
    cGameBase::destroyMe();
    if (iGame::instance() == this)
        iGame::install(nullptr);
    RUK_CATCH("void cGame::destroyMe()")
}

void cGame::processFinished(Float dt)
{
    if (m_after_destroy == AFTER_DESTROY_NONE)
        return;
    m_destroy_countdown -= dt;
    if (m_destroy_countdown > 0)
        return;
    const eAfterDestroy after = m_after_destroy;
    m_after_destroy = AFTER_DESTROY_NONE;
    sLevelInfo info = m_lvl_info;
    cGameBase::finishLevel();
    destroyMe();
    if (cAppDelegate* delegate = cAppDelegate::getSingletonPtr())
        delegate->forgetView(this);
    if (after == AFTER_DESTROY_MAP)
    {
        logMessage("cGame: level " + std::to_string(m_level) + " is over; the district map follows");
        if (cMainMenu* menu = cMainMenu::getSingletonPtr())
            menu->showMap(m_level);
        return;
    }
    // The same level from its start, whatever save there was.
    info.continue_save = false;
    cPreloader::open(info);
    if (cGameSounds* sounds = cGameSounds::getSingletonPtr())
        sounds->playMapMusic(true);
}
