// The district map screen: building it from its layout, its pages, buttons, keys and
// music, and the per-frame countdowns that carry the player out of it.
#include "UI/Map/MapView.h"
#include "Awards/cAwardScreen.h"
#include "Config/GameStatics.h"
#include "Level/levelSaveFile.h"
#include "Tips/TooltipManager.h"
#include "Tips/iTooltips.h"
#include "UI/Map/District.h"
#include "UI/Map/LevelButton.h"
#include "UI/Map/ScrollPad.h"
#include "UI/Map/UnlockLevelDlg.h"
#include "UI/Menus/cFadeScreen.h"
#include "UI/Hud/cIconText.h"
#include "UI/Menus/cMainMenu.h"
#include "Util/Util.h"
#include "Util/translated.h"
#include "cAppDelegate.h"
#include "Config/cGameSounds.h"
#include "UI/Buttons/cUIButton.h"
#include "core/cProfile.h"
#include "core/cXmlManager.h"
#include <OgreDataStream.h>
#include "core/callStack.h"
#include "core/describeException.h"
#include "core/iXml.h"
#include "core/log.h"
#include "resources/iResourceManager.h"
#include "ui/input/uiInputManager.h"
#include "ui/utils/loadChild.h"
#include "ui/utils/uiScavenger.h"
#include "ui/views/core/cPicture.h"
#include "utils/fromString.h"
#include "utils/iTime.h"
#include <OgreException.h>

using namespace ruk;

namespace
{
// The elements of the six level-button prototypes, in the order of eLook.
const char* const LOOK_ELEMENTS[cMapView::LOOKS_COUNT] = {"LvlBtnUnavailable", "LvlBtnLocked", "LvlBtnNew",
                                                          "LvlBtnNormal",      "LvlBtnSilver", "LvlBtnGold"};
// Groups of the screens before the map, given back once it is shown.
const char* const GROUPS_TO_UNLOAD[] = {"mainmenu", "game1", "game2"};

// The main menu fades in again, made when there is none.
void returnToMainMenu()
{
    cMainMenu* menu = cMainMenu::getSingletonPtr();
    if (!menu)
        menu = new cMainMenu();
    menu->hide();
    cMainMenu::returnToMenu();
    menu->startMusic();
}
}

const char* const cMapView::LAYOUT = "UI/Map.xml";
cMapView* cMapView::s_map_view = nullptr;

void cMapView::makeCurrentView(cView* view)
{
    if (cAppDelegate* delegate = cAppDelegate::getSingletonPtr())
        delegate->m_activeView = view;
}

// The constructor does all the loading and leaves its verdict in m_layout_fault, so the fault is
// checked right after construction, before the map is shown, made the current view or stored in
// s_map_view. A map that fails is handed to the scavenger and the main menu takes its place.
void cMapView::showMap(Int spec_level)
{
    RUK_TRY
    if (!cProfile::getSingletonPtr())
        OGRE_EXCEPT(Ogre::Exception::ERR_INVALID_STATE, "The district map needs a current profile", "showMap");
    cMapView* map = new cMapView();
    if (!map->m_layout_fault.empty())
    {
        logError("cMapView: " + String(LAYOUT) + " " + map->m_layout_fault + "; back to the main menu");
        map->stopMusic();
        map->hide();
        map->disable();
        cScavenger::discard(map);
        returnToMainMenu();
        return;
    }
    // Both choosePage below and onAlphaShow at the end of the fade-in read m_spec_level, so it has
    // to be set before either can run.
    map->m_spec_level = spec_level;
    map->hide();
    map->enable();
    map->alphaShow();
    makeCurrentView(map);
    map->m_start_requested = false;
    s_map_view = map;
    // The pad answers the page number through s_onPageChanged, which fitScrollPad installed, and
    // so openDistrict opens the first page. Until then m_current_district is -1, and code that
    // indexes m_districts with it checks the range first.
    map->m_scroll_pad->setPageNumber(map->choosePage());
    RUK_CATCH("void cMapView::showMap( Int spec_level )")
}

