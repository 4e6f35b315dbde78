#pragma once
#include "Interface/iGame.h"
#include "UI/Hud/cLevelUI.h"
#include "UI/Loading/iLoading.h"
#include "Level/cGameBase.h"
#include "Util/cZoomObj.h"
#include "core/cXmlManager.h"
#include "Level/sLevelInfo.h"
#include "sound/iSoundManager.h"
#include "utils/cFrameTimes.h"
#include "utils/cSingleton.h"
#include <OIS/OISMouse.h>
#include <OgreDataStream.h>
#include <boost/smart_ptr/owner_less.hpp>
#include <set>
#include <vector>

namespace OIS
{
class KeyEvent;
}
namespace ruk
{
class cPicture;
class cTextLine;
}
class cFlashEffect;
class cIconText;
class cLevelAchievements;
class cLevelUI;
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
    void setUnitDestroyed(ruk::Bool flag) override { m_unit_destroyed = flag; }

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
    // Zoom mode: a house waits to be built, held or put down; mouse mode: one follows the mouse.
    ruk::Bool isDragging() const override;
    ruk::Bool isDragHouseAt(const ruk::Vector2& pos) const override;
    ruk::Int getMouseState() const override { return m_mouse_state; }
    void setMouseState(ruk::Int state) override { m_mouse_state = state; }
    void pickupTreasure(cUnitPtr unit) override;
    void cheatHideCellPos() override;
    // The unit action panel under the HUD; null once the HUD is gone.
    iToolPanel* getToolPanel() override { return dynamic_cast<iToolPanel*>(m_tool_panel); }
    // The placement's two buttons, the unit's action buttons, the tip and the tutorial's tip
    // that are up, and the cancel buttons of the actions under way.
    size_t fieldControlBoxes(ruk::cRect* boxes, size_t room) const override;

    // ---- The level runs: states, hooks, purchases, menu keys, sound, hazards, traffic ----

    // The parameter panel of the briefing opens; false when it does not, and then the
    // start effect has ended at once.
    ruk::Bool openParamsPanel();
    // Runs once per level: the level waits for the player's first command.
    void onStartUIEffectFinished();
    // The player's first command, or a resumed level: state 3 becomes 4; nothing in any
    // other state.
    void runLevel() override;
    // Binds (true) or unbinds the level's key handler and its menu button's handler.
    void bindHandlers(ruk::Bool flag);
    // Leaves the keys and the field's mouse events.
    void unbindFieldHandlers();
    // The comic before the level, or the final comic, has ended.
    void onComicsFinished();
    void onAlphaShow() override;
    // Zooms about the screen point, within the level's zoom range.
    void zoom(ruk::Int delta, const ruk::Vector2& center_pos);

    // The level rules' hooks: the base steps, then the goals, awards and the level save.
    void updateUI() override;
    void onResourcesChanged(cGameResources* res) override;
    void onActionFinished() override;
    void updatePplValue() override;
    // The ambient loop of the district changes when the ecology crosses the threshold.
    void updateAmbientSounds(ruk::Int new_eco) override;
    // The player buys amount of res_type for cost money; refused, with a warning, when the
    // money does not cover the cost. Bought workers count as far as the bag's cap lets them.
    void buyRes(const ruk::String& res_type, ruk::Int amount, ruk::Int cost);
    // Marks every working house to be paid its rent.
    void forceGiveRent();
    cLevelUI* getLevelUI() const;
    // Opens (unless it is open) or closes the HUD's build panel.
    void openHousePanel(ruk::Bool open) override;
    // Escape pauses the level and opens the in-game menu; returns false for every key.
    static bool onShowGameMenu_key(ruk::cView* btn, const OIS::KeyEvent& evt);
    // The menu button, or the window losing the focus while the level runs.
    static void onShowGameMenu_mouse(ruk::cView* btn);
    // Writes the level save; only a running level is saved.
    virtual void save();
    // The level is saved: it runs (before the player's first command it keeps nothing).
    ruk::Bool keepsSaves() const;
    // The level music from its beginning.
    void startMusic();
    void stopMusic();

    // Every unit the player does not own is offered for sale.
    void selectLotForSale(ruk::Bool is_initial);
    // A disaster strikes one working unit, picked by the types' weights, and the next
    // countdown starts.
    void selectUnitForDamage();
    void processDynGarbage(const ruk::Float& dt);
    void processTreasure(const ruk::Float& dt);
    void createDynamicGarbage();
    void createWaterGarbage();
    // True when a treasure was started.
    ruk::Bool createTreasure();
    void destroyTreasure(cUnitPtr unit) override;
    // Appends every free plot (isFreePlot), in list order.
    void getFreeCells(tUnitsPtrList& cells);

    // The level's vehicles and pedestrians start, over a field as large as the screen.
    void startTraffic();
    // ---- Traffic: the interval and the district come from the level's description ----
    ruk::Vector2 getTrafficInterval() const override { return m_lvl_info.traffic_density; }
    ruk::Int getDistrictIndex() const override { return m_lvl_info.district; }
    // The cells the traffic covers for a screen of that size in pixels and the cell steps
    // along the two axes; false, and nothing set, when a step is not a positive whole pixel
    // count.
    static ruk::Bool trafficField(const ruk::Vector2& screen, const ruk::Vector2& step_right,
                                  const ruk::Vector2& step_down, ruk::Int& cells_w, ruk::Int& cells_h);
    // The workers tip, when a button is clicked that lacks workers and none are left.
    void checkWorkersTutorial() override;
    // The screen point of the HUD's money counter, where rent coins land.
    ruk::Vector2 getFlyRentDstPos() override;
    // A rent coin has landed: the money effect plays at the counter.
    void startRentAddedEffect() override;

    // The comic that plays after the map's last level; its end opens the results.
    ruk::Bool m_final_comics = false;
    // The id of the ambient loop in m_ambient_sound.
    ruk::String m_ambient_id;
    // A district without ambient loops is reported once.
    ruk::Bool m_ambient_warned = false;

    cIconText* m_pause_text;
    cLevelAchievements* m_achievements;
    cUIButton* m_menu_button;
    cUnitPtr m_tutor_unit;
    // The cafe the cafe tip points at, found once its level's units are in rather than by
    // its id every frame.
    cUnitWPtr m_cafe_tutor;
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
    // Where a free plot is drawn while a house is carried: above every unit, so that no
    // building in front hides it, and under the fade and the carried house.
    ruk::Float m_drag_plot_deep;
    ruk::Vector2 m_drag_cell;
    // Zoom mode: the press that picked the new house from the build panel is still being
    // dispatched (until the next frame), so it does not put the house down.
    ruk::Bool m_drag_picking;
    // The held house scrolls the field at the edges once the pointer has been inside the
    // margins since the house was picked.
    ruk::Bool m_drag_scroll_armed;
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
    // Zoom mode: the press held began on the field, not on a button of the HUD, so that
    // moving it drags the field.
    ruk::Bool m_field_pressed;
    cZoomObjT<cUIButton>* m_start_build_btn;
    cZoomObjT<cUIButton>* m_cancel_build_btn;
    ruk::Int m_comics_unload_frames;
    ruk::Int m_right_margin;
    ruk::Int m_left_margin;
    ruk::Int m_top_margin;
    ruk::Int m_bottom_margin;
    ruk::Vector2 m_autoscroll_speed;
    ruk::Bool m_start_effect_done;
    // Every frame of the level, for the summary the log gets at its end.
    ruk::cFrameTimes m_frame_times;

    // ---- The level save and the level's end ---------------------------------------
    // The file as save writes it: the level's items, then the trailer.
    ruk::String saveBytes();
    // Reads the level save of the current profile whole, checks its trailer and reads
    // its head; throws on a save that can't be resumed.
    void load();
    // Reads one unit record of the save per call; true when every record is read.
    ruk::Bool loadUnitsBin();
    // Sets a damaged save aside with one log line; the level goes on as a fresh start.
    void refuseSave(const ruk::String& what, size_t offset);

    // The values stored in the profile per level ("LR" + level number).
    enum eLevelResults
    {
        RESULT_NOT_OPENED = 0,
        RESULT_OPENED = 1,
        RESULT_NO_AWARD = 2,
        RESULT_SILVER = 3,
        RESULT_GOLD = 4
    };
    // The result of the finished level into the profile: it only rises; the next level
    // opens; repute and coins follow an improvement; the level save goes.
    void saveLevelToProfile();
    ruk::Int getReputePoints(eLevelResults result) const;
    ruk::Int getLevelCoins(eLevelResults result) const;
    // "LR" + level number; the district takes no part.
    static ruk::String uniqueLvlId(ruk::Int district, ruk::Int lvl);
    void giveLevelAwards();
    // State 5: play stops.
    void checkShowRateMeDlg();
    // The final comic after the map's last level (state 7), else the results.
    void checkFinalComics();
    // State 8: the results window.
    void showAchievements();
    using cGameBase::finishLevel;
    // State 9: the level is taken down and its destroy countdown starts; the district map
    // (AFTER_DESTROY_MAP) or a fresh load of the level (AFTER_DESTROY_RESTART) follows, and
    // the in-game menu goes with it.
    void finishLevel(eAfterDestroy after);
    // The level leaves: from here on no level exists.
    void destroyMe();

    // The description the level was started with, before a save replaced it.
    sLevelInfo m_map_info;
    // The size of the last save, so that the next one is built without growing its buffer.
    size_t m_save_size_hint = 0;

