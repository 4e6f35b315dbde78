#pragma once
#include "core/rukTypes.h"
#include "utils/cSingleton.h"
#include <map>
#include <vector>

namespace ruk
{
class iXml;
}

// The coins a level pays: by gold, silver or no medal, and for sharing the result.
struct sMCoins
{
    ruk::Int g = 0;
    ruk::Int s = 0;
    ruk::Int n = 0;
    ruk::Int fb = 0;
    ruk::Int tw = 0;
};

// One offer of the workers' price list.
struct sResPrice
{
    ruk::Int amount = 0;
    ruk::Int price = 0;
};
typedef std::vector<sResPrice> RES_PRICES;

// How the level treats a road cell with a given neighbour mask: 0 a cell of a straight
// two-lane stretch, 1 and 2 the ends of one, 3 a crossing; dir is the lane's direction.
struct sRoadCellInfo
{
    ruk::Int kind = 0;
    ruk::Vector2 dir = ruk::Vector2::ZERO;
};

// The lock of a level on the district map.
struct sLockInfo
{
    ruk::Int lock_type = 0;
    ruk::Int stars = 0;
    ruk::Int coins = 0;
    ruk::String pic;
    ruk::String title;
    ruk::String descr;
};

// The game's tuning values from "GameConfig.xml", the road-cell table and the level
// locks of "UnlockTable.xml". Values are named after their attributes.
class cGameConfig : public ruk::cSingleton<cGameConfig>
{
public:
    static const char* const CONFIG_FILE;
    static const char* const UNLOCK_FILE;

    cGameConfig();
    ~cGameConfig() override;

    // The configuration in use; refused while none is loaded.
    static const cGameConfig& loaded();

    virtual const ruk::Bool& isJournalOn();
    virtual void setJournalOn(const ruk::Bool& on);

    void loadXML();
    // Fills the empty prices from the children of the child tag_name.
    void loadResourcePrices(ruk::iXml* xml_doc, const ruk::String& tag_name, RES_PRICES& prices);

    // Index rules: ecoUpgradeK counts from 0, the per-level getters from level 1.
    // An index outside the list throws the engine's invalid-parameters exception.
    const ruk::Float& ecoUpgradeK(ruk::Int eco_up_lvl) const;
    const ruk::Int& goldTime(const ruk::Int& lvl) const;
    const ruk::Int& silverTime(const ruk::Int& lvl) const;
    const sMCoins& mcoins(const ruk::Int& lvl) const;
    // Whether the current profile has come far enough to see the workers.
    ruk::Bool showWorkerParam() const;
    // Takes the game area from the running engine: the window size and the visible part
    // of the UI's virtual screen. A level calls it when it is made.
    void initGameResolution();

    // The road cell table entry of the mask, or null when the mask has none.
    const sRoadCellInfo* roadCellInfo(ruk::Int mask) const;
    const std::map<ruk::Int, sRoadCellInfo>& roadCells() const { return m_road_cells; }

    // Whether level lvl is locked for the current profile.
    ruk::Bool isLevelLocked(const ruk::Int& lvl) const;
    // The lock of level lvl; a level without a lock gives an empty record.
    const sLockInfo& getLockInfo(const ruk::Int& lvl) const;

    // "UI"
    ruk::Bool UsePyro = false;
    ruk::Float fade_buffer_time = 0;
    ruk::Float fade_time = 0;
    ruk::Float fade_alpha = 0;
    ruk::Color dimmish_color = ruk::Color::White;
    ruk::Color enemy_color = ruk::Color::White;
    ruk::Float waste_show_time = 0;
    ruk::Float treasure_show_time = 0;
    ruk::Float treasure_live_time = 0;
    ruk::Float feature_show_time = 0;
    ruk::Float eco_rent_show_time = 0;
    ruk::Color green_unit_color = ruk::Color::White;
    ruk::Color red_unit_color = ruk::Color::White;
    ruk::Float shake_freq = 0;
    ruk::Float shake_amp = 0;
    ruk::Float hide_features_time_k = 0;
    ruk::Float start_smoke_time_k = 0;
    ruk::Float show_bubble_time = 0;
    ruk::Float rent_fly_time = 0;
    ruk::Vector2 units_drag_offset = ruk::Vector2::ZERO;
    ruk::Float drag_unit_size_k = 0;
    ruk::Vector2 repair_tiles_offset = ruk::Vector2::ZERO;
    ruk::Float repair_row_deep = 0;
    ruk::Float right_side_deep = 0;
    ruk::Float repair_tiles_time = 0;
    ruk::Float power_off_time = 0;
    ruk::Float power_off_dt = 0;
    ruk::Float rent_sound_delay = 0;
    ruk::Float max_toolpanel_y = 0;
    // The depth of a selected unit's action buttons, the same for every unit.
    ruk::Float toolpanel_btn_deep = 0;
    ruk::Float toolpanel_sel_deep = 0;
    ruk::Vector2 fly_param_offset = ruk::Vector2::ZERO;
    ruk::Float fly_param_delay = 0;
    ruk::Vector2 tips_flip_screen_pos = ruk::Vector2::ZERO;
    ruk::Float build_pyro_deep = 0;
    ruk::Float units_pyro_deep_offset = 0;
    ruk::Float destroy_move_down_k = 0;
    ruk::Float show_status_delay = 0;
    ruk::Vector2 show_status_offset = ruk::Vector2::ZERO;
    ruk::Float bubble_move_time = 0;
    ruk::Vector2 drag_unit_src_cell = ruk::Vector2::ZERO;
    ruk::Float drag_pics_delta = 0;
    ruk::Int repair_rows = 0;
    ruk::Float birds_density = 0;
    ruk::Vector2 fly_rent_dst_pos = ruk::Vector2::ZERO;
    ruk::Float tutor_zoom_effect_time = 0;