cMapView::cMapView()
    : cComposite(nullptr), m_scroll_pad(nullptr), m_unlock_level_dlg(nullptr), m_current_district(-1),
      m_repute_tip_btn(nullptr), m_back_btn(nullptr), m_awards_btn(nullptr), m_current_repute(0), m_lvl_rows(0),
      m_lvl_columns(0), m_next_lvl_offset(Vector2::ZERO), m_scroller(nullptr), m_page_place(Vector2::ZERO),
      m_last_level(0), m_save_level(0), m_save_district(0), m_to_main_menu(true), m_start_requested(false),
      m_start_delay(0), m_before_start_time(0), m_exit_delay(0), m_exit_time(0), m_spec_level(-1), m_repute_txt(nullptr), m_lvl_btn_overlay(nullptr),
      m_black_pixel(nullptr), m_black_pixel_delay(0), m_show_black_pixel_time(0), m_choosing(false),
      m_starting(false), m_leaving(false), m_covering(false), m_exiting(false)
{
    RUK_TRY
    for (cLevelButton*& proto : m_prototypes)
        proto = new cLevelButton(this);
    // The scroller is the parent of every district page, so moving this one control moves all of
    // them. It starts at zero, as m_page_place does, so followPage sees no move before the first
    // scroll.
    m_scroller = new cControl(this);
    m_scroller->setSize(Vector2::ZERO);
    m_scroller->setPosition(Vector2::ZERO);
    m_scroller->enable();
    m_scroller->show();
    // Missing or damaged map data is a layout fault: showMap reports it and takes the
    // player back to the main menu instead of leaving a half-built map.
    try
    {
        loadXML(cXmlManager::getSingletonPtr()->getXml(LAYOUT)->getXml());
    }
    catch (...)
    {
        m_layout_fault = "cannot be read: " + describeCurrentException();
    }
    // This catches both kinds of fault: an exception described just above, and one that loadXML
    // found itself and returned from normally. In either case the map gets no music and no mouse
    // handlers, and members that loadXML had not reached are still null.
    if (!m_layout_fault.empty())
        return;
    startMusic();
    if (cInputManagerUI* input = cInputManagerUI::getSingletonPtr())
    {
        // The mouse handlers stay bound for the map's whole life, unlike the key handler, which
        // enabled() and disabled() bind and unbind. A disabled map therefore does not react to
        // Escape, while a press still clears the tooltips.
        input->bindMousePress(this, onMousePress_s);
        input->bindMouseRelease(this, onMouseRelease_s);
    }
    RUK_CATCH("cMapView::cMapView()")
}

// A map can be destroyed while still enabled, so the key handler is unbound here as well.
// s_map_view is cleared only when it points at this map, because a newer showMap may already have
// stored its own.
cMapView::~cMapView()
{
    if (cInputManagerUI* input = cInputManagerUI::getSingletonPtr())
    {
        input->unbindMousePress(this, onMousePress_s);
        input->unbindMouseRelease(this, onMouseRelease_s);
        input->unbindKeyPress(this, onKeyPress_s);
    }
    // The dialog has no parent; it goes with its map.
    if (m_unlock_level_dlg && !cScavenger::isInGarbage(m_unlock_level_dlg))
        cScavenger::discard(m_unlock_level_dlg);
    // leave() has already discarded the cover and set the pointer to null on the normal way out.
    // This covers a map that goes another way, such as one whose loading failed after the cover
    // was made.
    if (m_black_pixel && !cScavenger::isInGarbage(m_black_pixel))
        cScavenger::discard(m_black_pixel);
    if (s_map_view == this)
        s_map_view = nullptr;
    if (cAppDelegate* delegate = cAppDelegate::getSingletonPtr())
        delegate->forgetView(this);
}

