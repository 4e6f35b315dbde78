/*
 * Provides a running level for tests of dragging units, with doubles that record what the level
 * does. The fixture's constructor writes the unit types and views, level() loads a level of the
 * given cells and units, and the mouse helpers send events through the UI input dispatcher to the
 * handlers that bindLevelHandlers() has bound. Icons, fades, tutorial requests and panel calls end
 * up in plain fields for the test to read. Call level() before the helpers that reach into the
 * level, since they use m_game without a check.
 */
#pragma once
#include "support/cNullTutorialManager.h"
#include "Tutorial/TutorialTips.h"
#include "Tutorial/TutorialGate.h"
#include "Units/cUnit.h"
#include "Units/cViewState.h"
#include "cGameFixture.h"
#include "UI/Buttons/cUIButton.h"
#include "ui/input/uiInputManager.h"
#include <OIS/OISMouse.h>
#include <map>
#include <set>
#include <string>
#include <vector>

// The level as the drag previews draw on it: which houses show which icons, and which
// units fade. The units' own icons and fades run as well.
class cPreviewLevel : public cGame
{
public:
    using cGame::cGame;
    // What one house shows now. Each value, e or p, counts only while the flag before it is set.
    struct sIcons
    {
        bool eco = false;
        float e = 0;
        bool ppl = false;
        float p = 0;
    };
    // Keyed by unit id. A house has an entry from its first show call until its icons are hidden,
    // even if that call had both flags off.
    std::map<std::string, sIcons> icons;
    // Holds the units fading now, while unfaded lists, in order, those whose fade has ended.
    std::set<std::string> faded;
    std::vector<std::string> unfaded;

protected:
    void showDragSideIcons(cUnit& house, ruk::Bool eco, ruk::Float e, ruk::Bool ppl, ruk::Float p) override
    {
        cGame::showDragSideIcons(house, eco, e, ppl, p);
        sIcons& shown = icons[house.getId()];
        // A kind that is not asked for keeps its earlier record, so a call for eco followed by one
        // for ppl leaves both set.
        if (eco)
            shown.eco = true, shown.e = e;
        if (ppl)
            shown.ppl = true, shown.p = p;
    }
    void hideDragSideIcons(cUnit& house) override
    {
        cGame::hideDragSideIcons(house);
        icons.erase(house.getId());
    }
    void showDragOwnSideIcons(cUnit& house, ruk::Bool eco, ruk::Float e, ruk::Bool ppl) override
    {
        cGame::showDragOwnSideIcons(house, eco, e, ppl);
        sIcons& shown = icons[house.getId()];
        // Unlike showDragSideIcons, this overwrites both kinds, so a flag that is off clears what
        // was recorded before.
        shown.eco = eco;
        shown.e = eco ? e : 0;
        shown.ppl = ppl;
        // The call brings no value for ppl, so -1 marks an icon shown without one: eco on with e
        // 0.2 and ppl on gives e 0.2 and p -1.
        shown.p = ppl ? -1 : 0;
    }
    void startDragFade(cUnit& unit) override
    {
        cGame::startDragFade(unit);
        faded.insert(unit.getId());
    }
    void stopDragFade(cUnit& unit) override
    {
        cGame::stopDragFade(unit);
        // Only a unit recorded as fading is added, so stopping the same fade twice lists it once,
        // and stopping one that never began lists nothing.
        if (faded.erase(unit.getId()))
            unfaded.push_back(unit.getId());
    }
};