private:
    // The head of the save that resumes the level; a damaged save is refused.
    void openSave();
    // One load step (see processLoad).
    ruk::Bool loadStep();
    // The unit count of the save (step 4); the holders of the units read (step 6).
    void readSavedUnitsCount();
    void linkSavedHolders();
    // The action list and the changed cells of the save, the last of it (step 10).
    void loadSavedActionsAndCells();
    // What a damaged save had built comes down; loading starts again from the resources.
    void restartFresh();
    // The destroy countdown of a finished level; the map or the same level follows.
    void processFinished(ruk::Float dt);
    // The tutorial lets go of the level: its tip, its input gates and its unit.
    void releaseTutorial();

public:
    // ---- end of the level save and the level's end ---------------------------------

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

    // ---- Building by drag and drop -------------------------------------------------
    // Placement: whether the type may stand with its anchor on the cell (its plots marked
    // buildable, state 6, and free), whether garbage of the type may appear there (cells
    // marked for garbage, free), and the dragged house at its cell, painting the plots,
    // the house's colour and the start-build button. A type without cells stands nowhere.
    ruk::Bool canBuildUnitHere(const ruk::Vector2& cell, cUnitTypePtr ut);
    ruk::Bool canPutWasteHere(const ruk::Vector2& cell, cUnitTypePtr ut);
    ruk::Bool canBuildDragHouseHere();
    // The strength "Fade" was given: the level's own fade-in leaves every child opaque.
    ruk::Float m_fade_alpha = 1.0f;

    // A new house of the type follows the pointer: in mouse mode until a left click builds
    // it, in zoom mode until a click puts it down beside its build buttons.
    void startDragHouse(cUnitTypePtr unit_type);
    // Moves the house to the cell under drag_pos (a screen position), scrolling the field
    // at the screen edges in zoom mode; the plots, previews and fades follow when the
    // cell changed or force_update is set.
    void processDragHouse(const ruk::Vector2& drag_pos, ruk::Bool force_update);
    // A held house first goes to the cell under the pointer: a move and the click after it
    // can come in one slow frame, before the frame's own follow.
    void followPointer();
    // Ends the drag: false builds (when the house fits; mouse mode keeps dragging
    // otherwise), true cancels.
    void stopDragHouse(ruk::Bool force);
    // Gives up what the player holds: a carried house, else the selected unit; true when
    // something was let go (the tutorial may keep either in hand).
    ruk::Bool letGoOfHeld();
    // Mouse mode: a left press builds, a right press cancels.
    static bool mouseDown_s(ruk::cView* _this, const OIS::MouseEvent& evt, OIS::MouseButtonID id);
    // Zoom mode: the held house is put down.
    static bool unclick_s(ruk::cView* _this, const OIS::MouseEvent& evt, OIS::MouseButtonID id);

    // The level's own mouse handling of the field; the level binds these while it runs.
    static bool s_onMouse(ruk::cView* view, const OIS::MouseEvent& evt);
    void onMouse(ruk::cView* view, const OIS::MouseEvent& evt);
    static bool s_onMouseClick(ruk::cView* sender, const OIS::MouseEvent& evt, OIS::MouseButtonID id);
    bool onMouseClick(const ruk::Vector2& pos);
    // The top button under the screen point is the HUD's or the menu button.
    ruk::Bool isHudButtonAt(const ruk::Vector2& pos) const;
    static bool onMouseRelease(ruk::cView* sender, const OIS::MouseEvent& evt, OIS::MouseButtonID id);

    // What the level's sources would give a house not on the field yet; stored in it too.
    ruk::Float calcSideEcoEffect(cUnitPtr candidate);
    ruk::Float calcSidePplEffect(cUnitPtr candidate);
    ruk::Float calcSideEcoPriceEffect(cUnitPtr candidate);
    // Units standing over or in front of the dragged one fade; those it left unfade.
    void fadeDragUnitNeighbours(cUnitPtr drag_unit);
    // A flashing ghost of the type where the tutorial points, or on a random free place.
    void showBuildTutorUnit(const ruk::String& ut_name);

    // ---- The tutorial's input gate while a house is placed ----
    // A tip that leaves only a few views clickable keeps the placed house's build buttons
    // among them: in zoom mode they are the only way to build the house or give it up.
    // Nothing changes while the gate is open.
    void keepBuildButtonsClickable();

