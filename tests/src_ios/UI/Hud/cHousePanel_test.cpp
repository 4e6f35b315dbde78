#include "src_ios/cLevelFixture.h"
#include "Config/GameStatics.h"
#include "Interface/iGame.h"
#include "support/cNullTutorialManager.h"
#include "Tutorial/TutorialGate.h"
#include "UI/Hud/cHousePanel.h"
#include "UI/Hud/cHouseView.h"
#include "UI/Hud/cIconTextExt.h"
#include "UI/Buttons/cUIButton.h"
#include "core/cEngine.h"
#include "core/cProfile.h"
#include "support/cFakeStrings.h"
#include "support/cQuietSoundManager.h"
#include "support/cUiFrames.h"
#include "ui/input/uiInputManager.h"
#include "ui/views/widgets/cMultilineText.h"
#include "ui/views/core/cPicture.h"
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace
{
using namespace ruk;

// Houses by plan level: Hut 0 (no plan), Shop 3, Mill 3, Park 10; Tent costs no
// men.
const char* const HOUSE_TYPES = "<Unit Name='Hut' Category='house' Size='2 2'><Upgrades><U>"
                                "<ResUp><R Name='Money' Count='100'/><R Name='Men' "
                                "Count='2'/></ResUp></U></Upgrades></Unit>"
                                "<Unit Name='Shop' Category='commercial' Size='1 1'><Upgrades><U>"
                                "<ResUp><R Name='Money' Count='300'/><R Name='Men' Count='4'/></ResUp>"
                                "<Plan Name='Corner shop' Level='3'/></U></Upgrades></Unit>"
                                "<Unit Name='Mill' Category='industrial' Size='6 1'><Upgrades><U>"
                                "<ResUp><R Name='Money' Count='50'/></ResUp><Plan Name='Mill' "
                                "Level='3'/></U></Upgrades></Unit>"
                                "<Unit Name='Garden' Category='eco_unit' Size='1 1'><Upgrades><U>"
                                "<ResUp><R Name='Money' Count='20'/></ResUp><Plan Name='Garden' "
                                "Level='10'/></U></Upgrades></Unit>"
                                "<Unit Name='Tent' Category='house' Size='1 1'><Upgrades><U>"
                                "<ResUp><R Name='Money' Count='10'/></ResUp></U></Upgrades></Unit>";

// These constants repeat numbers written inside the text of layout(): the main button's Position,
// first_plan_pos, next_plan_offset and the three times. Change both places together, or the
// expected positions and frame counts no longer match the loaded panel.
const Vector2 ANCHOR(40, 700);
const Vector2 FIRST_SLOT(100, 500);
const Vector2 NEXT_SLOT(80, 0);
const Float TABS_TIME = 0.5f;
const Float RISE_TIME = 0.25f;
const Float RISE_DELTA = 0.125f;
const Float SCREEN_HEIGHT = 768;

// With a count of 4 the buttons rest at x = 100, 160, 220 and 280, all at y = 400. Tests that aim
// at a tab or check where its slide ends use these positions.
std::string tabButtons(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "<T" + std::to_string(i) + " Visible='true' Enable='true' Size='50 30' Position='" +
                std::to_string(100 + 60 * i) + " 400'/>";
    return text;
}
std::string marks(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "<M Visible='true' Size='10 10' Position='20 -10'/>";
    return text;
}
// Children of one name keep their document order.
const char* const SHIPPED_LIKE_TABS = "<Tabs><Tab><H Name='Hut'/><H Name='Tent'/></Tab><Tab><H "
                                      "Name='Shop'/></Tab>"
                                      "<Tab><H Name='Garden'/></Tab><Tab><H Name='Mill'/></Tab></Tabs>";

// A panel layout: the main button at ANCHOR, tabs 60 apart, houses from
// FIRST_SLOT.
std::string layout(const std::string& tabs = SHIPPED_LIKE_TABS, int buttons = 4, int mark_count = 4)
{
    // The counts of buttons and marks are separate from the tab list so that a test can make the
    // three disagree. The icons of the men and material fields have two frames because the tests
    // tell a covered cost (frame 0) from an uncovered one (frame 1) by the current frame.
    return "<HousePanel first_plan_pos='100 500' next_plan_offset='80 0' "
           "tabs_move_time='0.5'"
           " bottom_pic_offset='20' move_up_time='0.25' "
           "move_up_time_delta='0.125'"
           " inactive_tab_color='0.5 0.5 0.5 1' Visible='true' Enable='true'>"
           "<MainBtn Visible='true' Enable='true' Position='40 700' Size='60 60' "
           "Deep='0.5'/>"
           "<BottomPic Visible='true' Position='0 720' Size='20 20'/>"
           "<CategoryBtns>" +
           tabButtons(buttons) + "</CategoryBtns><NewCategoryIcons>" + marks(mark_count) +
           "</NewCategoryIcons>"
           "<HouseBtnProto Visible='true' Enable='true' Size='70 90' "
           "BadIconColor='0.5 0.5 0.5 1'"
           " FirstCellPos='10 60' NextCellPos='8 4'>"
           "<Icon Visible='true' Size='40 40'/><Lock Visible='true' Size='20 "
           "20'/>"
           "<NewIcon Visible='true' Size='16 16' Position='30 -40'/><Name "
           "Visible='true' Localized='false'/>"
           "<MenField Visible='true' Localized='false'><Icon Visible='true' "
           "FramesCount='2' AnimColumns='2'/></MenField>"
           "<MatsField Visible='true' Localized='false'><Icon Visible='true' "
           "FramesCount='2' AnimColumns='2'/></MatsField>"
           "<Cell Visible='true' Size='6 6'/></HouseBtnProto>" +
           tabs + "</HousePanel>";
}

// A build panel under a plain parent view in a level of the house types above,
// driven frame by frame; a pick is recorded instead of starting the level's
// drag.
class HousePanel : public cLevelFixture
{
protected:
    HousePanel() : cLevelFixture("max_unit_size='4' show_worker_param_lvl='0'", HOUSE_TYPES)
    {
        // The list is static and outlives a fixture object, so picks of an earlier test would
        // otherwise still be in it.
        ms_picked.clear();
        // Level 5 keeps the panel away from the special tab rule of level 2, and a state other
        // than 0 lets a full-screen switch re-open it. Tests that need the other behaviour
        // overwrite these two values.
        m_level->m_level = 5;
        m_level->m_level_state = 3;
    }
    ~HousePanel() override
    {
        // The gate's lists are global. A view left in them would block clicks in the next test and
        // would still name a button that is about to go.
        clearEnabledViews();
        clearEnabledUnits();
        // The parent is null when a test never loaded a panel or has already discarded it. The
        // views go here, in the destructor's body, while the engine, input manager and other
        // members still exist.
        if (m_parent)
            cScavenger::discard(m_parent);
        cScavenger::freeAll();
        cProfile::clearProperties();
    }

    cHousePanel& load(const std::string& text = layout())
    {
        // The parent is stored before the layout is read, so a test that expects loadXML to fail
        // can still discard it. A second load() in one test overwrites this pointer, so the caller
        // first discards the old parent, as the loops over cases do.
        m_parent = new cView(nullptr);
        m_parent->show();
        m_parent->enable();
        m_panel = new cHousePanel(m_parent);
        auto xml = xmlDocument(text, "UI/HousePanel.xml");
        m_panel->loadXML(xml.get());
        // Set after loading and before any click, so a pick ends in record() and needs no real
        // drag in the level.
        m_panel->m_pick_house = record;
        return *m_panel;
    }
    void money(Int money, Int men)
    {
        // The tests count on a new amount replacing the old one. After 99 money and 2 men, a call
        // with 100 and 1 must leave the Hut (100 money, 2 men) inactive, while sums of 199 and 3
        // would cover it. The update() afterwards makes the panel look at the new amounts without
        // waiting for a frame.
        m_level->m_resources.addItem(RES_MONEY, money);
        m_level->m_resources.addItem(RES_MEN, men);
        m_panel->update();
    }
    cHouseView* house(UInt tab, size_t index = 0) const
    {
        // There is no range check: the tab must exist and the index must be below its number of
        // houses. Houses left out at loading take no index.
        auto houses = m_panel->getHouses(tab).begin();
        std::advance(houses, index);
        return *houses;
    }
    // Frames until a slide of that length started now has ended: the controller
    // starts its action on the first frame and the tween starts on the second,
    // before its steps of time.
    static int framesFor(Float seconds) { return int(seconds / FRAME + 0.5f) + 2; }
    void run(Float seconds) { m_frames.frames(framesFor(seconds), FRAME); }
    // A frame first: the buttons find the topmost one under the pointer once per
    // frame.
    void click(const Vector2& press, const Vector2& release)
    {
        m_frames.frame(FRAME);
        // The pointer is moved to the spot before the button goes down and again before it comes
        // up. Press and release can therefore lie on different views, which is how a press that
        // slides off a house is tested.
        mouse(press);
        OIS::MouseState state;
        state.X.abs = int(press.x);
        state.Y.abs = int(press.y);
        m_input.mousePressed(OIS::MouseEvent(nullptr, state), OIS::MB_Left);
        mouse(release);
        state.X.abs = int(release.x);
        state.Y.abs = int(release.y);
        m_input.mouseReleased(OIS::MouseEvent(nullptr, state), OIS::MB_Left);
        m_frames.frame(FRAME);
    }
    void mouse(const Vector2& point)
    {
        OIS::MouseState state;
        state.X.abs = int(point.x);
        state.Y.abs = int(point.y);
        m_input.mouseMoved(OIS::MouseEvent(nullptr, state));
    }
    // A static function has no fixture object to write to, which is why the list it fills is
    // static too.
    static void record(cUnitTypePtr type) { ms_picked.push_back(type->m_name); }

    // Members are built in this order and destroyed in reverse, so the engine is there before the
    // strings, sound and input manager and outlives them.
    cEngine m_engine;
    cFakeStrings m_strings;
    cQuietSoundManager m_sound;
    cInputManagerUI m_input;
    cUiFrames m_frames;
    cView* m_parent = nullptr;
    cHousePanel* m_panel = nullptr;
    static std::vector<String> ms_picked;
};
std::vector<String> HousePanel::ms_picked;

TEST_F(HousePanel, LocksAndNewMarksFollowTheHighestLaunchedLevel)
{
    // A row holds one highest launched level and what the four tabs' first houses must then show.
    // Tab 0 is missing from tab_marked because its mark is checked separately.
    struct sCase
    {
        int max_launched;            // -1: the profile has none
        std::vector<bool> available; // Hut, Shop, Garden, Mill
        std::vector<bool> is_new;
        std::vector<bool> tab_marked; // tabs 1 to 3
    };
    // A house is available once its plan level is at most the launched level, and new only when
    // the two are equal. At 3, Shop and Mill (both level 3) are open and new, Hut (0) is open but
    // old, and Garden (10) is locked, so tabs 1 and 3 carry marks. A profile without the value
    // acts like 0, where the Hut counts as new.
    const sCase cases[] = {{-1, {true, false, false, false}, {true, false, false, false}, {false, false, false}},
                           {0, {true, false, false, false}, {true, false, false, false}, {false, false, false}},
                           {3, {true, true, false, true}, {false, true, false, true}, {true, false, true}},
                           {10, {true, true, true, true}, {false, false, true, false}, {false, true, false}}};
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.max_launched);
        // Without this the previous row's level would stay in the profile and the row of -1 would
        // not test a missing value.
        cProfile::clearProperties();
        if (c.max_launched >= 0)
            cProfile::setInt(PROFILE_MAX_LAUNCHED_LVL, c.max_launched);
        load();
        cHouseView* houses[] = {house(0), house(1), house(2), house(3)};
        for (size_t i = 0; i < 4; ++i)
        {
            SCOPED_TRACE(houses[i]->getUnitType()->m_name);
            // The buttons wait hidden for their tab; shown, their parts tell their
            // own look.
            houses[i]->show();
            EXPECT_EQ(houses[i]->isAvailable(), c.available[i]);
            // A house that is not new has no icon object at all, so code that uses the icon must
            // check for null.
            EXPECT_EQ(houses[i]->getNewIcon() != nullptr, c.is_new[i]);
            EXPECT_EQ(houses[i]->getLock()->isVisible(), !c.available[i]);
            EXPECT_EQ(houses[i]->getName()->isVisible(), c.available[i]);
            EXPECT_EQ(houses[i]->getMatsField()->isVisible(), c.available[i]);
            EXPECT_EQ(houses[i]->getOnHover() != nullptr, c.available[i]) << "locked buttons give no tip";
        }
        EXPECT_FALSE(m_panel->getNewCategoryIcon(0)->isVisible()) << "the first tab never shows its mark";
        for (UInt t = 1; t < 4; ++t)
            m_panel->getTabBtn(t)->show();
        for (UInt t = 1; t < 4; ++t)
            EXPECT_EQ(m_panel->getNewCategoryIcon(t)->isVisible(), c.tab_marked[t - 1]) << "tab " << t;
        // Every row builds a fresh panel, because the launched level is set before loading. The
        // pointer is cleared so that neither the next load() nor the destructor meets the
        // discarded parent.
        cScavenger::discard(m_parent);
        m_parent = nullptr;
        cScavenger::freeAll();
    }
}