// The order matters. The prototypes are loaded before the districts, whose buttons are cloned from
// them; the repute is calculated before update() prints it; and the scroll pad comes after the
// districts because it is sized by their number. A layout fault returns before any of the panel
// buttons, districts or the pad exist.
void cMapView::loadXML(iXml* xml_doc)
{
    RUK_TRY
    cComposite::loadXML(xml_doc);
    xml_doc->getChildValue("LoadTxt", m_load_txt);
    m_load_txt = translated(m_load_txt);
    fromString(m_lvl_rows, xml_doc->getAttribute("lvl_rows"));
    fromString(m_lvl_columns, xml_doc->getAttribute("lvl_columns"));
    fromString(m_next_lvl_offset, xml_doc->getAttribute("next_lvl_offset"));
    fromString(m_before_start_time, xml_doc->getAttribute("before_start_time"));
    // One attribute sets two waits: the one before the black cover and the one that onAlphaHide
    // begins after the fade-out.
    m_exit_time = m_before_start_time;
    for (Int look = 0; look < LOOKS_COUNT; ++look)
        loadChild(xml_doc, LOOK_ELEMENTS[look], m_prototypes[look]);
    for (cLevelButton* proto : m_prototypes)
        proto->hide();
    iXml* element = nullptr;
    // The overlay is optional. Without its element the pointer stays null, which hideLvlBtnOverlay
    // allows for.
    if (xml_doc->getChild("LvlBtnOverlay", element))
    {
        m_lvl_btn_overlay = new cPicture(this);
        m_lvl_btn_overlay->loadXML(element);
        m_lvl_btn_overlay->hide();
    }
    cPicture* top_panel = getPicture("TopPanel");
    cPicture* bottom_panel = getPicture("BottomPanel");
    // The chain records the first fault it meets. The panels are needed as parents of the buttons
    // below, at least one district is needed to have a page to open, and zero rows or columns
    // would make choosePage take a remainder by zero.
    iXml* districts = nullptr;
    if (!top_panel || !bottom_panel)
        m_layout_fault = "has no \"TopPanel\" or no \"BottomPanel\"";
    else if (!xml_doc->getChild("Districts", districts))
        m_layout_fault = "has no \"Districts\"";
    else if (districts->getChildCount() == 0)
        m_layout_fault = "has no district in \"Districts\"";
    else if (m_lvl_rows == 0 || m_lvl_columns == 0)
        m_layout_fault = "needs \"lvl_rows\" and \"lvl_columns\" of at least 1";
    if (!m_layout_fault.empty())
        return;
    // These buttons are children of a panel, and the panel belongs to the map. That is why
    // onBackBtn and onAwardsBtn climb two parents to find the map; putting a button at another
    // depth would make its handler do nothing.
    m_back_btn = new cUIButton(top_panel);
    m_repute_tip_btn = new cUIButton(top_panel);
    m_awards_btn = new cUIButton(bottom_panel);
    loadChild(xml_doc, "BackBtn", m_back_btn);
    loadChild(xml_doc, "ReputeTipBtn", m_repute_tip_btn);
    loadChild(xml_doc, "AwardsButton", m_awards_btn);
    fromString(m_show_black_pixel_time, xml_doc->getAttribute("show_black_pixel_time"));
    m_lvl_tip_text = translated(UTFString(xml_doc->getAttribute("lvl_tip_text")));
    m_lvl_closed_tip_text = translated(UTFString(xml_doc->getAttribute("lvl_closed_tip_text")));
    // The cover has no parent that would dispose of it, so the map must do so itself, in leave()
    // or in the destructor.
    m_black_pixel = new cPicture(nullptr);
    loadChild(xml_doc, "BlackPixel", m_black_pixel);
    m_black_pixel->hide();
    m_repute_txt = new cIconText(top_panel);
    loadChild(xml_doc, "ReputeTxt", m_repute_txt);
    loadDistricts(districts);
    calcCurrentRepute();
    update();
    fitScrollPad(xml_doc);
    m_back_btn->show();
    m_awards_btn->show();
    if (xml_doc->getChild("Specials", element))
        loadSpecials(element, cProfile::getInt(PROFILE_MAX_FINISHED_LVL));
    m_scroll_pad->show();
    RUK_CATCH("void cMapView::loadXML( iXml* xml_doc )")
}