private:
    void closeToolPanel();
    // Zoom mode: the build buttons beside the house, hidden while it is held.
    void placeBuildButtons();
    // Zoom mode: the wheel's turn zooms the field about the pointer.
    void zoomByWheel(ruk::Int wheel, const ruk::Vector2& pointer);
    // Zoom mode: the pointer dragging the field moved by step; the field follows it
    // within its bounds.
    void panField(const ruk::Vector2& step);
    // A house waiting to be built keeps its buttons beside it when the field moves.
    void keepBuildButtonsBeside();
    // Hides, destroys and forgets the dragged house.
    void dropDragUnit();
    void colourDragUnit(const ruk::Color& colour);
    // Every free plot that is not flooded takes the drag look (state 7).
    void markFreePlots();
    // A free plot takes the drag look, drawn above the units.
    void showDragPlot(const cUnitPtr& cell);
    // The icons on the houses a dragged eco unit or shop would reach.
    void showDragSourcePreview();
    // The icons of a dragged house: what the sources around it would give.
    void showDragHousePreview(ruk::Bool fits);
    // Highlights, previews, fades, the hint and the gate go; the house panel comes back.
    void finishDrag();
    // The drag's own mouse callbacks leave the input dispatcher.
    void unbindDragHandlers();
    static void onStartBuild_s(ruk::cView* button);
    static void onCancelBuild_s(ruk::cView* button);

