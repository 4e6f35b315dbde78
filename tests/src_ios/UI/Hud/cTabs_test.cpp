/*
 * Tests a tab strip built from an XML layout: where its buttons, headers and labels stand, which
 * look of a tab is visible, and what a press or a direct onTabClick() does. stripLayout() wraps a
 * tab list into a full layout, load() turns it into a parentless strip, and the tests read the
 * result through the accessors of cRecordingTabs. Mouse presses are sent through the input object
 * after showFully(), while checks of position and visibility get by with alphaShow() alone. A tab
 * has two buttons at one place, one per look, and switching tabs swaps which of the two is shown.
 */
#include "UI/Hud/cTabs.h"
#include "UI/Hud/cIconText.h"
#include "UI/Buttons/cUIButton.h"
#include "support/cHeadlessUi.h"
#include "support/xmlText.h"
#include "ui/utils/uiScavenger.h"
#include "ui/views/core/cPicture.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
using namespace ruk;

// These three repeat the numbers in stripLayout() and must change with them. The first tab lands
// at (110, 70), the second at (200, 70) and the third at (290, 70).
const Vector2 BACK(100, 50);
const Vector2 FIRST_TAB = BACK + Vector2(10, 20);
const Vector2 NEXT_TAB(90, 0);

// A strip's layout around its tabs: a back picture at BACK, 80 x 30 tab buttons with
// captions that show the text as given, the first tab 10, 20 from the back and every
// further one 90 to the right. The tab elements are ordered by their names.
std::string stripLayout(const std::string& tabs, const std::string& extra = "")
{
    return "<Strip Visible='true' Enable='true' first_tab_pos='10 20' next_tab_offset='90 0'>"
           "<TabBack Visible='true' Position='100 50' Size='400 60'/>"
           "<CurrentBtn Visible='true' Enable='true' Size='80 30'><Text Localized='false'/></CurrentBtn>"
           "<InactiveBtn Visible='true' Enable='true' Size='80 30'><Text Localized='false'/></InactiveBtn>" +
           extra + tabs + "</Strip>";
}

const char* const THREE_TABS = "<Tabs><A Name='Coins'/><B Name='Houses'/><C Name='Parks'/></Tabs>";
// The widths 50, 51 and 52 differ so that a header can be matched to the tab element it was read
// from.
const char* const WITH_HEADERS = "<Tabs HasHeaders='true' HeaderPos='0 -40'>"
                                 "<A Name='Coins' Size='50 20'/><B Name='Houses' Size='51 20'/>"
                                 "<C Name='Parks' Size='52 20'/></Tabs>";
// Only the first tab has offsets, so the second one shows that a missing TextOffset counts as
// zero.
const char* const WITH_LABELS = "<Tabs><A Name='Coins' TextOffset='5 2' IconOffset='-20 0'/>"
                                "<B Name='Houses'/><C Name='Parks'/></Tabs>";
// Icon sizes 16 and 12 tell which prototype a label was made from.
const char* const LABEL_PROTOS = "<CurrentBtnExt Visible='true' Localized='false'><Icon Size='16 16'/></CurrentBtnExt>"
                                 "<InactiveBtnExt Visible='true' Localized='false'><Icon Size='12 12'/></InactiveBtnExt>";

// A strip of a derived screen that records the tabs it was told of.
class cRecordingTabs : public cTabs
{
public:
    explicit cRecordingTabs(cView* parent) : cTabs(parent) {}

    // Records after the base call, and also records an index the base refuses, so clicks counts
    // calls rather than tab changes.
    void onTabClick(Int clicked_index) override
    {
        cTabs::onTabClick(clicked_index);
        clicks.push_back(clicked_index);
    }

    cUIButton* inactive(size_t i) const { return m_inactive_btns.at(i); }
    cUIButton* current(size_t i) const { return m_current_btns.at(i); }
    const std::vector<cPicture*>& headers() const { return m_headers; }
    const std::vector<sTabLabel>& labels() const { return m_labels; }

    std::vector<Int> clicks;
};

// Tab strips loaded as root views and shown, pressed through the UI's input.
class Tabs : public ::testing::Test, protected cHeadlessUi
{
protected:
    // A test that discards its strip, as one must before loading a second, has to null m_tabs, or
    // the strip would be discarded twice. This body runs before the cHeadlessUi base is destroyed.
    ~Tabs() override
    {
        if (m_tabs)
            cScavenger::discard(m_tabs);
        cScavenger::freeAll();
    }

    cRecordingTabs* load(const std::string& layout)
    {
        m_tabs = new cRecordingTabs(nullptr);
        auto xml = xmlDocument(layout);
        m_tabs->loadXML(xml.get());
        return m_tabs;
    }