TEST_F(HousePanel, ALayoutWithTooFewOrUnequalTabListsIsRefused)
{
    // The expected text gives the counts in the order buttons, marks, tabs. The first row has
    // equal counts and is refused for having only three, the next two differ in the marks and in
    // the tabs, and the last has no tab list.
    const struct
    {
        std::string text;
        const char* counts;
    } cases[] = {{layout("<Tabs><Tab/><Tab/><Tab/></Tabs>", 3, 3), "3, 3 and 3"},
                 {layout(SHIPPED_LIKE_TABS, 4, 3), "4, 3 and 4"},
                 {layout(SHIPPED_LIKE_TABS, 5, 5), "5, 5 and 4"},
                 {layout("", 4, 4), "4, 4 and no \"Tabs\""}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.counts);
        // The trace must name both the layout's path and the counts, so that whoever edits the
        // layout can find the list that is short.
        const std::string trace = failure([&] { load(c.text); });
        EXPECT_NE(trace.find("UI/HousePanel.xml"), std::string::npos) << trace;
        EXPECT_NE(trace.find(c.counts), std::string::npos) << trace;
        cScavenger::discard(m_parent);
        m_parent = nullptr;
        cScavenger::freeAll();
    }
}

TEST_F(HousePanel, AHouseOfNoUsableUnitTypeIsLeftOutWithAnError)
{
    load(layout("<Tabs><Tab><H Name='Hut'/><H Name=''/><H Name='Castle'/><H "
                "Name='Tent'/></Tab>"
                "<Tab/><Tab/><Tab/></Tabs>"));
    // This has to stop the test on a wrong count, because house(0, 1) below would step past the
    // end of a shorter list.
    ASSERT_EQ(m_panel->getHouses(0).size(), 2u);
    EXPECT_EQ(house(0, 1)->getUnitType()->m_name, "Tent");
    // Tent is fourth in the layout but second among the usable houses, so it stands at x = 100 +
    // 80 = 180. The slot follows the houses kept, not their place in the text.
    EXPECT_EQ(house(0, 1)->getPosition().x, FIRST_SLOT.x + NEXT_SLOT.x) << "no gap where a house was left out";
    // The names are expected in quotes, which keeps the empty name visible in the log.
    for (const char* name : {"\"\"", "\"Castle\""})
        EXPECT_TRUE(m_log.contains(std::string("UI/HousePanel.xml: the house ") + name + " of tab 0")) << name;
}