// Levels are numbered through all districts, starting at 1. Each district gets the number of its
// first level and moves the counter on by its button count: with 12 and 10 buttons the districts
// start at 1 and 13, the counter ends at 23 and m_last_level is 22. The order of the districts in
// the layout therefore decides the level numbers.
void cMapView::loadDistricts(iXml* districts)
{
    const UInt count = districts->getChildCount();
    m_districts.assign(count, nullptr);
    size_t next_level = 1;
    for (UInt i = 0; i < count; ++i)
    {
        iXml* element = nullptr;
        districts->getChild(i, element);
        cDistrict* district = new cDistrict(this, Int(i));
        district->loadXML(element, next_level, m_scroller);
        next_level += district->getButtons().size();
        m_districts[i] = district;
        district->setParent(m_scroller);
    }
    m_last_level = Int(next_level) - 1;
}

void cMapView::fitScrollPad(iXml* xml_doc)
{
    m_scroll_pad = new cScrollPad(this, m_districts.size());
    loadChild(xml_doc, "ScrollPad", m_scroll_pad);
    m_scroll_pad->setItemsNumber(Int(m_districts.size()));
    // View size and item offset are the same vector, so one page step moves the scroller by
    // exactly one view.
    m_scroll_pad->setViewSize(m_next_lvl_offset);
    m_scroll_pad->setItemOffset(m_next_lvl_offset);
    m_scroll_pad->m_margin = Vector2::ZERO;
    m_scroll_pad->initDrag(m_scroller, m_next_lvl_offset);
    // Set after initDrag: the first page is opened by showMap.
    m_scroll_pad->setOnPageChanged(s_onPageChanged);
    m_scroll_pad->setOnPadClicked(s_onPadClicked);
}

// The children of "Specials" match the districts by position, and surplus ones on either side are
// ignored. The pictures become children of their district and scroll with it.
void cMapView::loadSpecials(iXml* specials, Int max_finished)
{
    const UInt count = std::min<UInt>(specials->getChildCount(), UInt(m_districts.size()));
    for (UInt i = 0; i < count; ++i)
    {
        iXml* district_specials = nullptr;
        specials->getChild(i, district_specials);
        const UInt special_count = district_specials->getChildCount();
        for (UInt s = 0; s < special_count; ++s)
        {
            iXml* special = nullptr;
            district_specials->getChild(s, special);
            Int level = 0;
            fromString(level, special->getAttribute("level"));
            // A special appears once its level has been reached by the highest finished one: with
            // level 5 it is skipped while max_finished is 4 and loaded from 5 on.
            if (level > max_finished)
                continue;
            const UInt pictures = special->getChildCount();
            for (UInt p = 0; p < pictures; ++p)
            {
                iXml* picture_xml = nullptr;
                special->getChild(p, picture_xml);
                cPicture* picture = new cPicture(m_districts[i]);
                picture->loadXML(picture_xml);
            }
        }
    }
}

// The profile's district is the starting point. When no level is in focus, a usable level save
// overrides it and is written back to the profile. A focused level that ends a page can then move
// the choice one page on.
Int cMapView::choosePage()
{
    Int page = cProfile::getInt(PROFILE_CURRENT_DISTRICT);
    Int level = 0;
    Int district = 0;
    if (m_spec_level == -1 && hasBinarySave() && readSaveHead(level, district))
    {
        page = district;
        cProfile::setInt(PROFILE_CURRENT_DISTRICT, district);
    }
    // With 3 rows of 4 levels a page holds 12, so a focus on level 12 or 24 turns the page, unless
    // it is the map's last level or its stored state is 1. The sign test has to come first: -1 as
    // an unsigned number is divisible by 15, so on pages of 3 by 5 it would pass the remainder
    // test.
    const UInt per_page = m_lvl_rows * m_lvl_columns;
    if (m_spec_level >= 0 && UInt(m_spec_level) % per_page == 0 && m_spec_level != m_last_level &&
        cProfile::getInt(PROFILE_LEVEL_STATE + std::to_string(m_spec_level)) != 1)
        ++page;
    // The number may come from an old profile or from the step past the last page, so it is
    // checked before the pad gets it.
    if (page < 0 || page >= Int(m_districts.size()))
    {
        logWarning("cMapView: district " + std::to_string(page) + " is not on the map; the first one opens");
        page = 0;
    }
    return page;
}