// A tutorial that shows the tip it is told to and records what the level asks of it.
class cRecordingTutorial : public cNullTutorialManager
{
public:
    // The double takes the tutorial's place for just its own lifetime; the destructor puts the
    // previous one back.
    cRecordingTutorial() { installOver(); }
    ~cRecordingTutorial() override { restorePrevious(); }
    ruk::Int currentTipId() const override { return shown; }
    ruk::Bool isTipShown() const override { return shown != -1; }
    ruk::Bool isTipDone(ruk::Int tip) const override { return done.count(tip) != 0; }
    // Shows the tip that may show, when it is not showing yet; records every request.
    ruk::Bool checkAndShow(ruk::Int tip, ruk::Int, ruk::Bool, ruk::cView*, cUnitWPtr, const ruk::Vector2&) override
    {
        asked.push_back(tip);
        // With showable at 7 and no tip up, the first request for 7 returns true and a second
        // returns false, yet asked holds 7 twice.
        if (tip != showable || shown == tip)
            return false;
        shown = tip;
        return true;
    }
    void stopCurrentTip() override
    {
        // Recorded before the reset, so the list names the tip that ended; a stop with no tip up
        // records -1.
        stopped.push_back(shown);
        shown = -1;
    }
    void setDone(ruk::Int tip) override { done.insert(tip); }
    void setTipPending(ruk::Int tip, ruk::Float) override { pending.push_back(tip); }
    void cancelActiveTip() override
    {
        // Kept apart from stopped, so that a test can tell whether the level stopped a tip or
        // cancelled it.
        cancelled.push_back(shown);
        shown = -1;
    }
    ruk::Bool getTipArrowCell(ruk::Int tip, ruk::Vector2& cell) const override
    {
        // A tip without an arrow returns false and leaves the caller's cell as it was.
        auto found = arrows.find(tip);
        if (found == arrows.end())
            return false;
        cell = found->second;
        return true;
    }
    ruk::Int shown = -1;
    // Starts at the value that means no tip, so no real tip shows until a test names one.
    ruk::Int showable = -1;
    std::vector<ruk::Int> asked;
    std::set<ruk::Int> done;
    std::vector<ruk::Int> stopped;
    std::vector<ruk::Int> pending;
    std::vector<ruk::Int> cancelled;
    std::map<ruk::Int, ruk::Vector2> arrows;
};

// The unit action panel as the level uses it.
class cPanelDouble : public ruk::cView, public iToolPanel
{
public:
    cPanelDouble() : ruk::cView(nullptr) {}
    void start(cUnitView* view) override
    {
        open = true;
        ++starts;
        selected = view;
    }
    void stop() override
    {
        // Counted before the check of kept, so a refused stop still shows up in stops while the
        // panel and its unit stay.
        ++stops;
        if (kept)
            return;
        open = false;
        selected = nullptr;
    }
    ruk::Bool isMouseOver() override { return mouseOver; }
    ruk::Bool isShown() const override { return open; }
    cUnitView* getUnitView() const override { return selected; }
    void updateUnitColor() override {}
    // The panel counts as open from the start, before any call of start() and with no unit
    // selected.
    bool open = true;
    bool mouseOver = false;
    // The tutorial keeps the selected unit: stop leaves it.
    bool kept = false;
    cUnitView* selected = nullptr;
    int starts = 0;
    int stops = 0;
};