TEST_F(HousePanel, SizeCellsAreCentredInTheLargestUnitSquare)
{
    load();
    cProfile::setInt(PROFILE_MAX_LAUNCHED_LVL, 3);
    // Cells are children of the button besides its parts; find them by the cell
    // prototype's size.
    auto cells = [](cHouseView* view)
    {
        std::vector<Vector2> found;
        for (cView* child : view->getChildren())
        {
            cPicture* picture = dynamic_cast<cPicture*>(child);
            // The prototype has the same size as its copies and may be among the children, so it
            // is excluded by pointer. Subtracting the button's position gives offsets that do not
            // depend on its slot.
            if (picture && picture != view->getCellProto() && picture->getSize() == Vector2(6, 6))
                found.push_back(picture->getPosition() - view->getPosition());
        }
        // Sorting by row and then by column makes the comparison independent of the order in which
        // the cells were added.
        std::sort(found.begin(), found.end(),
                  [](const Vector2& a, const Vector2& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
        return found;
    };
    // Hut is 2 x 2 in 4: a margin of one step on each side, rows 4 apart.
    EXPECT_EQ(cells(house(0)), (std::vector<Vector2>{{18, 64}, {26, 64}, {18, 68}, {26, 68}}));
    // Mill is 6 x 1: a margin of -1 cell across starts it before the origin.
    const std::vector<Vector2> mill = cells(house(3));
    ASSERT_EQ(mill.size(), 6u);
    // Across, the margin is (4 - 6) / 2 = -1, giving 10 - 8 = 2 for the first cell and 2 + 5 * 8 =
    // 42 for the last. Down, it is (4 - 1) / 2 = 1.5, giving 60 + 6 = 66, so the half step must
    // not be cut to a whole one.
    EXPECT_EQ(mill.front(), Vector2(2, 66));
    EXPECT_EQ(mill.back(), Vector2(42, 66));
}

TEST_F(HousePanel, CostFieldsShowTheFirstUpgradeAndTurnBadBelowIt)
{
    cProfile::setInt(PROFILE_MAX_LAUNCHED_LVL, 10);
    load();
    // One short of the Hut's cost in both resources, so both icons must turn to frame 1. The call
    // with 100 and 2 below then shows that an exact match is enough.
    money(99, 1);
    cHouseView* hut = house(0);
    cHouseView* tent = house(0, 1);
    EXPECT_EQ(hut->getMenField()->m_text, "2");
    EXPECT_EQ(hut->getMatsField()->m_text, "100");
    EXPECT_EQ(hut->getName()->getText(), "") << "a first upgrade without a plan has no name";
    EXPECT_EQ(house(1)->getName()->getText(), "Corner shop");
    EXPECT_EQ(hut->getMenField()->getIcon()->getCurrentFrame(), 1u);
    EXPECT_EQ(hut->getMatsField()->getIcon()->getCurrentFrame(), 1u);
    EXPECT_EQ(tent->getMenField()->m_text, "0");
    money(100, 2);
    EXPECT_EQ(hut->getMenField()->getIcon()->getCurrentFrame(), 0u);
    EXPECT_EQ(hut->getMatsField()->getIcon()->getCurrentFrame(), 0u);
    money(100, 0);
    EXPECT_EQ(tent->getMenField()->getIcon()->getCurrentFrame(), 0u) << "a house without men never turns bad";
}

TEST_F(HousePanel, TheMenFieldHidesWhileWorkersAreNotShown)
{
    cProfile::setInt(PROFILE_MAX_LAUNCHED_LVL, 10);
    // The configuration is replaced in three steps: the old object goes, its document is removed
    // from the XML manager so that the old text is not found again, and the new one is made. All
    // of this comes before load(), so the panel is built under the new value.
    delete cGameConfig::getSingletonPtr();
    cXmlManager::getSingletonPtr()->remove(cGameConfig::CONFIG_FILE, RESOURCE_GROUP_GAME_DATA);
    // The threshold of 11 is above both the launched level 10 and the fixture's level 5, so the
    // workers' count is not shown yet. The fixture's usual threshold of 0 shows it from the start.
    makeConfig("max_unit_size='4' show_worker_param_lvl='11'");
    load();
    house(0)->show();
    EXPECT_FALSE(house(0)->getMenField()->isVisible());
    EXPECT_TRUE(house(0)->getMatsField()->isVisible());
}

TEST_F(HousePanel, AButtonIsActiveExactlyWhileTheLevelCoversItsFirstUpgrade)
{
    cProfile::setInt(PROFILE_MAX_LAUNCHED_LVL, 10);
    load();
    const struct
    {
        // The first two rows each miss one resource by one while the other is covered, which
        // proves that both are needed.
        Int money, men;
        bool active;
    } cases[] = {{99, 2, false}, {100, 1, false}, {100, 2, true}, {500, 9, true}, {0, 0, false}};
    cHouseView* hut = house(0);
    const Color bad(0.5f, 0.5f, 0.5f, 1);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.money) + " money, " + std::to_string(c.men) + " men");
        money(c.money, c.men);
        EXPECT_EQ(hut->isActive(), c.active);
        EXPECT_EQ(hut->getIcon()->getColor(), c.active ? Color::White : bad);
        // Being active and being enabled are separate here. An unaffordable house is greyed and
        // inactive but stays enabled, since disabling it would also take away the tip that
        // explains its cost.
        EXPECT_TRUE(hut->isEnabled()) << "the hover tip still works";
        EXPECT_NE(hut->getOnHover(), nullptr);
    }
    // Missing counts read 0: the tent needs no men, so money alone makes it
    // active.
    m_level->m_resources = cGameResources();
    m_level->m_resources.addItem(RES_MONEY, 10);
    m_panel->update();
    EXPECT_TRUE(house(0, 1)->isActive());
    EXPECT_EQ(house(0, 1)->getMenField()->getIcon()->getCurrentFrame(), 0u);
}