// Although const, this can change files: a save that fails its check is set aside, and one whose
// checksum matches the finished save in the profile is deleted. Both choosePage and onAlphaShow
// call it, so the second call may find no save where the first one did. level and district may be
// overwritten even when it returns false.
Bool cMapView::readSaveHead(Int& level, Int& district) const
{
    RUK_TRY
    const String path = getBinarySaveName();
    String bytes;
    const String fault = readCheckedLevelSave(path, bytes);
    if (!fault.empty())
    {
        setLevelSaveAside(path, fault, "it is not offered");
        return false;
    }
    if (cProfile::hasUInt(PROFILE_FINISHED_SAVE) && cProfile::getUInt(PROFILE_FINISHED_SAVE) == levelSaveChecksum(bytes))
    {
        logMessage("cMapView: the level save " + path + " is of a level already finished; it is removed");
        deleteBinarySave();
        return false;
    }
    // The stream reads straight from bytes without copying or freeing them, so bytes must outlive
    // it.
    Ogre::MemoryDataStream head(&bytes[0], bytes.size(), false, true);
    const Int UNREAD = -1;
    // The level comes first in the file, then the district. UNREAD lies outside both ranges tested
    // below, so a value that comes back as -1 ends in the warning.
    level = loadInt(head, UNREAD);
    district = loadInt(head, UNREAD);
    // Levels count from 1 and districts from 0. The district's range is tested before it is used
    // as an index, and holdsLevel then makes sure that the two belong together.
    if (level >= 1 && level <= m_last_level && district >= 0 && district < Int(m_districts.size()) &&
        m_districts[static_cast<size_t>(district)]->holdsLevel(level))
        return true;
    logWarning("cMapView: the level save " + path + " names level " + std::to_string(level) + " of district " +
               std::to_string(district) + ", which the map does not have; it is kept and not offered");
    return false;
    RUK_CATCH("ruk::Bool cMapView::readSaveHead( Int& level, Int& district ) const")
}

void cMapView::enabled()
{
    RUK_TRY
    cComposite::enabled();
    cInputManagerUI::getSingletonPtr()->bindKeyPress(this, onKeyPress_s);
    RUK_CATCH("void cMapView::enabled()")
}

void cMapView::disabled()
{
    RUK_TRY
    cComposite::disabled();
    if (cInputManagerUI* input = cInputManagerUI::getSingletonPtr())
        input->unbindKeyPress(this, onKeyPress_s);
    RUK_CATCH("void cMapView::disabled()")
}

void cMapView::onAlphaShow()
{
    RUK_TRY
    cComposite::onAlphaShow();
    // The handlers are attached only now, so clicks on these buttons during the fade-in lead
    // nowhere.
    m_back_btn->setOnClick(onBackBtn);
    m_awards_btn->setOnClick(onAwardsBtn);
    m_repute_tip_btn->setOnHover(onShowGuiTip_s);
    m_repute_tip_btn->setOnUnhover(onHideGuiTip_s);
    iResourceManager* resources = iResourceManager::getSingletonPtr();
    resources->unloadUnusedTextures();
    for (const char* group : GROUPS_TO_UNLOAD)
        resources->unloadResourceGroupIfLoaded(group);
    // A level left for the map is gone by the end of the fade: what it freed goes back.
    resources->returnFreeHeap();
    Int level = 0;
    Int district = 0;
    // A save is offered only when the map was opened without a level in focus. The early return
    // leaves the scroll pad inactive behind the prompt, and m_choosing stays set until
    // openCurrentDistrict clears it.
    if (m_spec_level == -1 && hasBinarySave() && readSaveHead(level, district))
    {
        m_choosing = true;
        showLoadBinaryDlg(this);
        return;
    }
    m_scroll_pad->setActive(true);
    RUK_CATCH("void cMapView::onAlphaShow()")
}

