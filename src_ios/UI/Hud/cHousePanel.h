#pragma once
#include "Units/cUnitType.h"
#include "core/iEngineListener.h"
#include "ui/views/core/cControl.h"
#include <list>
#include <optional>
#include <vector>

namespace ruk
{
class cPicture;
}
class cActionsController;
class cHouseView;
class cUIButton;

// Raised by the destroy action on level 1 while the build-platform tip is not
// done; a new level object sets it back to 0. The build panel offers that tip
// once it is above 0.
extern ruk::Int s_destroyCount;

// The level HUD's build panel. Its main button toggles it: the category tabs
// slide out from under the main button, the selected tab's row of house buttons
// rises from below the screen one after another and a bottom picture slides to
// the end of the row. Picking an unlocked, affordable house starts dragging it
// onto the field and closes the panel. It also runs the build steps of the
// first levels' tutorial.
class cHousePanel : public ruk::cControl, public ruk::iEngineListener
{
public:
    typedef std::list<cHouseView*> tHouseList;
    // Hands the picked house's unit type to the level.
    typedef void (*tPickHouse)(cUnitTypePtr unit_type);

    // Registers the panel as engine listener.
    explicit cHousePanel(ruk::cView* _parent);
    ~cHousePanel() override;

    // The tutorial steps while they are armed.
    void process() override;
    // "MainBtn", "BottomPic", the slot and timing attributes, the tabs of
    // "CategoryBtns", their marks "NewCategoryIcons", the button prototype
    // "HouseBtnProto" and the houses of "Tabs"; then the panel's own attributes
    // and update. A layout whose three tab lists differ in length or hold fewer
    // than four tabs is refused.
    void loadXML(ruk::iXml* xml_doc) override;
    // On the main button, or on a tab or a house button of the current tab while
    // open.
    ruk::Bool pointInRect(const ruk::Vector2& pnt) override;

    // An open panel opens again towards the new screen's places.
    void onFullScreenChanged(ruk::Bool isFullScreen) override;
    void onWindowResized(const ruk::Vector2&, const ruk::Vector2&) override {}

    // Every house button against the level's resources.
    void update();
    // Slides the tabs out; select_tab raises the current tab's row again; without
    // force an open panel stays as it is.
    void open(ruk::Bool select_tab, ruk::Bool force);
    // Slides the tabs and the bottom picture back; the house buttons hide at
    // once.
    void close();
    ruk::Bool isClosed() const { return m_closed; }

    static void onMainBtnClick_s(ruk::cView* _btn);
    void onMainBtnClick();
    static void onTab_s(ruk::cView* _btn);
    // Selects the tab's row, rising button by button with the effect.
    void onTab(cUIButton* btn, ruk::Bool with_effect);
    void setCurrentTab(ruk::UInt index);
    cUIButton* getTabBtn(ruk::UInt index);
    // The selected tab in its hovered look above the main button, the others
    // below it.
    void updateTabSelection();
    // Every tab below the main button in the normal look.
    void tabsDeepHack();
    static void onElementMoveFinished_s(void* data);
    static void onElementMoveBackFinished_s(void* data);
    static void onBottomElementMoveBackFinished_s(void* data);
    static void onTabHovered_s(ruk::cView* _btn);
    static void onHideTips_s(ruk::cView* _btn);
    static void onTabUnhovered_s(ruk::cView* tab);
    // Shows the build-platform tip when it is due; true when it was shown.
    ruk::Bool checkBuildPlatformTutor();

    // Hides all tooltips and lets only the level's menu button, the view (when
    // given) and the level's placeholder unit take clicks.
    static void restrictInputTo(ruk::cView* view);

    // The house buttons call it with their unit type when picked; it starts the
    // level's drag-build unless replaced.
    void pickHouse(cUnitTypePtr unit_type) { m_pick_house(unit_type); }

    cUIButton* getMainBtn() const { return m_main_btn; }
    ruk::cPicture* getBottomPic() const { return m_bottom_pic; }
    cHouseView* getHouseProto() const { return m_house_proto; }
    const tHouseList& getHouses(ruk::UInt tab) const { return m_houses.at(tab); }
    ruk::cPicture* getNewCategoryIcon(ruk::UInt tab) const { return m_new_category_icons.at(tab); }

    std::vector<cUIButton*> m_tabs;
    ruk::UInt m_current_tab;
    // The level arms the per-frame tutorial steps; nothing disarms them.
    ruk::Bool m_tutor_armed;
    // A close or an animated tab switch is still sliding.
    ruk::Bool m_moving;
    tPickHouse m_pick_house;

private:
    // Builds the houses of one child of "Tabs".
    void loadTab(ruk::iXml* tab_xml, ruk::UInt tab, ruk::Int max_launched_lvl);
    // Refuses tab lists of different lengths or fewer than four tabs.
    void checkTabCounts(ruk::iXml* xml_doc);
    // Slides the view on the cleared controller from one place to another.
    void slide(cActionsController* controller, ruk::cControl* view, const ruk::Vector2& from, const ruk::Vector2& to,
               void (*finished)(void*));
    // Shows the tutorial tip pointing at the control; true when it was shown.
    static ruk::Bool showTip(ruk::Int tip, ruk::cView* control);
    // Input goes to the first house, or, with the zoom on, to nothing.
    static void restrictToFirstHouse(cHouseView* first);
    // The first house button of the tab, null when it has none.
    cHouseView* firstHouse(ruk::UInt tab) const;
    // The control's position, aligned to the screen when it has a screen
    // alignment.
    static ruk::Vector2 placeOf(ruk::cControl* control);
    static void startDragHouse_s(cUnitTypePtr unit_type);

    cUIButton* m_main_btn;
    std::vector<ruk::Vector2> m_tab_offsets;
    std::vector<ruk::cPicture*> m_new_category_icons;
    std::vector<tHouseList> m_houses;
    cHouseView* m_house_proto;
    ruk::Bool m_closed;
    std::vector<cActionsController*> m_tab_controllers;
    ruk::Float m_tabs_move_time;
    ruk::cPicture* m_bottom_pic;
    ruk::Vector2 m_bottom_rest_pos;
    ruk::Float m_bottom_offset;
    cActionsController* m_bottom_controller;
    std::vector<ruk::Float> m_row_end_x;
    ruk::Vector2 m_first_plan_pos;
    ruk::Vector2 m_next_plan_offset;
    ruk::Float m_move_up_time;
    ruk::Float m_move_up_time_delta;
    ruk::Color m_inactive_tab_color;
    // Whether the player opened the build tutorial's level for the first time: read from
    // the profile at the first armed frame and kept, since only the map changes it.
    std::optional<ruk::Bool> m_first_tutor_play;
};
