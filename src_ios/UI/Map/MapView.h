#pragma once
#include "UI/Dialogs/cComposite.h"
#include "Level/sLevelInfo.h"
#include "utils/cSingleton.h"
#include <OIS/OISKeyboard.h>
#include <OIS/OISMouse.h>
#include <vector>

namespace ruk
{
class cPicture;
}
class cDistrict;
class cIconText;
class cLevelButton;
class cScrollPad;
class cUIButton;
class cUnlockLevelDlg;
class iTooltips;

// The district map between the main menu and the levels ("UI/Map.xml"): a page of level
// buttons per district on a paging scroll pad, a top panel with the back button, the
// player's repute and a repute hint, and a bottom panel with the awards button. It is
// built anew by every showMap from the layout and the profile, and thrown away when the
// player leaves it, back to the main menu or, after a black cover, into a level through
// the loading screen.
class cMapView : public cComposite, public ruk::cSingleton<cMapView>
{
public:
    // The six looks of a level button, in the order of their prototypes.
    enum eLook
    {
        LOOK_UNAVAILABLE = 0,
        LOOK_LOCKED,
        LOOK_NEW,
        LOOK_NORMAL,
        LOOK_SILVER,
        LOOK_GOLD,
        LOOKS_COUNT
    };

    static const char* const LAYOUT;
    // The map most recently made by showMap; the continue prompt reaches it through this.
    static cMapView* s_map_view;

    // Builds, shows and fades in the map with spec_level in focus (-1 for none). A layout
    // the map cannot use is reported and the main menu comes back instead.
    static void showMap(ruk::Int spec_level);
    // The view that has the player's attention, for the application delegate.
    static void makeCurrentView(ruk::cView* view);

    cMapView();
    ~cMapView() override;

    void process() override;
    void loadXML(ruk::iXml* xml_doc) override;
    void enabled() override;
    void disabled() override;
    void onAlphaShow() override;
    void onAlphaHide() override;

    void openDistrict(ruk::Int number);
    // The pages come back after a dialog over them.
    void openCurrentDistrict();
    void setCurrentDistrictActive(ruk::Bool active);
    // Shows the current repute.
    void update();
    void resetHandlers();
    void startMusic();
    void stopMusic();

    // Level progression and the level start.
    void calcCurrentRepute();
    void onPadClicked(ruk::Vector2 click_pos);
    // A level chosen by its button or by a click on the pad; one choice per map.
    void onLvlButtonClicked(cLevelButton* btn);
    // Completes the description and starts the countdown towards the level, or hands a
    // locked level to the unlock dialog. One start per map.
    void startLevel(sLevelInfo& lvl_info);
    void showUnlockDlg(sLevelInfo& lvl_info);
    static void showLoadBinaryDlg(cMapView* map);
    static void onLoadBinaryConfirm(ruk::cView* _sender);
    static void onLoadDecline(ruk::cView* _sender);

    static void s_onPageChanged(cScrollPad* pad, ruk::Int page_number);
    static void s_onPadClicked(cScrollPad* pad, ruk::Vector2 click_pos);
    static void onBackBtn(ruk::cView* btn);
    static void onAwardsBtn(ruk::cView* btn);
    static void onAwardsOk(ruk::cView* v);
    static void onShowGuiTip_s(ruk::cView* v);
    // The tooltips for a hover on the map, made here when no level has made them yet.
    static iTooltips* tooltips();
    static void onHideGuiTip_s(ruk::cView* v);
    static ruk::Bool onKeyPress_s(ruk::cView* view, const OIS::KeyEvent& evt);
    static ruk::Bool onMousePress_s(ruk::cView* view, const OIS::MouseEvent& evt, OIS::MouseButtonID id);
    static ruk::Bool onMouseRelease_s(ruk::cView* view, const OIS::MouseEvent& evt, OIS::MouseButtonID id);

