/*
 * Reads the game's tuning values from XML into one object and answers range-checked questions
 * about them. The constructor drives the work: loadXML() takes the attributes and lists and ends
 * in validate(), then two switches come from the constants, and the road cells and the unlock
 * table follow. A missing attribute does not stop loading, whereas a value that validate() refuses
 * raises an exception. Per-level lists are stored from index 0 but asked for by level number from
 * 1. The screen sizes are set separately by initGameResolution(), which needs the engine and the
 * sprite manager.
 */
#include "Config/cGameConfig.h"
#include "Config/GameStatics.h"
#include "core/cEngine.h"
#include "core/cProfile.h"
#include "core/cXmlManager.h"
#include "core/callStack.h"
#include "core/iConstants.h"
#include "core/iXml.h"
#include "core/log.h"
#include "render/cSpriteManager.h"
#include "utils/fromString.h"
#include "utils/utf8.h"
#include <cmath>

using namespace ruk;

const char* const cGameConfig::CONFIG_FILE = "GameConfig.xml";
const char* const cGameConfig::UNLOCK_FILE = "UnlockTable.xml";

namespace
{
// Reads attributes of one element of the configuration file. Values the game cannot
// do without are "required": when the element lacks one it keeps its start value and
// the miss is logged.
class cAttributes
{
public:
    // The element may be null; reads then leave their values untouched. The place name serves only
    // the warning text.
    cAttributes(iXml* xml, const String& where) : m_xml(xml), m_where(where) {}

    template <class T>
    void optional(const char* name, T& value)
    {
        if (m_xml)
            fromString(value, m_xml->getAttribute(name));
    }
    // Being a non-template, this overload is preferred for a Color, whose text is decoded from
    // UTF-8 before it is parsed.
    void optional(const char* name, Color& value)
    {
        if (m_xml)
            fromString(value, decodeUtf8(m_xml->getAttribute(name)));
    }
    template <class T>
    void required(const char* name, T& value)
    {
        // An attribute that is present but empty counts as lacking. Loading goes on after the
        // warning, so a missing element gives one warning for each required attribute.
        if (!m_xml || m_xml->getAttribute(name).empty())
            logWarning(String(cGameConfig::CONFIG_FILE) + ": " + m_where + " lacks \"" + name + "\"");
        optional(name, value);
    }

private:
    iXml* m_xml;
    // Held by value because callers pass literals, which become temporary strings; a reference
    // would dangle once the constructor returned.
    String m_where;
};

// Sizes the list to the list element's children and reads entry i from child i; an
// absent list element leaves the list empty.
template <class T, class Read>
void loadList(iXml* root, const char* list_name, std::vector<T>& list, Read read)
{
    iXml* element = nullptr;
    if (!root->getChild(list_name, element))
        return;
    // Drops old contents and fills in default entries first, so an entry's index stays equal to
    // its child's position. If the second of three children cannot be fetched, it stays a default
    // entry and the third is still at index 2.
    list.assign(element->getChildCount(), T());
    for (UInt i = 0; i < list.size(); ++i)
    {
        iXml* child = nullptr;
        if (element->getChild(i, child))
            read(cAttributes(child, list_name), list[i]);
    }
}

// Throws with one uniform message; a level count of 0 gives: GameConfig.xml: "levels_number" is 0,
// it must be at least 1.
[[noreturn]] void badValue(const String& file, const String& what, const String& value, const String& rule)
{
    OGRE_EXCEPT(Ogre::Exception::ERR_INVALIDPARAMS, file + ": " + what + " is " + value + ", " + rule,
                "cGameConfig");
}

// Throws for an index outside a list of that many entries.
void checkIndex(Int index, size_t size, const char* what, Int first)
{
    // The lower bound is tested first so that the subtraction cannot turn negative and wrap to a
    // huge unsigned number. With first 1 and 25 entries, 1 to 25 pass while 0 and 26 throw; an
    // empty list refuses each index.
    if (index < first || static_cast<size_t>(index - first) >= size)
        OGRE_EXCEPT(Ogre::Exception::ERR_INVALIDPARAMS,
                    String(cGameConfig::CONFIG_FILE) + " has no " + what + " " + std::to_string(index) + " (" +
                        std::to_string(size) + " given)",
                    "cGameConfig");
}
}

// For callers that cannot go on without the configuration: throws when the singleton does not
// exist yet instead of handing out a null pointer. The reference is good only as long as that
// singleton lives.
const cGameConfig& cGameConfig::loaded()
{
    const cGameConfig* config = getSingletonPtr();
    if (!config)
        OGRE_EXCEPT(Ogre::Exception::ERR_INVALID_STATE, "The game configuration is not loaded", "cGameConfig");
    return *config;
}