    // Root attributes.
    ruk::Bool disable_tutor_tips = false;
    ruk::Int levels_number = 48;
    ruk::Float remove_disaster_time = 0;
    ruk::Int critical_eco_value = 0;
    ruk::Int critical_money_value = 0;
    ruk::Float destroy_resin_k = 0;
    ruk::Float destroy_resout_k = 0;
    ruk::Float destroy_resout_cracked = 0;
    ruk::Int houses_rent_kk = 0;
    ruk::Float auto_rent_time = 0;
    ruk::Float repair_mats_factor = 0;
    ruk::Float repair_men_factor = 0;
    ruk::Float repair_time_factor = 0;
    ruk::Float destroy_time_factor = 0;
    ruk::Float destroy_men_factor = 0;
    ruk::Float sell_price_k = 0;
    ruk::Float buy_price_k = 0;
    ruk::Float buy_waste_price_k = 0;
    ruk::Float sell_fast_price_k = 0;
    ruk::Float sell_slow_time = 0;
    ruk::Float sell_fast_time = 0;
    ruk::Float discount_k = 0;
    ruk::Float max_turn_speed = 0;
    ruk::Float ped_live_time = 0;
    ruk::Float eco_effect_distance = 0;
    ruk::UInt max_unit_size = 0;
    ruk::Int max_money_value = 0;
    ruk::Int max_income_value = 0;
    ruk::Int max_workers_value = 0;
    ruk::Int max_param_value = 0;
    ruk::Int initial_coins = 0;
    ruk::Float music_volume = 0;
    ruk::Float sound_volume = 0;
    ruk::Float houses_rent_k = 0;
    ruk::Float one_material_cost = 0;
    ruk::Float eco_point_cost = 0;
    ruk::Float power_point_cost = 0;
    ruk::Float power_upgrade_cost_k = 0;
    ruk::Float discount_time = 0;
    ruk::Int max_coins_map = 0;
    ruk::Int max_coins_lvl = 0;
    ruk::Float tutor_buy_time_param = 0;
    ruk::Float tutor_buy_time_from_store_param = 0;
    ruk::Float rate_init = 0;
    ruk::Int weak_rep = 0;
    ruk::Int silver_rep = 0;
    ruk::Int gold_rep = 0;
    ruk::Int show_eco_param_lvl = 0;
    ruk::Int show_worker_param_lvl = 0;
    ruk::Int show_ppl_param_lvl = 0;
    ruk::Int show_power_param_lvl = 0;
    ruk::Int show_buy_time_lvl = 0;
    ruk::Int show_buy_help_lvl = 0;

    // Lists and children.
    std::vector<ruk::Float> m_eco_rates;
    std::vector<ruk::Float> m_eco_upgrades_k;
    RES_PRICES m_buy_men_table;
    // Per level from level 1: gold time "t1", silver time "t2".
    std::vector<std::pair<ruk::Int, ruk::Int>> m_lvl_timings;
    std::vector<sMCoins> m_lvl_mcoins;
    ruk::Int time = 0;
    ruk::Int coins = 0;
    ruk::Float wait_rent_time = 0;
    ruk::Float wait_actions_time = 0;
    ruk::Float player_min_money = 0;
    ruk::Float next_gen_time = 0;

    // Engine constants of the section "game".
    ruk::Bool m_use_zoom = false;
    // Traffic keeps to the right; "right_side_roads", true when absent.
    ruk::Bool m_right_side_roads = true;

    // The game area, set by initGameResolution: the visible area in virtual-screen
    // units and the window size in pixels.
    ruk::Vector2 m_game_size = ruk::Vector2::ZERO;
    ruk::Vector2 m_window_size = ruk::Vector2::ZERO;

private:
    void buildRoadCells(ruk::Bool right_side_roads);
    void loadUnlockTable();
    void validate() const;

    std::map<ruk::Int, sRoadCellInfo> m_road_cells;
    std::map<ruk::Int, sLockInfo> m_lock_table;
    ruk::Bool m_journal_on = false;
};