void cMapView::onAlphaHide()
{
    // The faded map is shown again at alpha 0, so it stays in place unseen while process() runs
    // the exit countdown. With no exit time it leaves at once.
    RUK_TRY
    show();
    setupAlpha(0);
    if (m_exit_time <= 0)
    {
        leave();
        return;
    }
    m_exit_delay = m_exit_time;
    m_exiting = true;
    RUK_CATCH("void cMapView::onAlphaHide()")
}

// Opening a page closes all the others and saves the profile, so each page change writes it.
// m_current_district changes only after the loop and still holds the previous page while open()
// runs.
void cMapView::openDistrict(Int number)
{
    RUK_TRY
    for (size_t i = 0; i < m_districts.size(); ++i)
    {
        if (Int(i) != number)
        {
            m_districts[i]->close();
            continue;
        }
        m_districts[i]->open();
        update();
        cProfile::setInt(PROFILE_CURRENT_DISTRICT, number);
        cProfile::getSingletonPtr()->save();
    }
    m_current_district = number;
    RUK_CATCH("void cMapView::openDistrict( Int number )")
}

void cMapView::s_onPageChanged(cScrollPad* pad, Int page_number)
{
    RUK_TRY
    if (cMapView* map = dynamic_cast<cMapView*>(pad->getParent()))
        map->openDistrict(page_number);
    RUK_CATCH("void cMapView::s_onPageChanged( cScrollPad* pad, Int page_number )")
}

void cMapView::openCurrentDistrict()
{
    RUK_TRY
    m_scroll_pad->show();
    m_scroller->show();
    m_choosing = false;
    setCurrentDistrictActive(true);
    RUK_CATCH("void cMapView::openCurrentDistrict()")
}

void cMapView::setCurrentDistrictActive(Bool active)
{
    if (m_current_district >= 0 && m_current_district < Int(m_districts.size()))
        m_districts[m_current_district]->setOpened(active);
}

void cMapView::update()
{
    RUK_TRY
    m_repute_txt->setText(toUTFString(m_current_repute));
    RUK_CATCH("void cMapView::update()")
}

void cMapView::resetHandlers()
{
    m_back_btn->setOnClick(nullptr);
    m_awards_btn->setOnClick(nullptr);
}

void cMapView::startMusic()
{
    RUK_TRY
    if (cGameSounds* sounds = cGameSounds::getSingletonPtr())
        sounds->playOnly(cGameSounds::MUSIC_MAP);
    RUK_CATCH("void cMapView::startMusic()")
}

void cMapView::stopMusic()
{
    RUK_TRY
    if (cGameSounds* sounds = cGameSounds::getSingletonPtr())
        sounds->playMapMusic(false);
    RUK_CATCH("void cMapView::stopMusic()")
}

void cMapView::hideTooltips()
{
    if (iTooltips* tips = iTooltips::get())
        tips->hideAllTooltips();
}

// The result can still be null, so callers test it. The new manager is not kept here; it is
// reached through its singleton.
iTooltips* cMapView::tooltips()
{
    if (!iTooltips::get() && !TooltipManager::getSingletonPtr())
        new TooltipManager();
    return iTooltips::get();
}

void cMapView::onBackBtn(cView* btn)
{
    RUK_TRY
    btn->disable();
    cMapView* map = dynamic_cast<cMapView*>(btn->getParent() ? btn->getParent()->getParent() : nullptr);
    if (!map)
        return;
    map->hideTooltips();
    map->leaveToMainMenu();
    RUK_CATCH("void cMapView::onBackBtn( cView* btn )")
}

// This only begins the departure: alphaHide leads to onAlphaHide, then to the exit countdown, and
// at last to leave(), which reads m_to_main_menu. The two flags keep a second Escape or a click
// from restarting the fade or turning back a level start. The menu's resources are loaded here so
// that they are present when leave() brings the menu back.
void cMapView::leaveToMainMenu()
{
    if (m_leaving || m_starting)
        return;
    m_leaving = true;
    m_to_main_menu = true;
    alphaHide();
    m_scroll_pad->setActive(false);
    m_scroll_pad->hide();
    if (m_current_district >= 0 && m_current_district < Int(m_districts.size()))
        m_districts[m_current_district]->hide();
    iResourceManager* resources = iResourceManager::getSingletonPtr();
    if (!resources->isResourceGroupLoaded(MAIN_MENU_GROUP))
        resources->loadResourceGroup(MAIN_MENU_GROUP);
}

