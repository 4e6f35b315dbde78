/*
 * Fills list boxes from layout text or through addItem, then reads back which rows are visible,
 * where they stand and which index each one reports. The fixture attaches a callback that stores
 * reports in one shared vector, cleared before each test. Most tests call the list's static
 * handlers directly, while two send pointer events through the whole button path. Removed rows go
 * through the scavenger, so tests that care about a row's lifetime call cScavenger::freeAll()
 * themselves.
 */
#include "ruk/components/ui/views/widgets/buttonTestSupport.h"
#include "support/cLogCapture.h"
#include "support/xmlText.h"
#include "ui/utils/uiScavenger.h"
#include "ui/views/widgets/cListBox.h"
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

// The list window, its arrows and the reported rows. No font is loaded: rows are read
// back by their captions' texts, places and visibility.
namespace
{
using namespace buttonTest;
using namespace ruk;

// A list centred at (200, 300) whose window is 200 high with rows 50 apart: four rows.
const std::string FOUR_ROWS = "Enable='true' Position='200 300' TopLeft='0 0' BottomRight='300 200' Interlinear='50'";
// This button is the row prototype: addItem copies it, so its size turns up on every row.
// Localized is off so that captions such as "row 0" stay as given.
const std::string ROW = "<Button Enable='true' Size='100 40'><Text Localized='false'/></Button>";

typedef std::vector<std::pair<UInt, cListBox*>> tSelections;

// A plain function pointer cannot capture a test's locals, so the callbacks reach their record
// through this function's static vector.
tSelections& selections()
{
    static tSelections calls;
    return calls;
}

void recordSelection(UInt index, cListBox* list) { selections().push_back({index, list}); }

class ListBox : public cButtonFixture
{
protected:
    void SetUp() override
    {
        cButtonFixture::SetUp();
        selections().clear();
    }
    void TearDown() override
    {
        cButtonFixture::TearDown();
        // Runs after the base teardown, so that anything handed to the scavenger during that step
        // is freed too.
        cScavenger::freeAll();
    }

    cListBox* load(const std::string& attributes, const std::string& children = ROW)
    {
        cListBox* list = new cListBox(m_screen.get());
        // The document is a temporary destroyed at the end of this statement, so its pointer is
        // good only for the loadXML call.
        list->loadXML(xmlDocument("<List " + attributes + ">" + children + "</List>").get());
        list->show();
        list->m_on_item_select = recordSelection;
        return list;
    }
    // Captions carry the insertion number: filled(3) adds "row 0", "row 1" and "row 2". After a
    // removal the caption still tells which row it was, while its index may have changed.
    cListBox* filled(UInt count, const std::string& attributes = FOUR_ROWS)
    {
        cListBox* list = load(attributes);
        for (UInt i = 0; i < count; ++i)
            list->addItem(UTFString("row " + std::to_string(i)));
        return list;
    }

