/*
 * Builds a level from two XML documents and takes it apart again. The constructor resets the
 * shared zoom state, makes the HUD and other views, and only then reads "Game.xml" into them,
 * because the loaders write through the view pointers. The level file follows, since its water is
 * cloned from a prototype that "Game.xml" sets up. Cells and units are not made here: the step
 * counters are set to zero and the frame-by-frame loading goes on from there. A save, if one is
 * resumed, is opened before the choice of an opening comic, and the destructor lets go of handlers
 * and units before it deletes the HUD.
 */
#include "Level/cGame.h"
#include "Config/GameStatics.h"
#include "UI/Comics/cComics.h"
#include "UI/Hud/cGameUI.h"
#include "UI/Hud/cHousePanel.h"
#include "UI/Hud/cIconText.h"
#include "UI/Hud/cLevelAchievements.h"
#include "UI/Hud/cLevelUI.h"
#include "UI/Hud/cParamPanel.h"
#include "UI/Loading/cPreloader.h"
#include "UI/Hud/cToolPanel.h"
#include "UI/Menus/cUGameMenu.h"
#include "Units/cUnit.h"
#include "Util/Util.h"
#include "Config/cGameConfig.h"
#include "UI/Buttons/cUIButton.h"
#include "core/cProfile.h"
#include "core/callStack.h"
#include "core/iXml.h"
#include "core/log.h"
#include "render/cSpriteManager.h"
#include "ui/cLogicUI.h"
#include "ui/input/uiInputManager.h"
#include "ui/utils/uiScavenger.h"
#include "ui/views/core/cPicture.h"
#include "ui/views/widgets/cTextLine.h"
#include "utils/fromString.h"
#include "core/readAttribute.h"
#include <algorithm>

using namespace ruk;

const char* const cGame::GAME_FILE = "Game.xml";

namespace
{
// The child of that name loads into the view; without the child the view keeps its defaults.
Bool loadFromChild(iXml* xml, const char* name, cView* view)
{
    iXml* child = nullptr;
    if (!xml->getChild(name, child) || !child)
        return false;
    // The view is used without a null check, so it must have been made before its child is loaded.
    view->loadXML(child);
    return true;
}
}

// The number is written without padding: level 7 gives "Levels/n7.xml" and level 12 gives
// "Levels/n12.xml".
String cGame::levelFile(Int level) { return "Levels/n" + std::to_string(level) + ".xml"; }

