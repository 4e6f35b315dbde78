#pragma once
#include "Tips/iTooltips.h"
#include "Units/cUnitType.h"
#include "ui/views/core/cView.h"
#include "utils/cSingleton.h"
#include <array>

class cCascadeTip;
class cChildTip;
class cScaleEffect;
class cTip;
class cTipRowItem;
class cToolTip;

// Every tooltip of the game and which one is up: the unit tips beside a unit, the tips of
// the unit action buttons, the build tips of the build panel and the short message tips.
// It owns the panels and the rows they borrow, loads them once from "UI/Tooltip.xml" and
// follows the unit whose tip is up each frame. It installs itself as the game's tooltips
// while it exists.
class TooltipManager : public ruk::cView, public ruk::cSingleton<TooltipManager>, public iTooltips
{
public:
    static const char* const LAYOUT_FILE;

    // The rows, in the order of their elements.
    enum eRow
    {
        ROW_ECO_PARAM = 0,
        ROW_PPL_PARAM,
        ROW_PWR_PARAM,
        ROW_RENT_PARAM,
        ROW_PPL_CAP_LBL,
        ROW_PPL_CAP_VALUE,
        ROW_NEEDED_LBL,
        ROW_MONEY_VALUE,
        ROW_MEN_VALUE,
        ROW_EFFECTS_LBL,
        ROW_PWR_EFFECT,
        ROW_ECO_EFFECT,
        ROW_INCOME_LBL,
        ROW_ACTION_BTN,
        ROWS_COUNT
    };
    // The eight tool tips, in the order of their elements.
    enum eToolTip
    {
        TOOL_BUILD_CATEGORY = 0,
        TOOL_BUILD_HOUSE,
        TOOL_BUILD_COMMERCIAL,
        TOOL_BUILD_COMMERCIAL_CAP,
        TOOL_BUILD_ECO,
        TOOL_BUILD_INDUSTRIAL,
        TOOL_GUI,
        TOOL_INFO,
        TOOL_TIPS_COUNT
    };
    // The action numbers of the feature tips.
    static const ruk::Int ACTION_POWER_FEATURE = 4;
    static const ruk::Int ACTION_ECO_FEATURE = 1;
    // The action number of the hire button's tip, apart from the unit actions.
    static const ruk::Int ACTION_HIRE = -2;

    // Fails when a manager exists already, or naming the layout file when it is missing.
    TooltipManager();
    ~TooltipManager() override;

    // Follows the tip unit and refreshes its tip when the unit asks for it.
    void process() override;
    void loadXML();

    // ---- What every tip shares -------------------------------------------------------
    void hideAllTooltips() override;
    void hideAllToolBtnTips() override;
    void hideAllUnitTips() override;
    void hideAllNotUnitTips() override;
    void onUnitDestroy(cUnitPtr unit) override;
    // Shows a button tip at a point; null hides the current one.
    void setUpTip(cTip* new_tip, const ruk::Vector2& pos);
    // Shows a tool tip placed by its caller; null hides the current one.
    void setUpCurrentTip(cToolTip* new_tip, cUnitPtr unit);
    void enableActionBtn(ruk::Bool flag) override;
    // The unit or action tip with its column and rows, or the build panel's tip.
    ruk::Bool getShownTipBox(ruk::cRect& box) const override;
    void onResourcesChanged(cGameResources* res) override;
    void showGuiInfoTip(const ruk::UTFString& tag, ruk::cView* btn) override;
    void showGoalTip(const ruk::UTFString& msg, ruk::cView* anchor) override;
    void showInfotip(const ruk::UTFString& msg, const ruk::Vector2& pos) override;

    // ---- Unit tips -----------------------------------------------------------------
    void unitHovered(cUnitView* unit_view) override;
    void unitUnhovered() override;
    void selectUnitTip(cUnitView* unit_view, ruk::Bool check_visible);
    cTip* showNormalUnitTip(cUnitPtr unit, const ruk::UTFString& unit_name, ruk::Bool check_visible);
    cTip* showProblemUnitTip(cUnitPtr unit, const ruk::UTFString& unit_name, ruk::Bool check_visible,
                             ruk::Int problem);
    void fillChildData(cChildTip* child, cUnitTypePtr ut, ruk::Int rent_value, ruk::Int power_value,
                       ruk::Int eco_value, ruk::Int ppl_value, ruk::Bool check_visible);
    void setUpUnitTip(cTip* new_tip, cUnitPtr unit);
    void updateSelectedUnitTip();

    // ---- Build tips ----------------------------------------------------------------
    void showBuildCategoryTip(ruk::cView* anchor, ruk::Int category) override;
    void showBuildUnitTip(ruk::cView* anchor, cUnitTypePtr ut) override;
    void showBuildHouseTip(cUnitTypePtr ut, ruk::cView* anchor);
    void showBuildCommercTip(cUnitTypePtr ut, ruk::cView* anchor);
    void showBuildCommercTipWithCapacity(cUnitTypePtr ut, ruk::cView* anchor);
    void showBuildEcoHouseTip(cUnitTypePtr ut, ruk::cView* anchor);
    void showBuildIndustryTip(cUnitTypePtr ut, ruk::cView* anchor);
    void fillUnitData(cToolTip* tip, cUnitTypePtr ut, ruk::Int rent_value, ruk::Int power_value, ruk::Int eco_value,
                      ruk::Int ppl_value);
    void fillEcoValue(cToolTip* tip, ruk::Int eco_value);
    void addUnitSizeInBuildTips(cToolTip* tip, cUnitTypePtr ut);