TEST_F(HousePanel, OpeningSlidesTheTabsOutAndRaisesTheRowOneByOne)
{
    cProfile::setInt(PROFILE_MAX_LAUNCHED_LVL, 10);
    load();
    EXPECT_EQ(m_panel->getTabBtn(1)->getPosition(), ANCHOR);
    m_panel->open(true, false);
    EXPECT_TRUE(m_panel->m_moving);
    // The start is the slot mirrored at the screen's lower edge: 2 * 768 - 500 = 1036, well below
    // 768.
    EXPECT_EQ(house(0)->getPosition().y, 2 * SCREEN_HEIGHT - FIRST_SLOT.y) << "the rise starts below the screen";
    run(RISE_TIME);
    EXPECT_EQ(house(0)->getPosition(), FIRST_SLOT) << "button 0 rises in move_up_time";
    EXPECT_NE(house(0, 1)->getPosition(), FIRST_SLOT + NEXT_SLOT) << "button 1 takes a delta longer";
    EXPECT_TRUE(m_panel->m_moving);
    // The tabs need 0.5 seconds from y = 700 to y = 400, so after the 0.25 of the first rise they
    // must be somewhere between the two.
    const Float mid_y = m_panel->getTabBtn(1)->getPosition().y;
    EXPECT_LT(mid_y, ANCHOR.y);
    EXPECT_GT(mid_y, 400);
    EXPECT_EQ(m_panel->getTabBtn(1)->getOnClick(), nullptr) << "a sliding tab takes no press";
    m_frames.frames(int(RISE_DELTA / FRAME), FRAME);
    EXPECT_EQ(house(0, 1)->getPosition(), FIRST_SLOT + NEXT_SLOT);
    // The second button ends at 0.25 + 0.125 = 0.375 seconds, before the tabs arrive at 0.5. While
    // opening, the moving flag therefore follows the row and not the tabs.
    EXPECT_FALSE(m_panel->m_moving) << "the last button's rise ends the switch";
    // The two extra start-up frames in both counts cancel out, leaving just the frames between
    // 0.375 and 0.5 seconds.
    m_frames.frames(framesFor(TABS_TIME) - framesFor(RISE_TIME + RISE_DELTA), FRAME);
    for (UInt i = 0; i < 4; ++i)
    {
        EXPECT_EQ(m_panel->getTabBtn(i)->getPosition(), Vector2(100 + 60.0f * i, 400)) << i;
        EXPECT_NE(m_panel->getTabBtn(i)->getOnClick(), nullptr) << "the slide's end arms the tab";
    }
    // The main button's depth is 0.5. The current tab lies 1 above it and the others 1 below it,
    // and the others also take the inactive colour.
    EXPECT_EQ(m_panel->getTabBtn(0)->getDeep(), 1.5f);
    EXPECT_EQ(m_panel->getTabBtn(1)->getDeep(), -0.5f);
    EXPECT_EQ(m_panel->getTabBtn(1)->getColor(), Color(0.5f, 0.5f, 0.5f, 1));
    // The picture stops 20 past the last house of the row: 100 + 80 + 20 = 200. Its height stays
    // as laid out.
    EXPECT_EQ(m_panel->getBottomPic()->getPosition(), Vector2(FIRST_SLOT.x + NEXT_SLOT.x + 20, 720));
}