    // Fades the strip in and runs frames until it has.
    void showFully()
    {
        m_tabs->alphaShow();
        // Ten frames of 0.125 s give the fade 1.25 s.
        for (int i = 0; i < 10; ++i)
            frame();
    }
    void frame()
    {
        m_time.update(0.125f);
        m_logic.process(0.125f);
    }
    void click(const Vector2& point)
    {
        OIS::MouseState state;
        state.X.abs = int(point.x);
        state.Y.abs = int(point.y);
        const OIS::MouseEvent event(nullptr, state);
        // The pointer is moved to the point before the press, and the frame afterwards lets the
        // logic run on what the input caused.
        m_input.mouseMoved(event);
        m_input.mousePressed(event, OIS::MB_Left);
        m_input.mouseReleased(event, OIS::MB_Left);
        frame();
    }

    static UTFString caption(cUIButton* btn) { return btn->getCaption()->m_text; }
    // The one visible button of tab i.
    cUIButton* shown(size_t i) const
    {
        // Fails the test when both looks or neither are visible, but does not stop it: the result
        // is then the current button if both show and the inactive one if none does.
        EXPECT_NE(m_tabs->inactive(i)->isVisible(), m_tabs->current(i)->isVisible()) << "tab " << i;
        return m_tabs->current(i)->isVisible() ? m_tabs->current(i) : m_tabs->inactive(i);
    }

    cRecordingTabs* m_tabs = nullptr;
};

TEST_F(Tabs, AStripWithoutTabsHasNoCurrentTabAndUpdateChangesNothing)
{
    // A missing Tabs element and an empty one must give the same result: no current tab, reported
    // as -1.
    for (const char* tabs : {"", "<Tabs/>"})
    {
        SCOPED_TRACE(tabs);
        load(stripLayout(tabs));
        EXPECT_EQ(m_tabs->getCurrent(), -1);
        EXPECT_EQ(m_tabs->tabsCount(), 0);
        m_tabs->update();
        EXPECT_EQ(m_tabs->getCurrent(), -1);
        cScavenger::discard(m_tabs);
        m_tabs = nullptr;
    }
}

TEST_F(Tabs, ThreeTabsStandInARowWithTheFirstInItsCurrentLook)
{
    load(stripLayout(THREE_TABS));
    m_tabs->alphaShow();
    ASSERT_EQ(m_tabs->tabsCount(), 3);
    EXPECT_EQ(m_tabs->getCurrent(), 0);
    EXPECT_EQ(shown(0), m_tabs->current(0));
    EXPECT_EQ(m_tabs->current(0)->getPosition(), FIRST_TAB);
    EXPECT_TRUE(m_tabs->current(0)->isEnabled());
    EXPECT_FALSE(m_tabs->inactive(0)->isEnabled());
    EXPECT_EQ(caption(m_tabs->current(0)), "Coins");
    const std::vector<UTFString> names = {"Coins", "Houses", "Parks"};
    for (size_t i = 1; i < 3; ++i)
    {
        EXPECT_EQ(shown(i), m_tabs->inactive(i));
        EXPECT_EQ(m_tabs->inactive(i)->getPosition(), FIRST_TAB + Float(i) * NEXT_TAB);
        EXPECT_EQ(caption(m_tabs->inactive(i)), names[i]);
        EXPECT_EQ(m_tabs->inactive(i)->m_userData, i);
    }
    EXPECT_TRUE(m_tabs->clicks.empty()) << "loading presses no tab";
}

TEST_F(Tabs, PressingATabMakesItCurrentAndPressingItAgainRepeats)
{
    load(stripLayout(THREE_TABS));
    showFully();
    const Vector2 third = FIRST_TAB + 2 * NEXT_TAB;
    click(third);
    EXPECT_EQ(m_tabs->getCurrent(), 2);
    EXPECT_EQ(shown(2), m_tabs->current(2));
    EXPECT_EQ(m_tabs->current(2)->getPosition(), third);
    EXPECT_EQ(caption(m_tabs->current(2)), "Parks");
    EXPECT_EQ(shown(0), m_tabs->inactive(0));
    // The tab is already current, yet onTabClick() runs again, so the record holds 2 twice.
    click(third);
    EXPECT_EQ(m_tabs->clicks, (std::vector<Int>{2, 2}));
    click(FIRST_TAB);
    EXPECT_EQ(m_tabs->clicks, (std::vector<Int>{2, 2, 0}));
}