Bool cMapView::onKeyPress_s(cView* view, const OIS::KeyEvent& evt)
{
    RUK_TRY
    cMapView* map = static_cast<cMapView*>(view);
    // Once a level start runs, the start finishes.
    if (evt.key == OIS::KC_ESCAPE && map->isEnabled() && !map->m_starting && !map->m_leaving)
    {
        map->hideTooltips();
        map->leaveToMainMenu();
    }
    return true;
    RUK_CATCH("bool cMapView::onKeyPress_s( cView* view, const OIS::KeyEvent& evt )")
}

Bool cMapView::onMousePress_s(cView*, const OIS::MouseEvent&, OIS::MouseButtonID id)
{
    RUK_TRY
    if (id != OIS::MB_Left)
        return false;
    if (iTooltips* tips = iTooltips::get())
        tips->hideAllTooltips();
    return true;
    RUK_CATCH("bool cMapView::onMousePress_s( cView* view, const OIS::MouseEvent& evt, OIS::MouseButtonID id )")
}

Bool cMapView::onMouseRelease_s(cView* view, const OIS::MouseEvent&, OIS::MouseButtonID id)
{
    RUK_TRY
    if (id != OIS::MB_Left)
        return false;
    // A level button that refused its press (inactive, or held back by the tutorial) is not
    // told of the release: the pressed look it showed goes here.
    static_cast<cMapView*>(view)->hideLvlBtnOverlay();
    return true;
    RUK_CATCH("bool cMapView::onMouseRelease_s( cView* view, const OIS::MouseEvent& evt, OIS::MouseButtonID id )")
}

void cMapView::hideLvlBtnOverlay()
{
    if (!m_lvl_btn_overlay)
        return;
    m_lvl_btn_overlay->setParent(this);
    m_lvl_btn_overlay->hide();
}

void cMapView::onAwardsBtn(cView* btn)
{
    RUK_TRY
    cMapView* map = dynamic_cast<cMapView*>(btn->getParent() ? btn->getParent()->getParent() : nullptr);
    if (!map || cAwardScreen::s_instance)
        return;
    map->hideTooltips();
    cAwardScreen* screen = new cAwardScreen(map);
    screen->open();
    screen->setCloseCallback(onAwardsOk);
    if (cFadeScreen* fade = cFadeScreen::getSingletonPtr())
        fade->show(screen, map->getShowTime());
    makeCurrentView(screen);
    // Disabling the map also unbinds its key handler, so Escape cannot leave the map from under
    // the awards screen. onAwardsOk undoes each of these steps, and a new one added here needs its
    // counterpart there.
    map->disable();
    map->m_scroll_pad->setActive(false);
    map->setCurrentDistrictActive(false);
    RUK_CATCH("void cMapView::onAwardsBtn( cView* btn )")
}

void cMapView::onAwardsOk(cView* v)
{
    RUK_TRY
    cMapView* map = dynamic_cast<cMapView*>(v);
    if (!map)
        return;
    map->enable();
    map->m_scroll_pad->setActive(true);
    map->setCurrentDistrictActive(true);
    if (cFadeScreen* fade = cFadeScreen::getSingletonPtr())
        fade->hide();
    makeCurrentView(map);
    RUK_CATCH("void cMapView::onAwardsOk( cView* v )")
}

void cMapView::onShowGuiTip_s(cView* v)
{
    RUK_TRY
    cUIButton* button = dynamic_cast<cUIButton*>(v);
    if (button && button->getCaption())
        if (iTooltips* tips = tooltips())
            tips->showGuiInfoTip(button->getCaption()->m_text, v);
    RUK_CATCH("void cMapView::onShowGuiTip_s( cView* v )")
}

void cMapView::onHideGuiTip_s(cView*)
{
    if (iTooltips* tips = iTooltips::get())
        tips->hideAllTooltips();
}