TEST_F(HousePanel, TabSwitchesRiseOnlyForANewTabWithHouses)
{
    cProfile::setInt(PROFILE_MAX_LAUNCHED_LVL, 10);
    load(layout("<Tabs><Tab><H Name='Hut'/><H Name='Tent'/></Tab><Tab><H "
                "Name='Shop'/></Tab><Tab/><Tab/></Tabs>"));
    m_panel->open(true, false);
    run(TABS_TIME);
    // The selected tab again: the row stands in place at once, the bottom picture
    // still slides.
    m_panel->getBottomPic()->setPosition(Vector2(0, 720));
    m_panel->onTab(m_panel->getTabBtn(0), false);
    EXPECT_EQ(house(0, 1)->getPosition(), FIRST_SLOT + NEXT_SLOT);
    EXPECT_FALSE(m_panel->m_moving);
    run(TABS_TIME);
    EXPECT_EQ(m_panel->getBottomPic()->getPosition().x, FIRST_SLOT.x + NEXT_SLOT.x + 20);
    // A new tab: its row rises, the other row hides.
    m_panel->onTab(m_panel->getTabBtn(1), true);
    EXPECT_TRUE(m_panel->m_moving);
    EXPECT_FALSE(house(0)->isVisible());
    EXPECT_TRUE(house(1)->isVisible());
    // The second tab has a single house, which rises in 0.25 seconds with no delta, so this time
    // alone ends the switch.
    run(RISE_TIME);
    EXPECT_FALSE(m_panel->m_moving);
    // An empty tab has nothing to rise, so nothing is left moving; its bottom
    // picture goes to base + offset.
    m_panel->onTab(m_panel->getTabBtn(2), true);
    EXPECT_EQ(m_panel->m_current_tab, 2u);
    // The end of the last button's rise is what clears the flag. If an empty tab set it, no button
    // would be there to clear it again.
    EXPECT_FALSE(m_panel->m_moving);
    run(TABS_TIME);
    EXPECT_EQ(m_panel->getBottomPic()->getPosition().x, 20);
}