TEST_F(Tabs, AnIndexOutsideTheTabsIsLoggedAndIgnored)
{
    load(stripLayout(THREE_TABS));
    // Starting at tab 1 makes a jump to the first or last tab noticeable. With three tabs, -1 and
    // 3 are the nearest indices outside the range.
    m_tabs->onTabClick(1);
    for (Int bad : {-1, 3})
    {
        m_log.clear();
        m_tabs->onTabClick(bad);
        EXPECT_EQ(m_tabs->getCurrent(), 1);
        EXPECT_EQ(shown(1), m_tabs->current(1));
        ASSERT_EQ(m_log.lines().size(), 1u);
        EXPECT_NE(m_log.lines()[0].find("Error: cTabs::onTabClick: there is no tab " + std::to_string(bad)),
                  std::string::npos)
            << m_log.lines()[0];
    }
}

TEST_F(Tabs, HeadersShowOnlyTheCurrentTabsAllAtOnePlace)
{
    load(stripLayout(WITH_HEADERS));
    m_tabs->alphaShow();
    ASSERT_EQ(m_tabs->headers().size(), 3u);
    for (Int current : {0, 2})
    {
        m_tabs->onTabClick(current);
        for (size_t i = 0; i < 3; ++i)
        {
            cPicture* header = m_tabs->headers()[i];
            EXPECT_EQ(header->isVisible(), Int(i) == current) << "header " << i;
            // HeaderPos counts from the back picture, not from the tab: (100, 50) plus (0, -40)
            // gives (100, 10).
            EXPECT_EQ(header->getPosition(), BACK + Vector2(0, -40));
            EXPECT_EQ(header->getSize(), Vector2(Float(50 + i), 20)) << "its layout is the tab element";
        }
    }
}

TEST_F(Tabs, LabelsCarryTheNamesOverEmptyCaptions)
{
    load(stripLayout(WITH_LABELS, LABEL_PROTOS));
    m_tabs->alphaShow();
    ASSERT_EQ(m_tabs->labels().size(), 3u);
    // A reference into the label vector. addTab() below grows that vector, so the checks after it
    // fetch labels() anew.
    const cTabs::sTabLabel& first = m_tabs->labels()[0];
    EXPECT_EQ(first.current->m_text, "Coins");
    EXPECT_EQ(first.inactive->m_text, "Coins");
    EXPECT_TRUE(first.current->isVisible());
    EXPECT_FALSE(first.inactive->isVisible());
    // The label stands at (110, 70) plus (5, 2), so (115, 72); the icon's offset then counts from
    // the label and gives (95, 72).
    EXPECT_EQ(first.current->getPosition(), FIRST_TAB + Vector2(5, 2));
    EXPECT_EQ(first.current->getIcon()->getPosition(), FIRST_TAB + Vector2(5, 2) + Vector2(-20, 0));
    EXPECT_EQ(first.current->getIcon()->getSize(), Vector2(16, 16));
    EXPECT_EQ(first.inactive->getIcon()->getSize(), Vector2(12, 12));
    const cTabs::sTabLabel& second = m_tabs->labels()[1];
    EXPECT_TRUE(second.inactive->isVisible());
    EXPECT_EQ(second.inactive->getPosition(), FIRST_TAB + NEXT_TAB);
    for (size_t i = 0; i < 3; ++i)
    {
        // The name moves from the button caption to the label; left in both, it would be drawn
        // twice.
        EXPECT_EQ(caption(m_tabs->inactive(i)), "");
        EXPECT_EQ(caption(m_tabs->current(i)), "");
    }

    m_tabs->addTab("Extra");
    ASSERT_EQ(m_tabs->labels().size(), 4u) << "a tab added later gets its labels too";
    m_tabs->onTabClick(3);
    EXPECT_TRUE(m_tabs->labels()[3].current->isVisible());
    EXPECT_EQ(m_tabs->labels()[3].current->m_text, "Extra");
}

TEST_F(Tabs, WithoutACurrentLabelPrototypeTheOtherLabelSettingsAreIgnored)
{
    // With CurrentBtnExt absent, the inactive prototype and the TextOffset have no effect, and the
    // names stay in the captions.
    load(stripLayout(WITH_LABELS, "<InactiveBtnExt Visible='true' Localized='false'/>"));
    EXPECT_TRUE(m_tabs->labels().empty());
    EXPECT_EQ(caption(m_tabs->current(0)), "Coins");
    EXPECT_EQ(m_tabs->current(0)->getPosition(), FIRST_TAB);
}

TEST_F(Tabs, AddingATabMakesTheFirstTabCurrentAgain)
{
    load(stripLayout(THREE_TABS));
    // Leaves tab 0 first, so that the return to it can only come from addTab().
    m_tabs->onTabClick(2);
    m_tabs->addTab("More");
    EXPECT_EQ(m_tabs->getCurrent(), 0);
    EXPECT_EQ(m_tabs->tabsCount(), 4);
    EXPECT_EQ(m_tabs->inactive(3)->m_userData, 3u);
}
}