cGameConfig::cGameConfig()
{
    RUK_TRY
    loadXML();
    // The constants are optional here; without them both switches keep their start values.
    if (iConstants* constants = iConstants::getSingletonPtr())
        constants->getPropertyT("game", "use_zoom", m_use_zoom);
    if (iConstants* constants = iConstants::getSingletonPtr())
        constants->getPropertyT("game", "right_side_roads", m_right_side_roads);
    // Has to come after the constants are read, because it is handed the final setting of the road
    // side.
    buildRoadCells(m_right_side_roads);
    loadUnlockTable();
    RUK_CATCH("cGameConfig::cGameConfig()")
}

cGameConfig::~cGameConfig() {}

const Bool& cGameConfig::isJournalOn() { return m_journal_on; }

void cGameConfig::setJournalOn(const Bool& on) { m_journal_on = on; }

void cGameConfig::loadXML()
{
    RUK_TRY
    cXmlResourcePtr document = cXmlManager::getSingletonPtr()->getXml(CONFIG_FILE);
    // The elements below are reached through this document, so its resource pointer is held until
    // the method ends.
    iXml* root = document->getXml();

    iXml* ui_xml = nullptr;
    // The result needs no test: cAttributes accepts a null element, so a file without "UI" keeps
    // the start values and logs the required ones.
    root->getChild("UI", ui_xml);
    cAttributes ui(ui_xml, "\"UI\"");
    ui.optional("UsePyro", UsePyro);
    ui.optional("fade_buffer_time", fade_buffer_time);
    ui.optional("fade_time", fade_time);
    ui.optional("fade_alpha", fade_alpha);
    ui.optional("dimmish_color", dimmish_color);
    ui.optional("enemy_color", enemy_color);
    ui.optional("waste_show_time", waste_show_time);
    ui.optional("treasure_show_time", treasure_show_time);
    ui.optional("treasure_live_time", treasure_live_time);
    ui.optional("feature_show_time", feature_show_time);
    ui.optional("eco_rent_show_time", eco_rent_show_time);
    ui.optional("green_unit_color", green_unit_color);
    ui.optional("red_unit_color", red_unit_color);
    ui.required("shake_freq", shake_freq);
    ui.required("shake_amp", shake_amp);
    ui.optional("hide_features_time_k", hide_features_time_k);
    ui.optional("start_smoke_time_k", start_smoke_time_k);
    ui.optional("show_bubble_time", show_bubble_time);
    ui.required("rent_fly_time", rent_fly_time);
    ui.optional("units_drag_offset", units_drag_offset);
    ui.required("drag_unit_size_k", drag_unit_size_k);
    ui.optional("repair_tiles_offset", repair_tiles_offset);
    ui.required("repair_row_deep", repair_row_deep);
    ui.required("right_side_deep", right_side_deep);
    ui.required("repair_tiles_time", repair_tiles_time);
    ui.required("power_off_time", power_off_time);
    ui.required("power_off_dt", power_off_dt);
    ui.required("rent_sound_delay", rent_sound_delay);
    ui.required("max_toolpanel_y", max_toolpanel_y);
    ui.required("toolpanel_btn_deep", toolpanel_btn_deep);
    ui.required("toolpanel_sel_deep", toolpanel_sel_deep);
    ui.optional("fly_param_offset", fly_param_offset);
    ui.required("fly_param_delay", fly_param_delay);
    ui.optional("tips_flip_screen_pos", tips_flip_screen_pos);
    ui.required("build_pyro_deep", build_pyro_deep);
    ui.required("units_pyro_deep_offset", units_pyro_deep_offset);
    ui.optional("destroy_move_down_k", destroy_move_down_k);
    ui.optional("show_status_delay", show_status_delay);
    ui.optional("show_status_offset", show_status_offset);
    ui.required("bubble_move_time", bubble_move_time);
    ui.optional("drag_unit_src_cell", drag_unit_src_cell);
    ui.required("drag_pics_delta", drag_pics_delta);
    ui.required("repair_rows", repair_rows);
    ui.required("birds_density", birds_density);
    ui.optional("fly_rent_dst_pos", fly_rent_dst_pos);
    ui.required("tutor_zoom_effect_time", tutor_zoom_effect_time);

    // These attributes sit on the root element itself, not on a child.
    cAttributes top(root, "the root");
    top.optional("disable_tutor_tips", disable_tutor_tips);
    top.optional("levels_number", levels_number);
    top.optional("remove_disaster_time", remove_disaster_time);
    top.optional("critical_eco_value", critical_eco_value);
    top.optional("critical_money_value", critical_money_value);
    top.optional("destroy_resin_k", destroy_resin_k);
    top.optional("destroy_resout_k", destroy_resout_k);
    top.optional("destroy_resout_cracked", destroy_resout_cracked);
    top.optional("houses_rent_kk", houses_rent_kk);
    top.optional("auto_rent_time", auto_rent_time);
    top.optional("repair_mats_factor", repair_mats_factor);
    top.optional("repair_men_factor", repair_men_factor);
    top.optional("repair_time_factor", repair_time_factor);
    top.optional("destroy_time_factor", destroy_time_factor);
    top.optional("destroy_men_factor", destroy_men_factor);
    top.optional("sell_price_k", sell_price_k);
    top.optional("buy_price_k", buy_price_k);
    top.required("buy_waste_price_k", buy_waste_price_k);
    top.optional("sell_fast_price_k", sell_fast_price_k);
    top.optional("sell_slow_time", sell_slow_time);
    top.optional("sell_fast_time", sell_fast_time);
    top.optional("discount_k", discount_k);
    top.optional("max_turn_speed", max_turn_speed);
    top.optional("ped_live_time", ped_live_time);
    top.optional("eco_effect_distance", eco_effect_distance);
    top.optional("max_unit_size", max_unit_size);
    top.optional("max_money_value", max_money_value);
    top.required("max_income_value", max_income_value);
    top.required("max_workers_value", max_workers_value);
    top.required("max_param_value", max_param_value);
    top.required("initial_coins", initial_coins);
    top.optional("music_volume", music_volume);
    top.optional("sound_volume", sound_volume);
    top.optional("houses_rent_k", houses_rent_k);
    top.optional("one_material_cost", one_material_cost);
    top.optional("eco_point_cost", eco_point_cost);
    top.optional("power_point_cost", power_point_cost);
    top.optional("power_upgrade_cost_k", power_upgrade_cost_k);
    top.optional("discount_time", discount_time);
    top.required("max_coins_map", max_coins_map);
    top.required("max_coins_lvl", max_coins_lvl);
    top.required("tutor_buy_time_param", tutor_buy_time_param);
    top.required("tutor_buy_time_from_store_param", tutor_buy_time_from_store_param);
    top.optional("rate_init", rate_init);

    // Takes cAttributes by value because loadList() passes a temporary and optional() is not
    // const. An "EcoUpgradeK" entry left at 0 is refused later by validate().
    auto readValue = [](cAttributes child, Float& value) { child.optional("value", value); };
    loadList(root, "EcoRates", m_eco_rates, readValue);
    loadList(root, "EcoUpgradeK", m_eco_upgrades_k, readValue);
    loadResourcePrices(root, "BuyMenTable", m_buy_men_table);

    // Root attributes again; they do not depend on the lists read in between.
    top.required("weak_rep", weak_rep);
    top.required("silver_rep", silver_rep);
    top.required("gold_rep", gold_rep);
    top.required("show_eco_param_lvl", show_eco_param_lvl);
    top.required("show_worker_param_lvl", show_worker_param_lvl);
    top.required("show_ppl_param_lvl", show_ppl_param_lvl);
    top.required("show_power_param_lvl", show_power_param_lvl);
    top.required("show_buy_time_lvl", show_buy_time_lvl);
    top.required("show_buy_help_lvl", show_buy_help_lvl);

    // Rows belong to levels by position, the first child being level 1. "t1" is what goldTime()
    // returns and "t2" what silverTime() returns.
    loadList(root, "Timings", m_lvl_timings, [](cAttributes child, std::pair<Int, Int>& timing) {
        child.optional("t1", timing.first);
        child.optional("t2", timing.second);
    });
    // Matched to levels by position as well, and read back through mcoins().
    loadList(root, "MCoins", m_lvl_mcoins, [](cAttributes child, sMCoins& level_coins) {
        child.optional("g", level_coins.g);
        child.optional("s", level_coins.s);
        child.optional("n", level_coins.n);
        child.optional("fb", level_coins.fb);
        child.optional("tw", level_coins.tw);
    });

    // Both sections may be absent; their values then keep what they had, without a warning.
    iXml* child = nullptr;
    if (root->getChild("BuyTime", child))
    {
        cAttributes buy_time(child, "\"BuyTime\"");
        // Inside this method "time" is the configuration's member, which hides the C library
        // function of that name.
        buy_time.optional("time", time);
        buy_time.optional("coins", coins);
    }
    if (root->getChild("Treasures", child))
    {
        cAttributes treasures(child, "\"Treasures\"");
        treasures.optional("wait_rent_time", wait_rent_time);
        treasures.optional("wait_actions_time", wait_actions_time);
        treasures.optional("player_min_money", player_min_money);
        treasures.optional("next_gen_time", next_gen_time);
    }
    // Comes last so that it sees the final values, including start values that stayed because an
    // attribute was missing.
    validate();
    RUK_CATCH("void cGameConfig::loadXML()")
}