TEST_F(HousePanel, TheCurrentTabKeepsItsLookWhenThePointerLeavesIt)
{
    load(layout("<Tabs><Tab><H Name='Hut'/></Tab><Tab/><Tab/><Tab/></Tabs>"));
    m_panel->open(true, false);
    run(TABS_TIME);
    cUIButton* current = m_panel->getTabBtn(0);
    // The hovered state doubles as the look of the selected tab, so the pointer's leaving must not
    // reset it. Other tabs do go back to normal.
    ASSERT_EQ(current->getState(), cButtonPrototype::BS_HOVERED);
    // The pointer passes over another tab and leaves both.
    m_panel->getTabBtn(1)->hovered();
    m_panel->getTabBtn(1)->unhovered();
    current->unhovered();
    EXPECT_EQ(current->getState(), cButtonPrototype::BS_HOVERED);
    EXPECT_EQ(m_panel->getTabBtn(1)->getState(), cButtonPrototype::BS_NORMAL);
}

TEST_F(HousePanel, ClosingHidesTheHousesAtOnceAndTheTabsWhenTheirSlidesEnd)
{
    load();
    m_panel->open(true, false);
    run(TABS_TIME);
    m_panel->close();
    EXPECT_TRUE(m_panel->isClosed());
    // Closing keeps the flag set until the tabs are back at the main button, unlike opening, where
    // the row decides. The tabs lose their click handler at once, so a press during the way back
    // cannot switch the row.
    EXPECT_TRUE(m_panel->m_moving);
    EXPECT_FALSE(house(0)->isVisible());
    EXPECT_TRUE(m_panel->getTabBtn(0)->isVisible());
    EXPECT_EQ(m_panel->getTabBtn(0)->getOnClick(), nullptr);
    EXPECT_TRUE(m_panel->getBottomPic()->isVisible());
    run(TABS_TIME);
    EXPECT_FALSE(m_panel->getTabBtn(0)->isVisible());
    EXPECT_EQ(m_panel->getTabBtn(0)->getPosition(), ANCHOR);
    EXPECT_FALSE(m_panel->getBottomPic()->isVisible());
    EXPECT_FALSE(m_panel->m_moving);
}

// A click on a unit closes the build panel whether it is open or not: a closed panel stays
// at rest, and is not counted as moving (which holds back the parameter panel's tips).
TEST_F(HousePanel, ClosingAClosedPanelLeavesItAtRest)
{
    load();
    m_panel->close();
    EXPECT_TRUE(m_panel->isClosed());
    EXPECT_FALSE(m_panel->m_moving);
    // The second half repeats the check for a panel that has been open and has finished closing,
    // since its tabs have moved and been hidden in the meantime.
    m_panel->open(true, false);
    run(TABS_TIME);
    m_panel->close();
    run(TABS_TIME);
    m_panel->close();
    EXPECT_FALSE(m_panel->m_moving);
    EXPECT_FALSE(m_panel->getTabBtn(0)->isVisible());
}

TEST_F(HousePanel, AReleaseOverAnUnlockedAffordableHouseStartsItsDragAndCloses)
{
    cProfile::setInt(PROFILE_MAX_LAUNCHED_LVL, 3);
    load();
    money(1000, 10);
    m_panel->open(true, false);
    run(TABS_TIME);
    // Taken once the row has risen. The same point is used again after the tab switches below,
    // because the Hut returns to the same slot.
    const Vector2 hut = house(0)->getScreenPosition();
    const Vector2 outside = hut + Vector2(0, 200);

    click(hut, outside);
    EXPECT_TRUE(ms_picked.empty()) << "released outside";
    clearEnabledViews();
    // Once the gate names a view, only named views take clicks. An empty gate lets the click
    // through, which is why it is cleared again before the next case.
    addEnabledView(m_panel->getMainBtn());
    click(hut, hut);
    EXPECT_TRUE(ms_picked.empty()) << "the tutorial gate names other views";
    clearEnabledViews();
    money(10, 0);
    click(hut, hut);
    EXPECT_TRUE(ms_picked.empty()) << "unaffordable";
    // The money is restored so that the lock alone can refuse the Garden, which costs only 20 and
    // needs a launched level of 10.
    money(1000, 10);
    m_panel->onTab(m_panel->getTabBtn(2), false);
    click(house(2)->getScreenPosition(), house(2)->getScreenPosition());
    EXPECT_TRUE(ms_picked.empty()) << "locked";
    // None of the refused clicks may close the panel; only a successful pick does.
    EXPECT_FALSE(m_panel->isClosed());

    // With false as the second argument the row stands in its slots at once, so the click can
    // follow without running the slide's frames.
    m_panel->onTab(m_panel->getTabBtn(0), false);
    click(hut, hut);
    EXPECT_EQ(ms_picked, std::vector<String>{"Hut"});
    EXPECT_TRUE(m_panel->isClosed());
}

TEST_F(HousePanel, PointsOnThePanelAreTheMainButtonAndWhileOpenTheTabsAndTheCurrentRow)
{
    cProfile::setInt(PROFILE_MAX_LAUNCHED_LVL, 10);
    load();
    // The resting place of the second tab button: 100 + 60 = 160. While the panel is closed this
    // point must count as the field, although the layout puts a tab there.
    const Vector2 tab(160, 400);
    EXPECT_TRUE(m_panel->pointInRect(ANCHOR));
    EXPECT_FALSE(m_panel->pointInRect(tab)) << "closed";
    m_panel->open(true, false);
    run(TABS_TIME);
    EXPECT_TRUE(m_panel->pointInRect(tab));
    EXPECT_TRUE(m_panel->pointInRect(FIRST_SLOT + NEXT_SLOT));
    m_panel->onTab(m_panel->getTabBtn(1), false);
    // Tab 1 has one house, so its second slot is empty. The hidden Tent still has a position there
    // and must not claim the point.
    EXPECT_FALSE(m_panel->pointInRect(FIRST_SLOT + NEXT_SLOT)) << "the second house of another tab";
    EXPECT_FALSE(m_panel->pointInRect(Vector2(900, 100)));
}