cGame::cGame(const sLevelInfo& info, cPreloader* preloader)
    : iLoading(false), m_pause_text(nullptr), m_achievements(nullptr), m_menu_button(nullptr),
      m_idle_check_time(1.0f), m_cheat_cell_pos(nullptr), m_district(0), m_lvl_info(info), m_gold_time(0),
      m_silver_time(0), m_gold_rep(0), m_silver_rep(0), m_weak_rep(0), m_no_damage_delay(Vector2::ZERO),
      m_damage_time(0), m_dyn_garbage_delay(Vector2::ZERO), m_dyn_garbage_number(Vector2::ZERO),
      m_dyn_garbage_time(0), m_water_garbage_delay(Vector2::ZERO), m_water_garbage_number(Vector2::ZERO),
      m_water_garbage_time(0), m_treasure_delay(Vector2::ZERO), m_treasure_money(Vector2::ZERO),
      m_treasure_number(0), m_treasures_created(0), m_treasure_time(0), m_normal_drag_color(Color::White),
      m_forbid_drag_color(Color::White), m_unit_destroyed(false), m_drag_unit_alpha(1.0f), m_drag_unit_deep(1.0f),
      m_drag_plot_deep(0), m_drag_cell(Vector2::ZERO), m_drag_picking(false), m_drag_scroll_armed(false),
      m_drag_has_eco_side(false), m_drag_has_ppl_side(false), m_drag_is_house(false), m_fade(nullptr),
      m_water_proto(nullptr), m_comics(0),
      m_build_tutor_flash(nullptr), m_lvl_doc(nullptr), m_units_node(nullptr), m_load_step(0), m_load_index(0),
      m_comics_seen(0), m_bin_units_count(0), m_save_time(0), m_save_countdown(0),
      m_after_destroy(AFTER_DESTROY_NONE), m_destroy_countdown(0), m_before_destroy_time(0),
      m_zoom_sensitivity(0.1f), m_zoom_range(1, 2), m_pan_pos(Vector2::ZERO), m_mouse_state(MOUSE_PRESSED),
      m_mouse_pressed(false), m_field_pressed(false), m_start_build_btn(nullptr), m_cancel_build_btn(nullptr),
      m_comics_unload_frames(0),
      m_right_margin(0), m_left_margin(0), m_top_margin(0), m_bottom_margin(0), m_autoscroll_speed(Vector2::ZERO),
      m_start_effect_done(false)
{
    RUK_TRY
    cGameConfig* config = cGameConfig::getSingletonPtr();
    config->initGameResolution();
    // Scale, offset and the destroy count are static and outlive a level. They are reset before
    // any zooming view is made, or this level would start with the zoom and count of the one
    // before.
    cZoomObj::s_scale = 1.0f;
    cZoomObj::s_offset = Vector2::ZERO;
    s_destroyCount = 0;

    m_level = info.level;
    m_district = info.district;

    // The HUD effects factory lives for the rest of the run once a level has made it.
    if (!cGameUI::getSingletonPtr())
        new cGameUI();
    m_level_ui = new cLevelUI(this);
    // The parameter panel's slides end the start effect; its men button buys workers.
    cParamPanel* params = getLevelUI()->m_param_panel;
    // Both callbacks capture this level by raw pointer, so the panel must not call them once the
    // level is gone.
    params->m_on_slides_finished = [this] { onStartUIEffectFinished(); };
    params->m_on_buy_men = [this](Int amount, Int price) { buyRes(RES_MEN, amount, price); };
    m_menu_button = new cUIButton(this);
    m_pause_text = new cIconText(this);
    cToolPanel* tool_panel = new cToolPanel(m_level_ui);
    tool_panel->m_game = this;
    m_tool_panel = tool_panel;
    m_fade = new cPicture(this);
    if (config->m_use_zoom)
    {
        // The two build buttons are made together and only in zoom mode. In mouse mode both stay
        // null, which is how loadChildViews knows to pass over their XML.
        m_start_build_btn = new cZoomObjT<cUIButton>(m_level_ui);
        m_cancel_build_btn = new cZoomObjT<cUIButton>(m_level_ui);
        cZoomObj::s_enabled = true;
        // The field fills the screen at scale 1; no zoom or scroll shows what lies beyond it.
        const Vector2& top_left = cSpriteManager::getSingletonPtr()->getScreenTopLeft();
        // The second corner is the first plus the game size: a top left of (-10, 0) and a size of
        // 1000 by 700 give a field ending at (990, 700).
        cZoomObj::setField(top_left, top_left + config->m_game_size);
    }

    // Comes after every view above is made, as loadChildViews fills them through their pointers,
    // and before the ground depth below, which is worked out from depths read here.
    loadXML(cXmlManager::getSingletonPtr()->getXml(GAME_FILE)->getXml());
    // The water, the background, the plots and the roads lie under the field's lowest
    // unit: the level's ground, whose picture is kept between frames while it stands still.
    cLogicUI::setGroundDepth(std::min(m_initial_unit_deep, m_cells_deep + m_units_deep_growth));

    // Loading goes on for many frames after the constructor, so the HUD and the menu button are
    // both hidden and disabled until the level starts.
    m_level_ui->hide();
    m_level_ui->disable();
    m_menu_button->hide();
    m_menu_button->disable();

    m_tutor_unit = cUnit::createUnit(this, "tutor_unit", 0, 0, Vector2::ZERO);
    m_tutor_unit->setState(US_HIDDEN, true);

    // The resource is held in a member because m_lvl_doc is a raw pointer into its document, which
    // is needed beyond this constructor. The document of "Game.xml" is read in one go and needs no
    // such holder.
    m_lvl_resource = cXmlManager::getSingletonPtr()->getXml(levelFile(m_level));
    m_lvl_doc = m_lvl_resource->getXml();
    readLevelAttributes(m_lvl_doc);

    m_load_step = 0;
    m_load_index = 0;
    // The copy has to be taken before openSave, which may replace m_lvl_info with the description
    // from the save.
    m_map_info = m_lvl_info;
    if (isResumed())
        openSave();
    // Resuming a save never shows the comic.
    m_comics_seen = isResumed() ? 1 : cProfile::getInt(PROFILE_COMICS + std::to_string(m_comics));
    // Needs m_comics, which readLevelAttributes has set, and m_comics_seen from just above. The
    // comic is not kept in a member; the destructor finds it again through its singleton.
    if (hasComicsToShow())
    {
        // The comic loads after the level, under the same loading screen.
        cComics* comic = new cComics(m_comics);
        // With no preloader the comic is still made, but nothing is queued to load it here.
        if (preloader)
            preloader->addLoading(comic);
    }

    if (!cUGameMenu::getSingletonPtr())
        new cUGameMenu();
    cUGameMenu::getSingletonPtr()->hide();
    // A screen of its own, made last: a level that fails to build leaves none behind.
    m_achievements = new cLevelAchievements(this);
    // Installed as the last step, so iGame::instance() does not lead to this level while its views
    // and description are still being put together.
    iGame::install(this);
    RUK_CATCH("cGame::cGame()")
}