// A level of plots to build on, with unit types of the shapes and side effects the
// drag needs, each with a view of one clickable picture, and the mouse fed through the
// UI input dispatcher. The grid: right axis (40, 20), down axis (-40, 20), cell (0, 0)
// at (500, 100); the game area 1000 by 700.
class cDragFixture : public cGameFixture
{
protected:
    explicit cDragFixture(bool zoom = false) : cGameFixture(false)
    {
        write("UI/GameUI.xml", "<GameUI/>");
        write(cGame::GAME_FILE,
              "<Game ShowTime='0.25' HideTime='0.25' field_offset='500 100' cell_offset_right='40 20'"
              " cell_offset_down='-40 20' cells_deep='0.9' initial_unit_deep='0.5' units_deep_growth='0.001'"
              " save_time='30' rent_time='10' base_ecology='50' left_margin='20' right_margin='30'"
              " top_margin='40' bottom_margin='50' autoscroll_speed='100 80' normal_drag_color='0 1 0 1'"
              " forbid_drag_color='1 0 0 1' drag_unit_alpha='0.5' drag_unit_deep='2' drag_plot_deep='1.5' scroll_sensitivity='1'>"
              "<MenuButton Visible='true' Enable='true' Size='40 40'/>"
              "<StartBuildBtn Visible='false' Enable='true' Size='20 20'/>"
              "<CancelBuildBtn Visible='false' Enable='true' Size='20 20'/>"
              "<PauseText Visible='true' Localized='false'/><Fade Visible='true'/>"
              "<WaterProto Size='200 200'/></Game>");
        makeUnits(std::string(unitTypes()) + extraTypes());
        cGameConfig& config = makeGameConfig();
        // Changed on the configuration object itself, before level() creates a level that could
        // read these values.
        config.m_use_zoom = zoom;
        config.eco_effect_distance = 2;
        config.drag_unit_size_k = 1;
        // A type added to extraTypes() needs its name here too, or it gets no view file. House is
        // the one name here that extraTypes() does not define.
        for (const char* name : {"House", "Two", "Three", "Four", "Zero", "Home", "Shop", "Garden", "Tower", "Deck",
                                 "Lawn", "Junk", "SmallHouse", TUTORIAL_HOUSE_TYPE})
            writeView(name);
        write("Units/LotCell.xml",
              "<View><UpStatesMatrix><Row idle='s' player='s' enemy='s' damaged='s'/></UpStatesMatrix>"
              "<ViewStates><State Name='s' Size='8 8' Visible='true' Enable='true'/></ViewStates></View>");
        write("Effects/BuildTutorFlash.xml", "<Flash flash_period='0.5' cycles='-1' min_alpha='0.2'/>");
        // Drops what the set-up logged, so that a test counts only its own messages.
        m_log.clear();
    }
    ~cDragFixture() override
    {
        // A test that never called level() has no level to unbind. The handlers must go before the
        // level does, because the dispatcher was given its bare pointer.
        if (m_game)
            unbindLevelHandlers();
        // m_game belongs to a base class and would otherwise outlive m_panel and m_tutorial, which
        // the level may still use while it is destroyed.
        m_game.reset();
        clearEnabledUnits();
        clearEnabledViews();
    }
    // Sizes run from one cell to 4 by 4, and Zero has no width at all. Shop and Garden bring the
    // side effects, and Home has the people and rent for them to act on.
    static std::string extraTypes()
    {
        return "<Unit Name='Two' Category='house' Size='2 2'><Upgrades><U UpgradeTime='5'/></Upgrades></Unit>"
               "<Unit Name='Three' Category='industrial' Size='3 3'/>"
               "<Unit Name='Four' Category='industrial' Size='4 4'/>"
               "<Unit Name='Zero' Category='house' Size='0 1'/>"
               "<Unit Name='Home' Category='house' Size='1 1' Height='1 1'><Upgrades><Up PplValue='16' RentValue='100'/></Upgrades>"
               "</Unit>"
               "<Unit Name='Shop' Category='commercial' Size='1 1' Height='1 1'>"
               "<Upgrades><Up PplSideEffect='0.1'/></Upgrades></Unit>"
               "<Unit Name='Garden' Category='eco_unit' Size='1 1' Height='1 1'>"
               "<Upgrades><Up EcoSideEffect='0.2'/></Upgrades></Unit>"
               "<Unit Name='Tower' Category='industrial' Size='1 1' Height='1 2'/>"
               "<Unit Name='Deck' Category='decking' Size='1 1' Height='1 2'/>"
               "<Unit Name='Lawn' Category='decorflat' Size='1 1' Height='1 2'/>"
               "<Unit Name='SmallHouse' Category='house' Size='1 1'/>"
               "<Unit Name='" + std::string(TUTORIAL_HOUSE_TYPE) + "' Category='house' Size='1 1'/>"
               "<Unit Name='Junk' Category='dynwaste' Size='1 1'/>";
    }
    // A view of one state, idle, with a clickable picture of 40 by 30.
    void writeView(const std::string& type_name)
    {
        write("Units/" + type_name + ".xml",
              "<View build_btn_offset='-20 10' cancel_btn_offset='20 10'><UpStatesMatrix><Row idle='idle'/>"
              "</UpStatesMatrix><ViewStates><State Name='idle' Size='40 30' Visible='true' Enable='true'>"
              "<P type='abtn' Size='40 30' Visible='true' Enable='true'/></State></ViewStates></View>");
    }
    // The level of the cells and units, loaded, shown and in the player's hands; its goal
    // is far off, so the level keeps running.
    cPreviewLevel& level(const std::string& cells, const std::string& units = "")
    {
        writeLevel("", "<InitialResources><R Name='Money' Count='5000'/><R Name='Men' Count='50'/>"
                       "</InitialResources><Goals><Goal type='0' number='1000000' icon=''/></Goals><Cells>" +
                           cells + "</Cells><Units>" + units + "</Units>");
        sLevelInfo info;
        info.level = 1;
        // Destroys the old level first; the next line alone would construct the new one while the
        // old one still existed.
        m_game.reset();
        m_game.reset(new cPreviewLevel(info, nullptr));
        cGameConfig::getSingletonPtr()->m_game_size = ruk::Vector2(1000, 700);
        loadSteps();
        m_game->onLoadFinish();
        m_panel.reset(new cPanelDouble());
        // Set after loading has finished, so that the double replaces any panel set until then.
        // The fixture keeps ownership and the level gets a bare pointer.
        m_game->m_tool_panel = m_panel.get();
        return static_cast<cPreviewLevel&>(*m_game);
    }
    // The cast holds because level() puts a cPreviewLevel into m_game; a level made in another way
    // must not be read through it.
    cPreviewLevel& game() { return static_cast<cPreviewLevel&>(*m_game); }
    // By the fixture's axes, cell (2, 1) lies at (500 + 80 - 40, 100 + 40 + 20), which is (540,
    // 160), as long as the field has not scrolled.
    cUnitPtr cell(int x, int y) const { return m_game->getCell(ruk::Vector2(float(x), float(y))); }
    // The screen point over the centre of a cell.
    ruk::Vector2 at(int x, int y) const { return m_game->cellCenterPoint(ruk::Vector2(float(x), float(y))); }
    cUnitTypePtr type(const std::string& name) { return cGameDataFixture::type(name); }
    cUnitPtr unit(const std::string& id) { return m_game->getUnitById(id); }

