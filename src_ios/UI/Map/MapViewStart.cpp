// The district map's side of the level progression: the player's repute, the choice of a
// level, the continue-or-restart prompt for a level with a save, the lock test and the
// level start.
#include "Config/GameStatics.h"
#include "UI/Dialogs/cYesNoDlg.h"
#include "Tips/iTooltips.h"
#include "UI/Map/District.h"
#include "UI/Map/LevelButton.h"
#include "UI/Map/MapView.h"
#include "UI/Map/ScrollPad.h"
#include "UI/Map/UnlockLevelDlg.h"
#include "UI/Menus/cFadeScreen.h"
#include "Util/Util.h"
#include "Config/cGameConfig.h"
#include "core/cProfile.h"
#include "core/callStack.h"
#include "ui/utils/uiScavenger.h"
#include <OgreException.h>

using namespace ruk;

// The profile keeps one repute value per district, under the key PROFILE_DISTRICT_REPUTE followed
// by the district's index in m_districts. The total is reset first, so calling this again recounts
// instead of adding up. startLevel copies the total into the level info, so a start carries the
// figure of the last count.
void cMapView::calcCurrentRepute()
{
    RUK_TRY
    m_current_repute = 0;
    for (size_t d = 0; d < m_districts.size(); ++d)
        m_current_repute += cProfile::getInt(PROFILE_DISTRICT_REPUTE + std::to_string(d));
    RUK_CATCH("void cMapView::calcCurrentRepute()")
}

// The pad hands back itself and not the map, so the map is found as the pad's parent. The cast is
// checked: a pad with some other parent ignores the click.
void cMapView::s_onPadClicked(cScrollPad* pad, Vector2 click_pos)
{
    RUK_TRY
    if (cMapView* map = dynamic_cast<cMapView*>(pad->getParent()))
        map->onPadClicked(click_pos);
    RUK_CATCH("void cMapView::s_onPadClicked( cScrollPad* pad, Vector2 click_pos )")
}

void cMapView::onPadClicked(Vector2 click_pos)
{
    RUK_TRY
    for (cDistrict* district : m_districts)
    {
        // An inactive button does not end the search, so a later district can still answer for the
        // same point.
        cLevelButton* button = district->getClickedButton(click_pos);
        if (button && button->isActive())
        {
            onLvlButtonClicked(button);
            return;
        }
    }
    RUK_CATCH("void cMapView::onPadClicked( Vector2 click_pos )")
}

void cMapView::onLvlButtonClicked(cLevelButton* btn)
{
    RUK_TRY
    // The button and the pad both report one click: the first report chooses.
    if (m_choosing || m_starting || m_leaving)
        return;
    // Stays set through the prompt, the unlock dialog and the start. onLoadDecline clears it when
    // the player goes back to the map.
    m_choosing = true;
    sLevelInfo info = btn->getLevelInfo();
    Int saved_level = 0;
    Int saved_district = 0;
    // The prompt needs the clicked level to be both the level in focus and the level of the save.
    // With focus and save on level 7, a click on 7 asks, while a click on 5 starts level 5 at
    // once.
    if (m_spec_level == info.level && hasBinarySave() && readSaveHead(saved_level, saved_district) &&
        saved_level == info.level)
    {
        showLoadBinaryDlg(this);
        return;
    }
    startLevel(info);
    RUK_CATCH("void cMapView::onLvlButtonClicked( cLevelButton* btn )")
}

void cMapView::showLoadBinaryDlg(cMapView* map)
{
    RUK_TRY
    Int level = 0;
    Int district = 0;
    if (!map->readSaveHead(level, district))
        return;
    cYesNoDlg* dialog = new cYesNoDlg();
    dialog->m_on_yes = onLoadBinaryConfirm;
    dialog->m_on_no = onLoadDecline;
    // The answer callbacks receive just the dialog, so the saved level and district wait on the
    // map until startSavedLevel or onLoadDecline picks them up.
    map->m_save_level = level;
    map->m_save_district = district;
    dialog->setText(map->m_load_txt + UTFString(" ") + toUTFString(level) + UTFString("?"));
    dialog->open(false);
    if (cFadeScreen* fade = cFadeScreen::getSingletonPtr())
        fade->show(dialog);
    makeCurrentView(dialog);
    map->holdForDialog();
    RUK_CATCH("void cMapView::showLoadBinaryDlg( cMapView* map )")
}

// Stops input at three places: the map, its current district and the pad's mouse bindings. Whoever
// closes the dialog has to undo this: onLoadDecline restores all three, startSavedLevel just the
// map, since startLevel switches the pad off anyway.
void cMapView::holdForDialog()
{
    disable();
    setCurrentDistrictActive(false);
    m_scroll_pad->setActive(false);
}