// Clears the caller's list first because loadList() returns without touching it when the tag is
// absent; old offers would otherwise survive. The offers keep the order of the file.
void cGameConfig::loadResourcePrices(iXml* xml_doc, const String& tag_name, RES_PRICES& prices)
{
    RUK_TRY
    prices.clear();
    loadList(xml_doc, tag_name.c_str(), prices, [](cAttributes child, sResPrice& offer) {
        child.optional("amount", offer.amount);
        child.optional("price", offer.price);
    });
    RUK_CATCH("void cGameConfig::loadResourcePrices( iXml* xml_doc, const String& tag_name, RES_PRICES& prices )")
}

// The values that the rules divide by or that bound the resources must make sense.
void cGameConfig::validate() const
{
    // Written as "not above 0" instead of "0 or below" so that NaN fails too, since each
    // comparison with NaN is false; isfinite() then stops infinity. So 0.5 passes, while 0, -1,
    // NaN and infinity throw. An empty list passes here, and ecoUpgradeK() throws when it is asked
    // for an entry.
    for (size_t i = 0; i < m_eco_upgrades_k.size(); ++i)
        if (!(m_eco_upgrades_k[i] > 0) || !std::isfinite(m_eco_upgrades_k[i]))
            badValue(CONFIG_FILE, "\"EcoUpgradeK\" entry " + std::to_string(i),
                     std::to_string(m_eco_upgrades_k[i]), "it must be above 0");
    // Zero is accepted for this limit and for the workers' one; only negative limits are refused.
    if (max_money_value < 0)
        badValue(CONFIG_FILE, "\"max_money_value\"", std::to_string(max_money_value), "it must not be negative");
    if (max_workers_value < 0)
        badValue(CONFIG_FILE, "\"max_workers_value\"", std::to_string(max_workers_value),
                 "it must not be negative");
    if (levels_number < 1)
        badValue(CONFIG_FILE, "\"levels_number\"", std::to_string(levels_number), "it must be at least 1");
}