void cMapView::process()
{
    RUK_TRY
    // The exit countdown starts counting in the frame after the fade-out ended.
    const Bool exiting = m_exiting;
    cComposite::process();
    followPage();
    const Float dt = iTime::getSingletonPtr()->getLastFrameTime();
    // In this order a start delay that runs out sets m_covering and the cover takes its first step
    // in the same frame, with the same dt.
    runStartCountdown(dt);
    runBlackCover(dt);
    if (exiting)
        runExitCountdown(dt);
    RUK_CATCH("void cMapView::process()")
}

void cMapView::followPage()
{
    const Vector2& place = m_scroller->getPosition();
    if (place == m_page_place)
        return;
    // The new place is stored before the buttons are checked, so a scroller at rest costs one
    // comparison per frame. Without an input manager there is no pointer to test, and every
    // hovered button loses its hover.
    m_page_place = place;
    const cInputManagerUI* input = cInputManagerUI::getSingletonPtr();
    Bool left = false;
    for (cDistrict* district : m_districts)
        for (cLevelButton* button : district->getButtons())
            if (button->getState() == cButtonPrototype::BS_HOVERED &&
                !(input && button->pointInRect(input->getMousePosition())))
            {
                button->unhovered();
                left = true;
            }
    if (left)
        hideTooltips();
}

// A time of 0 acts in the frame its step begins.
void cMapView::runStartCountdown(Float dt)
{
    // A delay of 0 normally means that nothing is running; m_start_requested lets a start with no
    // delay through once. A delay of 0.5 with frames of 0.2 goes to 0.3, 0.1 and -0.1, so the
    // cover begins in the third frame. The reset to 0 makes the countdown idle again.
    if (!m_start_requested && m_start_delay <= 0)
        return;
    m_start_requested = false;
    m_start_delay -= dt;
    if (m_start_delay > 0)
        return;
    m_start_delay = 0;
    m_black_pixel_delay = m_show_black_pixel_time;
    m_covering = true;
    m_black_pixel->setAlpha(0);
    m_black_pixel->show();
}

void cMapView::runBlackCover(Float dt)
{
    if (!m_covering)
        return;
    if (m_black_pixel_delay > 0)
    {
        m_black_pixel_delay -= dt;
        if (m_black_pixel_delay > 0)
        {
            // The cover grows darker as the delay runs down: with a time of 0.5 and 0.2 left,
            // alpha is 0.6. The division is reached only with a delay above 0, which was set from
            // the same time, so the divisor is not zero.
            m_black_pixel->setAlpha(1 - m_black_pixel_delay / m_show_black_pixel_time);
            return;
        }
    }
    m_covering = false;
    m_black_pixel_delay = 0;
    m_black_pixel->setAlpha(1);
    if (m_current_district >= 0 && m_current_district < Int(m_districts.size()))
        m_districts[m_current_district]->close();
    // Set before the fade-out so that Escape and the back button cannot begin a second one.
    m_leaving = true;
    alphaHide();
}

void cMapView::runExitCountdown(Float dt)
{
    if (!m_exiting)
        return;
    m_exit_delay -= dt;
    if (m_exit_delay > 0)
        return;
    // Cleared before the call so that leave() runs once, even if the map is processed again before
    // the scavenger takes it.
    m_exiting = false;
    leave();
}

void cMapView::leave()
{
    if (m_to_main_menu)
        returnToMainMenu();
    else
    {
        makeCurrentView(nullptr);
        cMainMenu::startLevel(m_lvl_info);
    }
    if (cFadeScreen* fade = cFadeScreen::getSingletonPtr())
        fade->hide();
    hide();
    disable();
    // Members are still used after this line, so the code relies on discard() not deleting the map
    // at once.
    cScavenger::discard(this);
    hideTooltips();
    // The cover is not a child of the map, so hiding the map does not hide it. The pointer is set
    // to null afterwards so that the destructor does not discard the cover a second time.
    m_black_pixel->hide();
    m_black_pixel->disable();
    cScavenger::discard(m_black_pixel);
    m_black_pixel = nullptr;
}