cGame::~cGame()
{
    unbindDragHandlers();
    // Runs while the HUD, the fade and the dragged house still exist. AFTER_DESTROY_NONE asks for
    // neither the map nor a restart to follow.
    finishLevel(AFTER_DESTROY_NONE);
    m_bin_holders.clear();
    m_bin_units.clear();
    m_save_stream.reset();
    m_build_tutor_unit.reset();
    delete m_fade;
    m_fade = nullptr;
    m_drag_unit.reset();
    m_drag_unit_type.reset();
    m_damage_unit.reset();
    m_faded_neighbours.clear();
    m_tutor_unit.reset();
    unbindFieldHandlers();
    cZoomObj::clearField();
    cLogicUI::clearGroundDepth();
    // A comic the level made and did not play goes with it.
    if (cComics* comics = cComics::getSingletonPtr())
        if (!cScavenger::isInGarbage(comics))
            cScavenger::discard(comics);
    // Cleared only when this level is the installed one, so that destroying it can't unhook
    // another level installed since.
    if (iGame::instance() == this)
        iGame::install(nullptr);
    // The results window is a screen of its own; it goes with the level unless it has gone.
    delete m_achievements;
    // The HUD goes before the level's other children: its destructor still reaches the
    // effects factory.
    delete m_level_ui;
    m_level_ui = nullptr;
    // The tool panel was a child of the HUD just deleted. With the pointer null, the cast in
    // getToolPanel gives null instead of reaching a dead view.
    m_tool_panel = nullptr;
}

void cGame::readLevelAttributes(iXml* root)
{
    RUK_TRY
    readAttribute(root, "Power", m_base_power);
    readAttribute(root, "no_damage_delay", m_no_damage_delay);
    readAttribute(root, "dyn_garbage_delay", m_dyn_garbage_delay);
    readAttribute(root, "dyn_garbage_number", m_dyn_garbage_number);
    readAttribute(root, "water_garbage_delay", m_water_garbage_delay);
    readAttribute(root, "water_garbage_number", m_water_garbage_number);
    readAttribute(root, "comics", m_comics);
    readAttribute(root, "treasure_delay", m_treasure_delay);
    readAttribute(root, "treasure_money", m_treasure_money);
    // The file gives a pair of bounds, but only the one whole number drawn from it is kept, so the
    // level's treasure count is settled here, once.
    Vector2 treasure_number = Vector2::ZERO;
    readAttribute(root, "treasure_number", treasure_number);
    m_treasure_number = randomWhole(treasure_number);
    // Clones m_water_proto, which loadChildViews makes, so this function can't run before
    // "Game.xml" is loaded. An empty water_tile leaves the prototype's own texture in use.
    createWater(root->getAttribute("water_tile"));
    RUK_CATCH("void cGame::readLevelAttributes( iXml* root )")
}