    const cLevelButton* getPrototype(eLook look) const { return m_prototypes[look]; }
    ruk::cPicture* getLvlBtnOverlay() const { return m_lvl_btn_overlay; }
    // The pressed look goes back to the map, hidden.
    void hideLvlBtnOverlay();
    const ruk::UTFString& getLvlTipText() const { return m_lvl_tip_text; }
    // What the tip of a level not yet open adds: the words before the level that opens it.
    const ruk::UTFString& getLvlClosedTipText() const { return m_lvl_closed_tip_text; }
    const std::vector<cDistrict*>& getDistricts() const { return m_districts; }
    cScrollPad* getScrollPad() const { return m_scroll_pad; }
    cUnlockLevelDlg* getUnlockDlg() const { return m_unlock_level_dlg; }
    cUIButton* getBackBtn() const { return m_back_btn; }
    cUIButton* getAwardsBtn() const { return m_awards_btn; }
    cUIButton* getReputeTipBtn() const { return m_repute_tip_btn; }
    cIconText* getReputeTxt() const { return m_repute_txt; }
    ruk::cPicture* getBlackPixel() const { return m_black_pixel; }
    ruk::Int getCurrentDistrict() const { return m_current_district; }
    ruk::Int getCurrentRepute() const { return m_current_repute; }
    ruk::Int getLastLevel() const { return m_last_level; }
    const sLevelInfo& getLevelInfo() const { return m_lvl_info; }
    // Why the layout cannot be used; empty when it can.
    const ruk::String& getLayoutFault() const { return m_layout_fault; }

private:
    // The level and district at the head of the level save, when the save holds both and
    // they name a level and a district of this map; otherwise a warning and false.
    ruk::Bool readSaveHead(ruk::Int& level, ruk::Int& district) const;
    // The page showMap opens: the saved district, or the current one, and the next one
    // after the last level of a page was finished.
    ruk::Int choosePage();
    void loadDistricts(ruk::iXml* districts);
    void loadSpecials(ruk::iXml* specials, ruk::Int max_finished);
    void fitScrollPad(ruk::iXml* xml_doc);
    void hideTooltips();
    // A page that moves carries its levels away from a pointer at rest: a level the page
    // took from under the pointer is no longer hovered and its tip goes; the pointer's next
    // move finds what it points at. A level still under the pointer keeps its hover, so a
    // page that settles by a pixel takes no click away.
    void followPage();
    // Back button and Escape: towards the main menu.
    void leaveToMainMenu();
    // The countdowns of the per-frame work.
    void runStartCountdown(ruk::Float dt);
    void runBlackCover(ruk::Float dt);
    void runExitCountdown(ruk::Float dt);
    void leave();
    // A dialog in front takes the map's input.
    void holdForDialog();
    // The continue prompt answered: the saved level starts, from its save or afresh.
    static void startSavedLevel(ruk::cView* prompt, ruk::Bool continue_save);

    cLevelButton* m_prototypes[LOOKS_COUNT];
    cScrollPad* m_scroll_pad;
    cUnlockLevelDlg* m_unlock_level_dlg;
    std::vector<cDistrict*> m_districts;
    ruk::Int m_current_district;
    cUIButton* m_repute_tip_btn;
    cUIButton* m_back_btn;
    cUIButton* m_awards_btn;
    ruk::Int m_current_repute;
    ruk::UInt m_lvl_rows;
    ruk::UInt m_lvl_columns;
    ruk::Vector2 m_next_lvl_offset;
    ruk::cControl* m_scroller;
    // Where followPage last saw the scroller.
    ruk::Vector2 m_page_place;
    ruk::Int m_last_level;
    ruk::UTFString m_load_txt;
    ruk::Int m_save_level;
    ruk::Int m_save_district;
    ruk::Bool m_to_main_menu;
    ruk::Bool m_start_requested;
    ruk::Float m_start_delay;
    ruk::Float m_before_start_time;
    ruk::Float m_exit_delay;
    ruk::Float m_exit_time;
    ruk::Int m_spec_level;
    sLevelInfo m_lvl_info;
    cIconText* m_repute_txt;
    ruk::cPicture* m_lvl_btn_overlay;
    ruk::cPicture* m_black_pixel;
    ruk::Float m_black_pixel_delay;
    ruk::Float m_show_black_pixel_time;
    ruk::UTFString m_lvl_tip_text;
    ruk::UTFString m_lvl_closed_tip_text;
    ruk::String m_layout_fault;
    // A level was chosen: a prompt or the unlock dialog is up, or the level starts. Further
    // clicks are dropped until the map is handed back.
    ruk::Bool m_choosing;
    // The countdown towards a level runs; the map takes no second start and no Escape.
    ruk::Bool m_starting;
    // The fade-out that leaves the map has begun.
    ruk::Bool m_leaving;
    // The black cover fades in.
    ruk::Bool m_covering;
    // The map has faded out and the exit countdown runs.
    ruk::Bool m_exiting;
};