    // ---- Action and upgrade tips -----------------------------------------------------
    void showInOutResTip(cUnitView* unit_view, const ruk::Vector2& pos, ruk::Int action_type,
                         const cGameResources& in, const cGameResources& out) override;
    void showSpecialTip(cUnitView* unit_view, const ruk::Vector2& pos, const ruk::UTFString& title,
                        const cGameResources& cost, ruk::Int power_effect) override;
    void showHireTip(ruk::cView* button, const ruk::UTFString& title, const cGameResources& cost,
                     const cGameResources& gain) override;
    void showUpgradeTip(cUnitView* unit_view, ruk::Int feature_index, ruk::Bool is_power,
                        const ruk::Vector2& pos) override;
    void fillChildResources(cChildTip* child, const cGameResources& res, ruk::Bool is_input);
    // The action button's tip: a title row when there is a title, then what the action
    // costs (in), yields (out) and does to the power balance (no row for 0).
    void showActionTip(cUnitView* unit_view, const ruk::Vector2& pos, ruk::Int action_type, const ruk::UTFString& title,
                       const cGameResources& in, const cGameResources& out, ruk::Int power_effect = 0);
    void toolBtnUnhovered() override;

    cTip* getNormalUnitTip() const { return m_normal_unit_tip; }
    cTip* getProblemUnitTip() const { return m_problem_unit_tip; }
    cTip* getToolBtnTip() const { return m_tool_btn_tip; }
    cTip* getUpgradeBtnTip() const { return m_upgrade_btn_tip; }
    cTip* getCurrentTip() const { return m_current_tip; }
    cToolTip* getCurrentToolTip() const { return m_current_tool_tip; }
    cToolTip* getToolTip(eToolTip tip) const { return m_tool_tips[tip]; }
    cTipRowItem* getRow(eRow row) const { return m_rows[row]; }
    cScaleEffect* getMoneyFlash() const { return m_money_flash; }
    cScaleEffect* getWorkersFlash() const { return m_workers_flash; }
    cUnitPtr getTipUnit() const { return m_tip_unit.lock(); }
    // The name a unit of the type shows in its tip, a key of the string table: the name
    // of the plan it is first built from, whatever it has been upgraded to since, or the
    // type's own name for a type that no plan builds.
    static ruk::UTFString unitName(const cUnitType& type);

private:
    // Places a tool tip at the anchor's position (on the screen, with its alignment, or
    // as set) and puts it under the anchor, so that it moves and hides with it; it never
    // goes with the anchor.
    static void attach(cToolTip* tip, ruk::cView* anchor, ruk::Bool on_screen);
    // The anchor a tool tip is attached to, or null.
    static ruk::cView* anchorOf(const cToolTip* tip);
    // Shows the row with a text and a look and adds it to the child when asked.
    void setRow(eRow row, const ruk::UTFString& text, ruk::Bool positive, cChildTip* child);
    // Adds the row to the child tip when there is one.
    void addRow(eRow row, cChildTip* child);
    // Restyles the row of a cost against what the player has.
    void styleCost(eRow row, cScaleEffect* flash, ruk::Int have);
    // The text of a rent: "+" and the value, compact above the configured maximum.
    static ruk::UTFString rentText(ruk::Int rent);
    // "x" and the multiplier with one digit after the point.
    static ruk::UTFString multText(ruk::Float mult);
    // "+" and the value when above 0, the plain number otherwise.
    static ruk::UTFString signedText(ruk::Int value);
    // The shared frame of the five type tips: placed, emptied, filled, sized. False when
    // the tip is up for that type already or the type cannot be shown.
    ruk::Bool prepareTypeTip(cToolTip* tip, cUnitTypePtr ut, ruk::cView* anchor, ruk::Bool with_rent,
                             ruk::Bool with_ppl);
    // The frame of both unit tips: emptied to the unit's name when built afresh, then the
    // common value rows. False when the tip is up for the unit already.
    ruk::Bool fillUnitTip(cTip* tip, const cUnitPtr& unit, const ruk::UTFString& unit_name, ruk::Bool check_visible);
    // The rent the eco feature adds to the unit.
    ruk::Int ecoFeatureRentGain(const cUnit& unit, ruk::Int feature_index, ruk::Int eco_points) const;
    // The anchor of a unit tip: its view's position plus its type's tip offset.
    static ruk::Vector2 unitTipAnchor(const cUnit& unit);
    // Moves a unit tip that stands beside its anchor, with its rows, inside the screen and
    // off the unit action buttons shown, which it would otherwise hide.
    static void keepClearOfActions(cTip* tip);
    // The box of the tip with its column and the rows the column holds.
    static ruk::cRect tipBox(const cTip* tip);

    cTip* m_current_tip;
    cTip* m_normal_unit_tip;
    cTip* m_problem_unit_tip;
    cTip* m_tool_btn_tip;
    cTip* m_upgrade_btn_tip;
    std::array<cTipRowItem*, ROWS_COUNT> m_rows;
    // Children of their rows.
    cScaleEffect* m_money_flash;
    cScaleEffect* m_workers_flash;
    cToolTip* m_current_tool_tip;
    cUnitWPtr m_tip_unit;
    std::array<cToolTip*, TOOL_TIPS_COUNT> m_tool_tips;
};