void cMapView::startSavedLevel(cView* prompt, Bool continue_save)
{
    // This runs inside the prompt's own answer callback, so the prompt is handed to the scavenger
    // instead of being deleted here. It goes before the map is looked up, so it is dropped even
    // when no map is left.
    prompt->hide();
    cScavenger::discard(prompt);
    cMapView* map = s_map_view;
    if (!map)
        return;
    makeCurrentView(nullptr);
    sLevelInfo info;
    info.continue_save = continue_save;
    info.district = map->m_save_district;
    info.level = map->m_save_level;
    map->enable();
    map->startLevel(info);
}

void cMapView::onLoadBinaryConfirm(cView* _sender)
{
    RUK_TRY
    startSavedLevel(_sender, true);
    RUK_CATCH("void cMapView::onLoadBinaryConfirm( cView* _sender )")
}

// "No" has two meanings. With a level in focus it restarts the saved level without its save; with
// m_spec_level at -1 it just closes the prompt and gives the map back to the player.
void cMapView::onLoadDecline(cView* _sender)
{
    RUK_TRY
    cMapView* map = s_map_view;
    // Asked about the level in focus: it starts again from its beginning.
    if (!map || map->m_spec_level != -1)
    {
        startSavedLevel(_sender, false);
        return;
    }
    _sender->hide();
    cScavenger::discard(_sender);
    makeCurrentView(map);
    map->m_save_level = 0;
    map->m_save_district = 0;
    // Without this, onLvlButtonClicked would ignore the clicks that follow.
    map->m_choosing = false;
    map->enable();
    map->m_scroll_pad->setActive(true);
    map->setCurrentDistrictActive(true);
    if (cFadeScreen* fade = cFadeScreen::getSingletonPtr())
        fade->hide();
    RUK_CATCH("void cMapView::onLoadDecline( cView* _sender )")
}

// Does not load the level: it checks the request, completes the level info and leaves
// m_start_requested and a delay behind. The caller's own struct is filled in too, as it is passed
// by reference.
void cMapView::startLevel(sLevelInfo& lvl_info)
{
    RUK_TRY
    if (!cProfile::getSingletonPtr())
        OGRE_EXCEPT(Ogre::Exception::ERR_INVALID_STATE, "A level starts only for a current profile", "startLevel");
    if (m_starting)
        return;
    // Guards the indexing of m_districts below: with three districts, 0 to 2 pass.
    if (lvl_info.district < 0 || lvl_info.district >= Int(m_districts.size()))
        OGRE_EXCEPT(Ogre::Exception::ERR_INVALIDPARAMS,
                    "The map has no district " + std::to_string(lvl_info.district), "startLevel");
    hideTooltips();
    m_lvl_info = lvl_info;
    const cGameConfig* config = cGameConfig::getSingletonPtr();
    // Tested before m_starting and the profile are touched, so a locked level can be asked for
    // again after the unlock dialog and is not recorded as the current one.
    if (config && config->isLevelLocked(lvl_info.level))
    {
        showUnlockDlg(lvl_info);
        return;
    }
    m_choosing = true;
    m_starting = true;
    cProfile::setInt(PROFILE_CURRENT_LEVEL, lvl_info.level);
    const cDistrict* district = m_districts[lvl_info.district];
    lvl_info.district_max_repute = district->getMaxRepute();
    lvl_info.traffic_density = district->getTrafficDensity();
    m_scroll_pad->setActive(false);
    resetHandlers();
    lvl_info.total_repute = m_current_repute;
    lvl_info.last_level = m_last_level;
    // Stored a second time because the district's figures, the total repute and the last level
    // have been added since the first copy.
    m_lvl_info = lvl_info;
    m_start_delay = m_before_start_time;
    m_to_main_menu = false;
    m_start_requested = true;
    RUK_CATCH("void cMapView::startLevel( sLevelInfo& lvl_info )")
}

void cMapView::showUnlockDlg(sLevelInfo& lvl_info)
{
    RUK_TRY
    m_choosing = true;
    m_scroll_pad->hide();
    m_scroller->hide();
    holdForDialog();
    // Built for the first locked level and reused afterwards; open receives the level anew on each
    // call.
    if (!m_unlock_level_dlg)
        m_unlock_level_dlg = new cUnlockLevelDlg(this);
    m_unlock_level_dlg->open(lvl_info);
    RUK_CATCH("void cMapView::showUnlockDlg( sLevelInfo& lvl_info )")
}