TEST_F(HousePanel, AFullScreenSwitchReopensAnOpenPanelOfAStartedLevel)
{
    load();
    m_panel->onFullScreenChanged(true);
    EXPECT_TRUE(m_panel->isClosed()) << "a closed panel stays closed";
    m_panel->open(true, false);
    run(TABS_TIME);
    // Only the level's state changes between the two switches, so the different results come from
    // it alone.
    m_level->m_level_state = 0;
    m_panel->onFullScreenChanged(true);
    EXPECT_FALSE(m_panel->m_moving) << "a level in state 0 does not re-open";
    m_level->m_level_state = 3;
    m_panel->onFullScreenChanged(false);
    EXPECT_TRUE(m_panel->m_moving) << "the row rises again";
    // Three frames cover just a small part of the half-second slide, so a tab that restarted from
    // y = 700 is still below 600, while one left in place would be at 400.
    m_frames.frames(3, FRAME);
    EXPECT_GT(m_panel->getTabBtn(1)->getPosition().y, 600) << "the tabs slide again from the anchor";
    EXPECT_TRUE(m_engine.isListenerRegistered(m_panel));
}

// A tutorial that shows the tips it is given and records what the panel asks of it.
class cBuildTutor : public cNullTutorialManager
{
public:
    // Takes the place of the current tutorial manager for as long as the object lives and puts the
    // previous one back afterwards. A test makes it a local variable before load(), so the panel
    // meets it from the start.
    cBuildTutor() { installOver(); }
    ~cBuildTutor() override { restorePrevious(); }
    Bool isTutorialOn() const override { return true; }
    Int currentTipId() const override { return current; }
    Bool isTipDone(Int tip) const override { return done.count(tip) != 0; }
    Bool checkAndShow(Int tip, Int, Bool, cView* control, cUnitWPtr, const Vector2&) override
    {
        // The request is recorded before the answer is known, so asked also lists the tips that
        // were refused. A test decides through showable alone which tip appears; done and current
        // do not affect the answer.
        asked.push_back(tip);
        if (!showable.count(tip))
            return false;
        current = tip;
        pointed = control;
        return true;
    }
    void stopCurrentTip() override
    {
        done.insert(current);
        current = -1;
    }
    std::set<Int> showable;
    std::set<Int> done;
    std::vector<Int> asked;
    // The value -1 means that no tip is on screen. Stopping a tip moves its number to done and
    // returns to this value.
    Int current = -1;
    cView* pointed = nullptr;
};

// A level whose unit action panel records that it was closed.
class cPanelGame : public iGame, public iToolPanel
{
public:
    // One object is both the game and its tool panel, and getToolPanel() returns the object
    // itself. The destructor leaves no game installed, so later tests do not reach a dead one.
    cPanelGame() { install(this); }
    ~cPanelGame() override { install(nullptr); }
    Bool isActive() const override { return true; }
    Bool isDragging() const override { return false; }
    Int getMouseState() const override { return mouse_state; }
    void setMouseState(Int state) override { mouse_state = state; }
    void pickupTreasure(cUnitPtr) override {}
    void cheatHideCellPos() override {}
    iToolPanel* getToolPanel() override { return this; }
    void start(cUnitView*) override {}
    void stop() override { ++stopped; }
    Bool isMouseOver() override { return false; }
    Bool isShown() const override { return true; }
    cUnitView* getUnitView() const override { return nullptr; }
    void updateUnitColor() override {}
    // Starts as pressed so that a reset to MOUSE_NONE by the panel can be seen.
    Int mouse_state = MOUSE_PRESSED;
    int stopped = 0;
};

TEST_F(HousePanel, ATabPressClosesTheActionPanelAndLeavesTheFieldUnpressed)
{
    cPanelGame game;
    load();
    m_panel->open(true, false);
    run(TABS_TIME);
    cHousePanel::onTab_s(m_panel->getTabBtn(1));
    EXPECT_EQ(game.stopped, 1);
    EXPECT_EQ(game.mouse_state, iGame::MOUSE_NONE);
    EXPECT_EQ(m_panel->m_current_tab, 1u);
    EXPECT_TRUE(m_panel->m_moving) << "another tab rises";
    cHousePanel::onTab_s(m_panel->getTabBtn(1));
    // No frame runs between the two presses, so the row was still rising. Pressing the current tab
    // again puts it in place and ends that rise.
    EXPECT_FALSE(m_panel->m_moving) << "the current tab again does not";
}

TEST_F(HousePanel, TheMainButtonTogglesThePanelAndEndsItsTip)
{
    cBuildTutor tutor;
    load();
    // Tip 1 is the one that asks for the main button, so pressing the button fulfils it. Tip 5
    // below asks for something else and must survive the same press.
    tutor.current = 1;
    cHousePanel::onMainBtnClick_s(m_panel->getMainBtn());
    EXPECT_FALSE(m_panel->isClosed());
    EXPECT_EQ(tutor.current, -1);
    EXPECT_EQ(tutor.done, std::set<Int>{1});
    tutor.current = 5;
    cHousePanel::onMainBtnClick_s(m_panel->getMainBtn());
    EXPECT_TRUE(m_panel->isClosed());
    EXPECT_EQ(tutor.current, 5) << "other tips stay";
}