    // The mouse through the UI input dispatcher.
    ruk::cInputManagerUI& input() { return m_input; }
    OIS::MouseEvent event(const ruk::Vector2& pos, int wheel = 0)
    {
        // Fractions are cut off, so 540.9 becomes 540. The button is not entered in this state;
        // press() and release() pass it separately.
        m_mouse.X.abs = int(pos.x);
        m_mouse.Y.abs = int(pos.y);
        m_mouse.Z.rel = wheel;
        return OIS::MouseEvent(nullptr, m_mouse);
    }
    void move(const ruk::Vector2& pos, int wheel = 0) { input().mouseMoved(event(pos, wheel)); }
    void press(const ruk::Vector2& pos, OIS::MouseButtonID id = OIS::MB_Left) { input().mousePressed(event(pos), id); }
    void release(const ruk::Vector2& pos, OIS::MouseButtonID id = OIS::MB_Left)
    {
        input().mouseReleased(event(pos), id);
    }
    // The level's own handlers, bound as the level binds them while it runs.
    void bindLevelHandlers()
    {
        input().bindMouseMove(m_game.get(), cGame::s_onMouse);
        input().bindMousePress(m_game.get(), cGame::s_onMouseClick);
        input().bindMouseRelease(m_game.get(), cGame::onMouseRelease);
    }
    void unbindLevelHandlers()
    {
        // Each call must name the same object and function as its partner in bindLevelHandlers(),
        // so a change to one list belongs in the other.
        input().unbindMouseMove(m_game.get(), cGame::s_onMouse);
        input().unbindMousePress(m_game.get(), cGame::s_onMouseClick);
        input().unbindMouseRelease(m_game.get(), cGame::onMouseRelease);
    }
    // The pointer moves there and the running level follows it in its frame.
    void follow(const ruk::Vector2& pointer)
    {
        // The pointer moves before the frame runs, so that this frame already works with the new
        // position. The step of 0.125 is half of ShowTime and exact in a float, so repeated frames
        // add up without rounding.
        move(pointer);
        m_frames.frame(0.125f);
    }

    OIS::MouseState m_mouse;
    std::unique_ptr<cPanelDouble> m_panel;
    // Members are built before the constructor's body runs, so the recording tutorial is in place
    // before any level is made. Being declared last, it is also the first member destroyed.
    cRecordingTutorial m_tutorial;
};