void cGame::loadXML(iXml* xml_doc)
{
    RUK_TRY
    cAlphaBack::loadXML(xml_doc);
    readAttribute(xml_doc, "field_offset", m_field_offset);
    readAttribute(xml_doc, "cell_offset_right", m_cell_offset_right);
    readAttribute(xml_doc, "cell_offset_down", m_cell_offset_down);
    readAttribute(xml_doc, "cells_deep", m_cells_deep);
    readAttribute(xml_doc, "initial_unit_deep", m_initial_unit_deep);
    readAttribute(xml_doc, "units_deep_growth", m_units_deep_growth);
    readAttribute(xml_doc, "zoom_sensitivity", m_zoom_sensitivity);
    readAttribute(xml_doc, "zoom_range", m_zoom_range);
    readAttribute(xml_doc, "left_margin", m_left_margin);
    readAttribute(xml_doc, "right_margin", m_right_margin);
    readAttribute(xml_doc, "top_margin", m_top_margin);
    readAttribute(xml_doc, "bottom_margin", m_bottom_margin);
    readAttribute(xml_doc, "autoscroll_speed", m_autoscroll_speed);
    readAttribute(xml_doc, "base_ecology", m_base_ecology);
    readAttribute(xml_doc, "rent_time", m_rent_time);
    readAttribute(xml_doc, "normal_drag_color", m_normal_drag_color);
    readAttribute(xml_doc, "forbid_drag_color", m_forbid_drag_color);
    readAttribute(xml_doc, "before_destroy_time", m_before_destroy_time);
    readAttribute(xml_doc, "save_time", m_save_time);
    // Has to follow the read of save_time. Starting from the full interval makes the first timed
    // save wait as long as the later ones, where zero would make it due at once.
    m_save_countdown = m_save_time;
    cZoomObj::loadScrollParams(xml_doc);
    readAttribute(xml_doc, "drag_unit_alpha", m_drag_unit_alpha);
    readAttribute(xml_doc, "drag_unit_deep", m_drag_unit_deep);
    readAttribute(xml_doc, "drag_plot_deep", m_drag_plot_deep);
    loadChildViews(xml_doc);
    RUK_CATCH("void cGame::loadXML(iXml *xml_doc)")
}

void cGame::loadChildViews(iXml* xml_doc)
{
    loadFromChild(xml_doc, "MenuButton", m_menu_button);
    // One test covers both buttons, since the constructor makes both or neither.
    if (m_start_build_btn)
    {
        const std::pair<const char*, cZoomObjT<cUIButton>*> build_buttons[] = {{"StartBuildBtn", m_start_build_btn},
                                                                               {"CancelBuildBtn", m_cancel_build_btn}};
        for (const auto& button : build_buttons)
        {
            loadFromChild(xml_doc, button.first, button.second);
            // The position just loaded is stored before zoom() is applied, so what is kept is the
            // place given in the XML and not one already moved by the zoom.
            button.second->storeModelPos();
            button.second->zoom();
            button.second->hide();
        }
    }
    loadFromChild(xml_doc, "PauseText", m_pause_text);
    m_pause_text->hide();
    loadFromChild(xml_doc, "LevelUI", m_level_ui);
    iXml* cheat = nullptr;
    // The text line is made only when the XML describes it; otherwise the pointer stays null and
    // its users have to test for that.
    if (xml_doc->getChild("CheatCellPos", cheat) && cheat)
    {
        m_cheat_cell_pos = new cTextLine(this);
        m_cheat_cell_pos->loadXML(cheat);
        m_cheat_cell_pos->hide();
    }
    loadFromChild(xml_doc, "Fade", m_fade);
    m_fade->hide();
    // Must come after the load of "Fade", or it would record the picture's default alpha.
    m_fade_alpha = m_fade->getAlpha();
    // Made even when the XML has no "WaterProto", so that createWater has an object to look at.
    // The child is fetched by hand, not through loadFromChild, because its "Size" attribute is
    // examined afterwards.
    m_water_proto = new cZoomObjT<cPicture>(this);
    iXml* water = nullptr;
    if (xml_doc->getChild("WaterProto", water) && water)
        m_water_proto->loadXML(water);
    // A picture has a size of its own; without one given the water has no tile to repeat.
    if (!water || water->getAttribute("Size").empty())
        m_water_proto->setSize(Vector2::ZERO);
    // The prototype serves only as a pattern for the water pictures and is not itself shown.
    m_water_proto->hide();
}

void cGame::onAlphaHide() { hide(); }

void cGame::cheatHideCellPos()
{
    if (m_cheat_cell_pos)
        m_cheat_cell_pos->hide();
}

Bool cGame::hasComicsToShow() const
{
    // Both values must be zero or not in the right way: comic 3 with a seen mark of 0 is shown,
    // comic 3 with a mark of 1 is not, and comic 0 means the level has none. A resumed level gets
    // the mark 1 in the constructor.
    return m_comics != 0 && m_comics_seen == 0;
}

// The set is not cleared first, so calls for several categories can gather into one set, where a
// unit matching two of them is held once. The set orders its units by pointer, so walking it does
// not follow the order of m_units. The pointers in it share ownership and keep the units alive as
// long as the set does.
void cGame::getUnitsByCategory(const String& cat_name, tUnitsPtrSet& units)
{
    RUK_TRY
    for (const cUnitPtr& unit : m_units)
        if (unit->isCategoryOf(cat_name))
            units.insert(unit);
    RUK_CATCH("void cGame::getUnitsByCategory( const String& cat_name, tUnitsPtrSet& units )")
}