protected:
    // What the drag previews show on a unit: a house's rent (e) and people (p) icons,
    // shown or hidden; the dragged house's own icons (its people icon shows what the
    // house stores); the fading of a unit in front of the dragged one.
    virtual void showDragSideIcons(cUnit& house, ruk::Bool eco, ruk::Float e, ruk::Bool ppl, ruk::Float p);
    virtual void hideDragSideIcons(cUnit& house);
    virtual void showDragOwnSideIcons(cUnit& house, ruk::Bool eco, ruk::Float e, ruk::Bool ppl);
    virtual void startDragFade(cUnit& unit);
    virtual void stopDragFade(cUnit& unit);

private:
    // ---- end of building by drag and drop ------------------------------------------

    // The root attributes of the level file.
    void readLevelAttributes(ruk::iXml* root);
    // One unit from its child of "Units".
    void loadUnit(ruk::iXml* unit_xml);
    // Whether a road cell lies at the cell coordinates.
    ruk::Bool isRoadAt(ruk::Float x, ruk::Float y) const;
    // The level's views from the children of "Game.xml".
    void loadChildViews(ruk::iXml* xml_doc);
    ruk::Bool isResumed() const { return m_lvl_info.continue_save; }

    // ---- The level runs: private steps ----
    // The tutorial tips that open each level when its start effect ends.
    void openLevelTutorial();
    // The per-frame tutorial of levels 1 and 13.
    void processLevelTutorial();
    // The end of play: every goal met (state 4), or the awards shown (state 6).
    void onGoalsMet();
    // One batch of garbage: number attempts, each on a random cell of cells with a random
    // type of the category.
    void dropGarbage(const ruk::Vector2& number, const char* category, const tUnitsPtrVector& cells);
    // Counts a countdown down by dt while it runs; true when it ran out in this frame.
    static ruk::Bool countDown(ruk::Float& time, ruk::Float dt);

    ruk::cXmlResourcePtr m_lvl_resource;

    // ---- Tooltips ----
public:
    // The unit action panel offers what the level can pay for now, and the tips of its
    // buttons show which costs the player can meet.
    void refreshToolPanel();
};
