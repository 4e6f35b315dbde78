#pragma once
#include "Interface/iGame.h"
#include "Tutorial/TutorialTips.h"
#include "UI/Hud/iHudEffects.h"
#include "Units/UnitPtr.h"
#include "Units/cUnitType.h"
#include "Util/cZoomObj.h"
#include "core/rukTypes.h"
#include "ui/views/core/cControl.h"
#include <array>
#include <bitset>
#include <vector>

namespace ruk
{
class cPicture;
class iXml;
} // namespace ruk
class cGame;
class cGameResources;
class cUIButton;

// The unit action panel: the level's command surface for the one unit the player clicked.
// It frames the unit with selection corners and lays out, in a row under it, the buttons
// of the actions the unit offers now, each active while the level can pay for it. A
// release on an active button gives the command and closes the panel; hovering a button
// shows what the action costs and yields. One panel per level, a child of the level HUD;
// while it exists it is the units' panel, told when a unit's colour changes.
class cToolPanel : public ruk::cControl, public iToolPanel, public iUnitPanel
{
public:
    // The action entries of the layout, in order; also the tooltips' key of an action tip.
    enum ACTION_TYPES
    {
        BUY_ENEMY_UNIT = 0,
        ECO_UP_1,
        ECO_UP_2,
        ECO_UP_3,
        POWER_UP_1,
        POWER_UP_2,
        POWER_UP_3,
        REPAIR_UNIT,
        SELL_SLOW,
        DESTROY_UNIT,
        // Loaded but never offered: the special progress over the unit carries it.
        UPGRADE_UNIT,
        DESTROY_PLATFORM,
        ACTIONS_COUNT
    };
    static const char* const LAYOUT_FILE;

    // Loads "UI/ToolPanel.xml" and stays hidden; the level sets m_game.
    explicit cToolPanel(ruk::cView* parent);
    ~cToolPanel() override;

    // The corners follow the unit; the repair tip waits for its button.
    void process() override;
    // A layout with fewer than twelve action entries is refused, naming its file.
    void loadXML(ruk::iXml* xml_doc) override;
    // Whether a release at pnt belongs to the panel: on the selected unit, on the unit's
    // box, or anywhere while the pointer rests on an offered button.
    ruk::Bool pointInRect(const ruk::Vector2& pnt) override;
    // The pointer is over the panel: the unit tips go.
    virtual void hovered();

    // iToolPanel. start does nothing unless the level has finished its start effect or runs.
    void start(cUnitView* unit_view) override;
    // Refused while the panel's own tutorial tip is shown.
    void stop() override;
    ruk::Bool isMouseOver() override;
    ruk::Bool isShown() const override { return isVisible(); }
    cUnitView* getUnitView() const override { return m_unit_view; }
    void updateUnitColor() override;
    ruk::Bool getButtonsBox(ruk::cRect& box) const override;
    // iUnitPanel: the unit's power came back or went for good; the panel takes the unit's
    // colour when it shows that unit.
    void updateUnitColor(cUnitPtr unit) override;

    // Shows the offered buttons in a row centred under the unit's bottom row of cells, moved
    // inside the window when the unit stands at its edge.
    void updateButtonsPos();

    // The offers: shows the buttons of the actions the selected unit allows now, sets
    // whether each can be paid, and answers how many it shows. Hides and moves nothing.
    ruk::Int updateActions();
    void updateBuyBtn(cUnitPtr unit, cUIButton* btn);
    void updateDestroyBtn(cUnitPtr unit, cUIButton* btn);
    void updateRepairBtn(cUnitPtr unit, cUIButton* btn);
    // The next feature level of that kind, when the type has one the player may have; 1
    // when its button is shown.
    ruk::Int updatePowerBtn(cUnitPtr unit, cUnitTypePtr ut);
    ruk::Int updateEcoBtn(cUnitPtr unit, cUnitTypePtr ut);

    // The commands; each does nothing while the level is paused, and closes the panel.
    void buyEnemyUnit();
    void giveEcoFeature();
    void givePowerFeature();
    void repair();
    void sellUnit();
    void destroy();

    // Places and shows the corners of the set that fits the selected unit.
    void updateSelection();

    // The buttons' callbacks; the sender's parent is the panel.
    static void onBuyEnemyUnit(ruk::cView* sender);
    static void onGiveEcoFeature(ruk::cView* sender);
    static void onGivePowerFeature(ruk::cView* sender);
    static void onRepair(ruk::cView* sender);
    static void onSellSlow(ruk::cView* sender);
    static void onDestroy(ruk::cView* sender);
    static void onBuyEnemyUnitHover(ruk::cView* sender);
    static void onEcoUpHover(ruk::cView* sender);
    static void onPowerUpHover(ruk::cView* sender);
    static void onRepairBtnHover(ruk::cView* sender);
    static void onSellSlowBtnHover(ruk::cView* sender);
    static void onDestroyBtnHover(ruk::cView* sender);
    static void onBtnUnHover(ruk::cView* sender);

    // The price of buying an enemy unit: its buy-back price, discounted while it is on offer.
    static ruk::Int buyPrice(const cUnitPtr& unit);

    // The four corners of one set, in the order they are placed.
    enum eCorner
    {
        CORNER_TOP_LEFT = 0,
        CORNER_BOTTOM_RIGHT,
        CORNER_TOP_RIGHT,
        CORNER_BOTTOM_LEFT,
        CORNERS_COUNT
    };
    typedef std::array<cZoomObjT<ruk::cPicture>*, CORNERS_COUNT> tCorners;

    cGame* m_game;
    cUnitView* m_unit_view;
    // Index: the ACTION_TYPES value.
    std::vector<cUIButton*> m_buttons;
    // For types of more than 2 × 2 cells, and for the others.
    tCorners m_large_corners;
    tCorners m_small_corners;
    ruk::Vector2 m_first_btn_pos;
    ruk::Vector2 m_next_btn_offset;
    // The level asks for the repair tip; it shows once the panel opened with an active
    // repair button.
    ruk::Bool m_repair_tip_wanted;
    ruk::Bool m_repair_tip_opened;

private:
    static cToolPanel* panelOf(ruk::cView* sender);
    // The selected unit; fails naming what when the view has lost it.
    cUnitPtr selectedUnit(const char* what) const;
    // Forgets a unit that has left the level without touching its view.
    void dropLostUnit();
    void loadCorners(ruk::iXml* xml_doc);
    void placeCorners(const tCorners& corners);
    // Shows the button and counts it among the offers of this update.
    cUIButton* offer(ACTION_TYPES action);
    ruk::Int updateFeatureBtn(const cUnitPtr& unit, const cUnitType& type, ruk::Bool is_power);
    ruk::Bool affords(const cGameResources& cost) const;
    // Asks the tutorial for the tip pointing at the button; when it shows, only the menu
    // button, that button and the tutor unit take clicks.
    ruk::Bool showTip(ruk::Int tip, cUIButton* btn, ruk::Int type = TIP_TYPE_POINTER);
    // The tips tried when the panel opens, until one shows.
    void showOpeningTip();
    ruk::Bool levelActive() const;

    // The selected unit itself, so that the panel notices when it leaves the level.
    cUnitWPtr m_unit;
    std::bitset<ACTIONS_COUNT> m_offered;
};
