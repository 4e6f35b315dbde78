#pragma once
#include "Interface/iGame.h"
#include "UI/cLevelUI.h"
#include "UI/iLoading.h"
#include "cGameBase.h"
#include "cZoomObj.h"
#include "core/cXmlManager.h"
#include "sLevelInfo.h"
#include "sound/iSoundManager.h"
#include "utils/cSingleton.h"
#include <OgreDataStream.h>
#include <boost/smart_ptr/owner_less.hpp>
#include <set>
#include <vector>

namespace ruk
{
class cPicture;
class cTextLine;
}
class cFlashEffect;
class cIconText;
class cLevelAchievements;
class cPreloader;
class cUIButton;

typedef std::set<cUnitPtr> tUnitsPtrSet;

// What the level does when its destroy countdown ends.
enum eAfterDestroy
{
    AFTER_DESTROY_NONE = 0,
    AFTER_DESTROY_MAP = 1,
    AFTER_DESTROY_RESTART = 2
};

// The running level: the level state, its full-screen view, a step of the loading screen
// and the one object through which the game reaches the current level. It reads
// "Game.xml" and its level file "Levels/n<level>.xml" when it is made, then builds its
// field one load step per frame: background, resources, goals, cells and road tiles, one
// unit per frame, draw order, and the start.
class cGame : public cGameBase, public iLoading, public ruk::cSingleton<cGame>, public iGame
{
public:
    static const char* const GAME_FILE;
    // The level file of a level number: "Levels/n" + number + ".xml".
    static ruk::String levelFile(ruk::Int level);

    // Fails when a level exists already or when "Game.xml" or the level file cannot be had.
    cGame(const sLevelInfo& info, cPreloader* preloader);
    ~cGame() override;

    // The level's own fades and, while it is active, its game controller.
    void process() override;
    // "Game.xml": the grid, depths, zoom, margins, rules' values, drag looks, times and
    // the level's child views.
    void loadXML(ruk::iXml* xml_doc) override;
    // The level file's "Background" pictures and "BackPyro" effects, following the zoom.
    void loadBack(ruk::iXml* back_doc) override;
    void onAlphaHide() override;

    virtual ruk::Bool& isUnitDestroyed() { return m_unit_destroyed; }
    virtual void setUnitDestroyed(ruk::Bool flag) { m_unit_destroyed = flag; }

    // One load step per call; true when the level is loaded and shown.
    ruk::Bool processLoad() override;
    // The player leaves the loading screen: the comic that opens the level, or the level.
    void onLoadFinish() override;

    // The cells of the level file, each road cell with its road data and tile, and the
    // road cells in the draw order.
    void loadStaticMap(ruk::iXml* xml_doc);
    // Builds the next unit of the level file; true when every unit is built.
    ruk::Bool loadUnits();
    ruk::Bool hasComicsToShow() const;
    // Adds every unit of the category, in list order.
    void getUnitsByCategory(const ruk::String& cat_name, tUnitsPtrSet& units);

    // The road data of a road cell from the road cells around it, and the tile it carries.
    void defineRoadCellType(cUnitPtr cell);
    // Water pictures behind the field, cloned from the water prototype over the whole
    // screen; the texture of water_tile when it is not empty.
    void createWater(const ruk::String& water_tile);

    // The level comes onto the screen: it fades in with its HUD and the rules run once.
    void start(sLevelInfo& lvl_info);
    // The level is shown and waits for the player's first command.
    void onBriefingStop();
    void setPause(ruk::Bool flag);

    // iGame
    ruk::Bool isActive() const override { return m_active; }
    ruk::Bool isDragging() const override { return m_dragging; }
    ruk::Int getMouseState() const override { return m_mouse_state; }
    void setMouseState(ruk::Int state) override { m_mouse_state = state; }
    void pickupTreasure(cUnitPtr unit) override;
    void cheatHideCellPos() override;
    iToolPanel* getToolPanel() override { return nullptr; }