// Upgrade levels count from 0, unlike the game levels below, so the index is used as it is. The
// reference points into the list and would not survive a reload of it.
const Float& cGameConfig::ecoUpgradeK(Int eco_up_lvl) const
{
    checkIndex(eco_up_lvl, m_eco_upgrades_k.size(), "\"EcoUpgradeK\" entry", 0);
    return m_eco_upgrades_k[eco_up_lvl];
}

// Level 1 reads row 0. With a first row of t1 120 and t2 180, goldTime(1) gives 120 and
// silverTime(1) gives 180; level 0 throws.
const Int& cGameConfig::goldTime(const Int& lvl) const
{
    checkIndex(lvl, m_lvl_timings.size(), "\"Timings\" row of level", 1);
    return m_lvl_timings[lvl - 1].first;
}

const Int& cGameConfig::silverTime(const Int& lvl) const
{
    checkIndex(lvl, m_lvl_timings.size(), "\"Timings\" row of level", 1);
    return m_lvl_timings[lvl - 1].second;
}

// Checked against its own list, which may be shorter or longer than the timings, so a level can
// have a time row and still throw here.
const sMCoins& cGameConfig::mcoins(const Int& lvl) const
{
    checkIndex(lvl, m_lvl_mcoins.size(), "\"MCoins\" row of level", 1);
    return m_lvl_mcoins[lvl - 1];
}

// A profile without the entry counts as having reached 100500, so the parameter is shown for
// thresholds up to that number. With a threshold of 3, a profile at 2 hides it, and one at 3 or
// without the entry shows it.
Bool cGameConfig::showWorkerParam() const
{
    RUK_TRY
    Int reached = cProfile::hasInt(PROFILE_MAX_LAUNCHED_LVL) ? cProfile::getInt(PROFILE_MAX_LAUNCHED_LVL) : 100500;
    return reached >= show_worker_param_lvl;
    RUK_CATCH("ruk::Bool cGameConfig::showWorkerParam()")
}

// Must be called once the engine and the sprite manager exist; the constructor does not call it.
void cGameConfig::initGameResolution()
{
    RUK_TRY
    cEngine* engine = cEngine::getSingletonPtr();
    cSpriteManager* sprites = cSpriteManager::getSingletonPtr();
    // Throws before either size is assigned, so a call that comes too early leaves both as they
    // were.
    if (!engine || !sprites)
        OGRE_EXCEPT(Ogre::Exception::ERR_INVALID_STATE, "The game area needs the running engine and its sprite manager",
                    "cGameConfig::initGameResolution");
    m_window_size = sVirtualScreen::LAYOUT_SIZE;
    // The difference of the corners gives the extent wherever the origin lies: corners at (-100,
    // 0) and (1124, 768) make 1224 by 768. The size above is a fixed constant and does not depend
    // on the sprite manager.
    m_game_size = sprites->getScreenBottomRight() - sprites->getScreenTopLeft();
    RUK_CATCH("void cGameConfig::initGameResolution()")
}