TEST_F(HousePanel, OnLevel2OnlyTheFirstTabAnswersUntilTheEcoTabTipIsDone)
{
    cBuildTutor tutor;
    // Level 2 is the only level in these tests where tabs are held back.
    m_level->m_level = 2;
    load();
    m_panel->onTab(m_panel->getTabBtn(1), true);
    EXPECT_EQ(m_panel->m_current_tab, 0u);
    EXPECT_FALSE(house(1)->isVisible());
    // Tip 7 points at the eco tab. Being on screen is enough to free the tabs, otherwise the
    // player could not follow it, and once it is done they stay free.
    tutor.current = 7;
    m_panel->onTab(m_panel->getTabBtn(1), false);
    EXPECT_EQ(m_panel->m_current_tab, 1u) << "while its tip is on screen";
    tutor.current = -1;
    tutor.done.insert(7);
    m_panel->onTab(m_panel->getTabBtn(2), false);
    EXPECT_EQ(m_panel->m_current_tab, 2u);
}

TEST_F(HousePanel, TheBuildPlatformTipComesAfterADestroyAndOpensTheFirstTab)
{
    cBuildTutor tutor;
    tutor.showable = {29};
    load();
    // The count is global, so it is set before both halves and put back to 0 after the call, or
    // later tests would see a destroyed unit.
    s_destroyCount = 0;
    EXPECT_FALSE(m_panel->checkBuildPlatformTutor());
    EXPECT_TRUE(tutor.asked.empty()) << "no destroy yet";
    s_destroyCount = 1;
    // Another tab is selected first, so going back to tab 0 is a real switch whose row rises.
    m_panel->onTab(m_panel->getTabBtn(3), false);
    EXPECT_TRUE(m_panel->checkBuildPlatformTutor());
    s_destroyCount = 0;
    EXPECT_EQ(tutor.pointed, house(0));
    EXPECT_FALSE(m_panel->isClosed());
    EXPECT_EQ(m_panel->m_current_tab, 0u);
    EXPECT_TRUE(m_panel->m_moving) << "the first tab's row rises";
    EXPECT_EQ(s_enabledViews, tEnabledViews{house(0)}) << "only the pointed house takes clicks";
}

TEST_F(HousePanel, ArmedTutorialStepsOfferTheirTipsInOrderUntilOneShows)
{
    cBuildTutor tutor;
    load();
    m_panel->process();
    EXPECT_TRUE(tutor.asked.empty()) << "not armed";
    m_panel->m_tutor_armed = true;
    m_panel->process();
    // All three tips are refused, so the panel asks for every one it may offer at this moment. Tip
    // 2, for the first house, is missing because the panel is closed.
    EXPECT_EQ(tutor.asked, (std::vector<Int>{1, 7, 24})) << "the first house's tip waits for the open panel";
    tutor.asked.clear();
    tutor.showable = {7};
    m_panel->process();
    // Tip 24 is no longer asked for: the first tip that shows ends the round, so two tips never
    // compete for the screen.
    EXPECT_EQ(tutor.asked, (std::vector<Int>{1, 7}));
    EXPECT_EQ(tutor.pointed, m_panel->getTabBtn(2));
    EXPECT_FALSE(m_panel->isClosed()) << "the tabs come out for the eco tab's tip";
    EXPECT_EQ(s_enabledViews, tEnabledViews{m_panel->getTabBtn(2)});
}

TEST_F(HousePanel, TheFirstHouseTipPointsOnlyAtAHouseOnScreen)
{
    // The player opened the panel before the build button's tip and closed it with the
    // button the tip pointed at: the tip about the first house waits until it shows.
    cBuildTutor tutor;
    tutor.showable = {2};
    load();
    m_panel->m_tutor_armed = true;
    m_panel->process();
    // Tip 2 could be shown, yet it is not offered while the houses are hidden. Had it been, the
    // gate would name only a hidden house and the main button would no longer answer.
    EXPECT_TRUE(s_enabledViews.empty()) << "the build button still opens the panel";
    m_panel->open(true, false);
    run(TABS_TIME);
    m_panel->process();
    EXPECT_EQ(tutor.pointed, house(0));
}

TEST_F(HousePanel, PickingTheGardenOnLevel2OffersItsBuildTip)
{
    cBuildTutor tutor;
    tutor.showable = {9};
    cProfile::setInt(PROFILE_MAX_LAUNCHED_LVL, 10);
    m_level->m_level = 2;
    // With tip 7 done the eco tab can be opened on level 2; otherwise onTab() below would stay on
    // the first tab and the click would meet the Hut.
    tutor.done.insert(7);
    load();
    money(1000, 10);
    m_panel->open(true, false);
    m_panel->onTab(m_panel->getTabBtn(2), false);
    run(TABS_TIME);
    tutor.current = 4;
    click(house(2)->getScreenPosition(), house(2)->getScreenPosition());
    EXPECT_EQ(ms_picked, std::vector<String>{"Garden"});
    EXPECT_EQ(tutor.done.count(4), 1u) << "the pick ends the tip that asked for it";
    // Tip 9 is the only request because the armed steps are off in this test, so it comes from the
    // pick itself.
    EXPECT_EQ(tutor.asked, std::vector<Int>{9});
    // The pick closed the panel and hid the house. It is shown again so that the icon's own state
    // is read and not that of its hidden button; the icon object still exists and is only hidden.
    house(2)->show();
    EXPECT_FALSE(house(2)->getNewIcon()->isVisible()) << "a picked house is no longer new";
}
}