    cIconText* m_pause_text;
    cLevelAchievements* m_achievements;
    cUIButton* m_menu_button;
    cUnitPtr m_tutor_unit;
    ruk::Float m_idle_check_time;
    std::set<cUnitWPtr, boost::owner_less<cUnitWPtr>> m_faded_neighbours;
    ruk::cTextLine* m_cheat_cell_pos;
    ruk::Int m_district;
    sLevelInfo m_lvl_info;
    ruk::Int m_gold_time;
    ruk::Int m_silver_time;
    ruk::Int m_gold_rep;
    ruk::Int m_silver_rep;
    ruk::Int m_weak_rep;
    ruk::Vector2 m_no_damage_delay;
    ruk::Float m_damage_time;
    ruk::Vector2 m_dyn_garbage_delay;
    ruk::Vector2 m_dyn_garbage_number;
    ruk::Float m_dyn_garbage_time;
    ruk::Vector2 m_water_garbage_delay;
    ruk::Vector2 m_water_garbage_number;
    ruk::Float m_water_garbage_time;
    ruk::Vector2 m_treasure_delay;
    ruk::Vector2 m_treasure_money;
    ruk::Int m_treasure_number;
    ruk::Int m_treasures_created;
    ruk::Float m_treasure_time;
    cUnitWPtr m_damage_unit;
    ruk::Color m_normal_drag_color;
    ruk::Color m_forbid_drag_color;
    ruk::SoundPtr m_ambient_sound;
    ruk::Bool m_unit_destroyed;
    cUnitPtr m_drag_unit;
    cUnitTypePtr m_drag_unit_type;
    ruk::Float m_drag_unit_alpha;
    ruk::Float m_drag_unit_deep;
    ruk::Vector2 m_drag_cell;
    ruk::Vector2 m_drag_start_pos;
    ruk::Bool m_drag_has_eco_side;
    ruk::Bool m_drag_has_ppl_side;
    ruk::Bool m_drag_is_house;
    ruk::cPicture* m_fade;
    cZoomObjT<ruk::cPicture>* m_water_proto;
    ruk::Int m_comics;
    cUnitPtr m_build_tutor_unit;
    cFlashEffect* m_build_tutor_flash;
    ruk::iXml* m_lvl_doc;
    ruk::iXml* m_units_node;
    ruk::Int m_load_step;
    ruk::Int m_load_index;
    ruk::Int m_comics_seen;
    Ogre::DataStreamPtr m_save_stream;
    ruk::Int m_bin_units_count;
    tUnitsPtrVector m_bin_units;
    std::vector<ruk::Int> m_bin_holders;
    ruk::Float m_save_time;
    ruk::Float m_save_countdown;
    eAfterDestroy m_after_destroy;
    ruk::Float m_destroy_countdown;
    ruk::Float m_before_destroy_time;
    ruk::Float m_zoom_sensitivity;
    ruk::Vector2 m_zoom_range;
    ruk::Vector2 m_pan_pos;
    ruk::Int m_mouse_state;
    ruk::Bool m_mouse_pressed;
    cZoomObjT<cUIButton>* m_start_build_btn;
    cZoomObjT<cUIButton>* m_cancel_build_btn;
    ruk::Int m_comics_unload_frames;
    ruk::Int m_right_margin;
    ruk::Int m_left_margin;
    ruk::Int m_top_margin;
    ruk::Int m_bottom_margin;
    ruk::Vector2 m_autoscroll_speed;
    ruk::Bool m_start_effect_done;

    // The load steps, in the order they run.
    enum eLoadStep
    {
        LOAD_TUTORIAL = 0,
        LOAD_BACK,
        LOAD_RESOURCES,
        LOAD_GOALS,
        LOAD_STATIC_MAP,
        LOAD_BEFORE_UNITS,
        LOAD_UNITS,
        LOAD_CONFIG,
        LOAD_DRAW_ORDER,
        LOAD_TOOLTIPS,
        LOAD_SAVED_CELLS,
        LOAD_BEFORE_START,
        LOAD_START,
        LOAD_SHOW
    };

private:
    // The root attributes of the level file.
    void readLevelAttributes(ruk::iXml* root);
    // One unit from its child of "Units".
    void loadUnit(ruk::iXml* unit_xml);
    // Whether a road cell lies at the cell coordinates.
    ruk::Bool isRoadAt(ruk::Float x, ruk::Float y) const;
    // The level's views from the children of "Game.xml".
    void loadChildViews(ruk::iXml* xml_doc);
    ruk::Bool isResumed() const { return m_lvl_info.continue_save; }

    ruk::cXmlResourcePtr m_lvl_resource;
};