    // The rows on screen, by caption, from the top.
    static std::vector<std::string> shown(const cListBox& list)
    {
        std::vector<std::string> texts;
        for (cTextButton* row : list.getRows())
            if (row->isVisible())
                texts.push_back(row->getCaption()->m_text.asUTF8());
        return texts;
    }
    static std::vector<UInt> indexes(const cListBox& list)
    {
        // m_userData holds the index that a row reports when selected, so this shows the numbering
        // separately from the order of the captions.
        std::vector<UInt> result;
        for (cTextButton* row : list.getRows())
            result.push_back(row->m_userData);
        return result;
    }
    // A click on a row as the button reports it.
    static void click(cView* row) { cListBox::onItemSelect(row); }
};

// Both ends are included: rowNames(1, 4) gives the four names "row 1" to "row 4".
std::vector<std::string> rowNames(UInt first, UInt last)
{
    std::vector<std::string> names;
    for (UInt i = first; i <= last; ++i)
        names.push_back("row " + std::to_string(i));
    return names;
}

// The steps a window case can apply. Only FIRST_LINE uses the number paired with it; the arrow
// steps ignore theirs.
enum eScroll
{
    NO_SCROLL,
    SCROLL_UP,
    SCROLL_DOWN,
    FIRST_LINE
};

// One scrolling scenario and the window expected after its last step. firstShown and lastShown are
// both inclusive, and firstShown is also the value getFirstLine() must return.
struct sWindowCase
{
    std::string name;
    UInt rows;
    std::vector<std::pair<eScroll, UInt>> scrolls;
    UInt firstShown;
    UInt lastShown;
    Bool upShown;
    Bool downShown;
};

class ListBoxWindow : public ListBox, public ::testing::WithParamInterface<sWindowCase>
{
};

TEST_P(ListBoxWindow, ShowsAFullWindowFromTheFirstLine)
{
    const sWindowCase& c = GetParam();
    cListBox* list = filled(c.rows);
    // The steps run in order and nothing is checked between them, so only the final window counts.
    for (const auto& scroll : c.scrolls)
    {
        switch (scroll.first)
        {
        case SCROLL_UP: cListBox::onUpButton(list->getUpButton()); break;
        case SCROLL_DOWN: cListBox::onDownButton(list->getDownButton()); break;
        case FIRST_LINE: list->setFirstLine(scroll.second); break;
        case NO_SCROLL: break;
        }
    }
    EXPECT_EQ(shown(*list), rowNames(c.firstShown, c.lastShown));
    EXPECT_EQ(list->getFirstLine(), c.firstShown);
    EXPECT_EQ(list->getUpButton()->isVisible(), c.upShown);
    EXPECT_EQ(list->getDownButton()->isVisible(), c.downShown);
    // The window starts half a row below its top edge, one row every 50 units.
    Float y = 300 - 100 + 25;
    // The first visible row stands at y 225 whatever its index. With firstShown 2, rows 2 to 5
    // stand at 225, 275, 325 and 375.
    for (UInt i = c.firstShown; i <= c.lastShown; ++i, y += 50)
        EXPECT_EQ(list->getRows()[i]->getPosition(), Vector2(200, y)) << "row " << i;
}

// Four rows fit, so the highest first line is the row count less four, and never below zero. With
// six rows it is 2, which is where both a third step down and a first line of 100 end up. With
// three or four rows it is 0 and neither arrow shows.
INSTANTIATE_TEST_SUITE_P(
    Cases, ListBoxWindow,
    ::testing::Values(sWindowCase{"sixRowsFromTheTop", 6, {}, 0, 3, false, true},
                      sWindowCase{"downOnce", 6, {{SCROLL_DOWN, 0}}, 1, 4, true, true},
                      sWindowCase{"downTwiceReachesTheEnd", 6, {{SCROLL_DOWN, 0}, {SCROLL_DOWN, 0}}, 2, 5, true, false},
                      sWindowCase{"downPastTheEndIsCorrected", 6, {{SCROLL_DOWN, 0}, {SCROLL_DOWN, 0}, {SCROLL_DOWN, 0}}, 2, 5, true, false},
                      sWindowCase{"downThenUp", 6, {{SCROLL_DOWN, 0}, {SCROLL_DOWN, 0}, {SCROLL_UP, 0}}, 1, 4, true, true},
                      sWindowCase{"upAtTheTopStays", 6, {{SCROLL_UP, 0}}, 0, 3, false, true},
                      sWindowCase{"firstLineFarBeyond", 6, {{FIRST_LINE, 100}}, 2, 5, true, false},
                      sWindowCase{"firstLineInside", 6, {{FIRST_LINE, 1}}, 1, 4, true, true},
                      sWindowCase{"fewerRowsThanRoom", 3, {{FIRST_LINE, 2}}, 0, 2, false, false},
                      sWindowCase{"exactlyFull", 4, {{SCROLL_DOWN, 0}}, 0, 3, false, false}),
    [](const ::testing::TestParamInfo<sWindowCase>& info) { return info.param.name; });

TEST_F(ListBox, EmptyListHidesBothArrows)
{
    cListBox* list = filled(6);
    // Scrolling first gives clear() a first line other than zero to reset. If it stayed at 1, the
    // row added afterwards would lie above the window.
    cListBox::onDownButton(list->getDownButton());
    list->clear();
    EXPECT_TRUE(list->getRows().empty());
    EXPECT_FALSE(list->getUpButton()->isVisible());
    EXPECT_FALSE(list->getDownButton()->isVisible());
    list->addItem(UTFString("again"));
    EXPECT_EQ(shown(*list), std::vector<std::string>{"again"});
    EXPECT_EQ(list->getFirstLine(), 0u);
}

TEST_F(ListBox, StringsOfTheLayoutBecomeRows)
{
    cListBox* list = load(FOUR_ROWS + " MaxRows='7'",
                          ROW + "<Strings Count='3' str0='Ann' str1='Bo' str2='Zo&#xEB;'/>");
    EXPECT_EQ(list->getType(), 19);
    // The character reference &#xEB; arrives as one letter, which takes the two bytes C3 AB in
    // UTF-8.
    EXPECT_EQ(shown(*list), (std::vector<std::string>{"Ann", "Bo", "Zo\xC3\xAB"}));
    EXPECT_EQ(indexes(*list), (std::vector<UInt>{0, 1, 2}));
    // The prototype serves only as a source for copies and must not appear as a row of its own.
    EXPECT_FALSE(list->getRowPrototype()->isVisible());
    for (cTextButton* row : list->getRows())
    {
        EXPECT_EQ(row->getParent(), list);
        EXPECT_EQ(row->getSize(), Vector2(100, 40)) << "a copy of the prototype";
    }
    tDebugInfo info;
    list->getDebugInfo(info);
    EXPECT_EQ(info["Type"], "19");
    EXPECT_EQ(info["Max_rows"], "7");
    EXPECT_EQ(info["Top_left"], "0 0");
    EXPECT_EQ(info["Bottom_right"], "300 200");
}

// A count far beyond the strings named used to make billions of rows.
TEST_F(ListBox, ACountBeyondTheNamedStringsIsCut)
{
    // The capture has to exist before the list is loaded, because the message is written during
    // loading. Only str0 and str1 are named, so the count drops to 2.
    cLogCapture log;
    cListBox* list = load(FOUR_ROWS, ROW + "<Strings Count='4000000000' str0='Ann' str1='Bo'/>");
    EXPECT_EQ(list->getRows().size(), 2u);
    EXPECT_TRUE(log.contains("attribute \"Count\" of element \"Strings\" is 4000000000"));
}

TEST_F(ListBox, SelectingARowReportsItsIndexAndTheList)
{
    cListBox* list = filled(4);
    // Indexes start at 0, so this is the third row.
    click(list->getRows()[2]);
    EXPECT_EQ(selections(), (tSelections{{2, list}}));
    list->m_on_item_select = nullptr;
    click(list->getRows()[1]);
    EXPECT_EQ(selections().size(), 1u) << "without a callback nothing is reported";
}

TEST_F(ListBox, ClickOnAShownRowReportsItOnce)
{
    cListBox* list = filled(6);
    // Row 1 is the second from the top: 50 lower than row 0 at y 225.
    move(200, 275);
    press(200, 275);
    release(200, 275);
    endFrame();
    EXPECT_EQ(selections(), (tSelections{{1, list}}));
}

// Rows behind a removed one move up: each reports its position in the list, and a
// later row does not share an index with an older one.
TEST_F(ListBox, RemovalRenumbersTheRowsBehind)
{
    cListBox* list = filled(4);
    // The cast picks the overload that removes by index; the UTFString overload removes by
    // caption. Here "row 2" and "row 3" move to indexes 1 and 2.
    list->removeItem(UInt(1));
    EXPECT_EQ(indexes(*list), (std::vector<UInt>{0, 1, 2}));
    list->removeItem(UTFString("row 0"));
    // Two rows are left at this point, so the new one gets index 2 although its caption says 4.
    // Numbering by rows ever added would give it a different index.
    list->addItem(UTFString("row 4"));
    EXPECT_EQ(indexes(*list), (std::vector<UInt>{0, 1, 2}));
    EXPECT_EQ(shown(*list), (std::vector<std::string>{"row 2", "row 3", "row 4"}));
    click(list->getRows()[2]);
    EXPECT_EQ(selections(), (tSelections{{2, list}}));
    // findItem returns the current index, not the number in the caption, and -1 when no row has
    // that text.
    EXPECT_EQ(list->findItem(UTFString("row 4")), 2);
    EXPECT_EQ(list->findItem(UTFString("row 1")), -1);
    list->removeItem(UTFString("no such row"));
    EXPECT_EQ(list->getRows().size(), 3u);
}

TEST_F(ListBox, RemovedRowIsHiddenAtOnceAndDeletedAtTheEndOfTheFrame)
{
    cListBox* list = filled(4);
    cTextButton* row = list->getRows()[1];
    list->removeItem(UInt(1));
    // The row is already out of the list but its object lives on until the scavenger runs, which
    // lets a callback still running on that row finish.
    EXPECT_TRUE(cUI::isAlive(row));
    EXPECT_FALSE(row->isVisible());
    cScavenger::freeAll();
    EXPECT_FALSE(cUI::isAlive(row));
}

// The owner removes the chosen row from inside the row's own callback, as a profile
// list does when a profile is deleted.
void removeChosen(UInt index, cListBox* list)
{
    // Recorded before the removal, while the index still names the chosen row.
    recordSelection(index, list);
    list->removeItem(index);
}

TEST_F(ListBox, RowMayRemoveItselfFromItsOwnCallback)
{
    cListBox* list = filled(4);
    list->m_on_item_select = removeChosen;
    move(200, 275);
    press(200, 275);
    release(200, 275);
    endFrame();
    // The row is freed only after the click has been handled in full, so the checks below see the
    // list without it.
    cScavenger::freeAll();
    EXPECT_EQ(selections(), (tSelections{{1, list}}));
    EXPECT_EQ(shown(*list), (std::vector<std::string>{"row 0", "row 2", "row 3"}));
    EXPECT_EQ(indexes(*list), (std::vector<UInt>{0, 1, 2}));
}

TEST_F(ListBox, RemovingPastTheEndIsReportedAndChangesNothing)
{
    cListBox* list = filled(2);
    cLogCapture log;
    list->removeItem(UInt(2));
    // The cast wraps to the largest unsigned value, which is also past the end. Its message names
    // another number, so the count of one below concerns row 2 alone.
    list->removeItem(UInt(-1));
    EXPECT_EQ(list->getRows().size(), 2u);
    EXPECT_EQ(log.count("Error: List box: no row 2 to remove, the list has 2"), 1u);
}

// A layout without a pitch would leave no window; the list keeps the pitch it had.
TEST_F(ListBox, PitchThatIsNotPositiveIsRefused)
{
    for (const char* pitch : {"0", "-10"})
    {
        cLogCapture log;
        cListBox* list = load("Enable='true' Position='200 300' TopLeft='0 0' BottomRight='300 200' Interlinear='" +
                              std::string(pitch) + "'");
        // The list is new in each pass, so 50 is the pitch it had before loading. That pitch gives
        // the 200 high window its four rows, hence rows 0 to 3 below.
        EXPECT_FLOAT_EQ(list->getInterlinear(), 50) << pitch;
        EXPECT_EQ(log.count("Error: List box: Interlinear must be a positive distance, not '" + std::string(pitch) +
                            "'; keeping 50"),
                  1u)
            << pitch;
        for (int i = 0; i < 6; ++i)
            list->addItem(UTFString("row " + std::to_string(i)));
        EXPECT_EQ(shown(*list), rowNames(0, 3)) << pitch;
        list->hide();
    }
}

TEST_F(ListBox, UpsideDownWindowShowsNoRow)
{
    cListBox* list = filled(3, "Enable='true' Position='200 300' TopLeft='0 200' BottomRight='300 0'");
    // The height comes to 0 - 200 = -200. The row count is unsigned, so it has to end at 0 rather
    // than wrap to a huge number.
    EXPECT_EQ(list->getWindowRows(), 0u);
    EXPECT_TRUE(shown(*list).empty());
    // The handler does not look at visibility: a row outside the window still reports its index.
    click(list->getRows()[0]);
    EXPECT_EQ(selections(), (tSelections{{0, list}}));
}

// A row is told once that it is not hovered when it is added.
int s_unhovers = 0;
void countUnhover(cView*) { ++s_unhovers; }

TEST_F(ListBox, AddedRowHearsItsUnhoverCallbackOnce)
{
    cListBox* list = load(FOUR_ROWS);
    s_unhovers = 0;
    // Set on the prototype because the row does not exist until addItem copies it. The copy has to
    // carry the callback for the count to reach 1.
    list->getRowPrototype()->setOnUnhover(countUnhover);
    list->addItem(UTFString("one"));
    EXPECT_EQ(s_unhovers, 1);
}
}
