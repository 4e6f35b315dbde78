/*
 * Checks a paging scroll pad without a display. The fixture builds a pad from XML text under a
 * shown screen and hands it a separate content picture. Tests then send mouse events or call the
 * arrows' callbacks, step the clock frame by frame, and compare the content's position, the page,
 * the markers and the slider. Page changes, arrivals and clicks come back through plain callbacks
 * into global lists that the fixture empties for each test. Moves take time, so a test runs enough
 * frames before it looks at where the content ended.
 */
#include "UI/Map/ScrollPad.h"
#include "UI/Buttons/cUIButton.h"
#include "support/cHeadlessUi.h"
#include "support/xmlText.h"
#include "ui/utils/uiScavenger.h"
#include "ui/views/core/cPicture.h"
#include "support/cUiFrames.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace
{
using namespace ruk;

// Frames the action controller takes before a tween's time starts to run: it starts the
// action, then the tween applies its start.
const int LEAD_IN = 2;
// The content moves against the step, so page n stands at -300 * n. A sixth of the step, the drag
// length that decides a page turn, is 50.
const Vector2 PAGE_STEP(300, 0);

// A pad's layout: arrows, a row of page markers (the place pictures are 11 units wide,
// which tells them from the other pictures), a page icon, a slider and a mask.
std::string padLayout(const std::string& attributes)
{
    // The caller's attributes land inside the opening tag and must not repeat one already there,
    // since XML allows a name once per element. The 0.5 s page time is what the frame counts below
    // are worked out from.
    return "<Pad Visible='true' Enable='true' change_page_time='0.5' first_page_pos='100 50' page_offset='20 0' " +
           attributes +
           ">"
           "<LeftBtn Visible='true' Enable='true' Position='20 300' Size='32 32'/>"
           "<RightBtn Visible='true' Enable='true' Position='980 300' Size='32 32'/>"
           "<PlaceProto Visible='true' Size='11 11'/>"
           "<PageIcon Visible='true' Size='7 7'/>"
           "<SliderIcon Visible='true' Size='16 8'/>"
           "<BackMask Visible='true' Size='600 400' Position='500 300'/>"
           "</Pad>";
}

// Global because the pad takes plain functions, which carry no pointer to the fixture. A stored
// pad pointer can outlive its pad, so the tests read just the page number.
std::vector<std::pair<cScrollPad*, Int>> g_changed, g_reached;
std::vector<Vector2> g_clicks;
void onChanged(cScrollPad* pad, Int page) { g_changed.emplace_back(pad, page); }
void onReached(cScrollPad* pad, Int page) { g_reached.emplace_back(pad, page); }
void onClicked(cScrollPad*, Vector2 point) { g_clicks.push_back(point); }

// Pads under a shown screen, moving a content picture, driven through the UI's input and
// run frame by frame on the engine clock.
class ScrollPad : public ::testing::Test, protected cHeadlessUi
{
protected:
    ScrollPad() : m_screen(new cPicture(nullptr)), m_content(new cPicture(nullptr))
    {
        m_screen->show();
        m_screen->enable();
        g_changed.clear();
        g_reached.clear();
        g_clicks.clear();
    }
    ~ScrollPad() override
    {
        // Both pictures were made without a parent, so no other view takes care of them and the
        // fixture has to discard them itself.
        cScavenger::discard(m_screen);
        cScavenger::discard(m_content);
        cScavenger::freeAll();
    }

    // A pad of that many pages from the layout with those attributes, given the content
    // with the client's settings applied before initDrag.
    cScrollPad* make(size_t pages, const std::string& attributes = "", const Vector2& step = PAGE_STEP,
                     void (*settings)(cScrollPad*) = nullptr)
    {
        m_pad = new cScrollPad(m_screen, pages);
        auto xml = xmlDocument(padLayout(attributes));
        m_pad->loadXML(xml.get());
        if (settings)
            settings(m_pad);
        // The order matters: the layout is loaded first, the client's settings may then replace
        // its values, and initDrag works from the result.
        m_pad->initDrag(m_content, step);
        // The callbacks go in after initDrag, so whatever it might report is not recorded and the
        // lists start with the test's own actions.
        m_pad->setOnPageChanged(onChanged);
        m_pad->setOnPageReached(onReached);
        m_pad->setOnPadClicked(onClicked);
        m_pad->setActive(true);
        return m_pad;
    }

    void frames(int count, Float dt = FRAME)
    {
        for (int i = 0; i < count; ++i)
        {
            // The clock moves before the logic runs, so actions processed in this frame see its
            // time.
            m_time.update(dt);
            m_logic.process(dt);
        }
    }
    // Until every move has ended.
    void settle() { frames(LEAD_IN + 8); }

    // An event refers to its state: the state lives as long as the fixture.
    const OIS::MouseEvent& at(Float x, Float y)
    {
        // Every call overwrites the one shared state and returns the same event, so an earlier
        // result shows the newest point too. Coordinates are cut to whole units.
        m_state.X.abs = int(x);
        m_state.Y.abs = int(y);
        return m_event;
    }
    bool press(Float x, Float y) { return m_input.mousePressed(at(x, y), OIS::MB_Left); }
    // The pad's own answer to a press; the UI's answer includes every button's.
    bool padPress(Float x, Float y) { return cScrollPad::mouseDown_s(m_pad, at(x, y), OIS::MB_Left); }
    // A move in its own frame of dt.
    bool moveTo(Float x, Float y, Float dt = FRAME)
    {
        // The frame passes before the event, so dt is the time between the previous event and this
        // move. The fling tests set the drag speed with it.
        frames(1, dt);
        return m_input.mouseMoved(at(x, y));
    }
    bool release(Float x, Float y) { return m_input.mouseReleased(at(x, y), OIS::MB_Left); }
    void drag(Float dx, Float dy = 0)
    {
        // The whole distance is covered by a single move event, and the release comes at the same
        // point with no frame between them.
        press(500, 300);
        moveTo(500 + dx, 300 + dy);
        release(500 + dx, 300 + dy);
    }
    static void pressArrow(cUIButton* arrow)
    {
        // Calls the callback directly, so neither the arrow's place nor its visibility plays a
        // part. An arrow without a callback is passed over, which makes a press on it do nothing.
        if (cButtonPrototype::tCallback callback = arrow->getOnClick())
            callback(arrow);
    }

    Float contentX() const { return m_content->getPosition().x; }
    std::vector<Float> markersX() const
    {
        std::vector<Float> xs;
        for (cView* child : m_pad->getChildren())
        {
            cPicture* picture = dynamic_cast<cPicture*>(child);
            // Only visible markers count, so an empty result means that none is shown.
            if (picture && picture->isVisible() && picture->getSize() == Vector2(11, 11))
                xs.push_back(picture->getPosition().x);
        }
        // Sorted so that the expected values don't depend on the order of the children.
        std::sort(xs.begin(), xs.end());
        return xs;
    }

    cPicture* m_screen;
    cPicture* m_content;
    cScrollPad* m_pad = nullptr;
    OIS::MouseState m_state;
    // Declared after m_state because members are constructed in that order and the event is built
    // from the state.
    const OIS::MouseEvent m_event{nullptr, m_state};
};

TEST(IsPointInRect, EdgesAreInsideAndOneUnitOutOrANaNIsNot)
{
    // The second vector is the far corner, not a size: with a size the right edge would be 120 and
    // the point at 111 would be inside.
    const cRect rect(Vector2(10, 20), Vector2(110, 70));
    const Float nan = std::numeric_limits<Float>::quiet_NaN();
    // A NaN fails every ordered comparison, so a check written as "not left of, not right of"
    // would let it in. The last two rows guard against that.
    const struct
    {
        Vector2 point;
        bool inside;
    } cases[] = {{{10, 40}, true},  {{110, 40}, true},  {{50, 20}, true},  {{50, 70}, true},  {{10, 20}, true},
                 {{110, 70}, true}, {{9, 40}, false},   {{111, 40}, false}, {{50, 19}, false}, {{50, 71}, false},
                 {{nan, 40}, false}, {{50, nan}, false}};
    for (const auto& c : cases)
        EXPECT_EQ(isPointInRect(c.point, rect), c.inside) << c.point.x << ", " << c.point.y;
}

TEST_F(ScrollPad, ADragTurnsThePageBeyondASixthOfItOrReportsAClick)
{
    // With a step of 300 the limit is 300 / 6 = 50, and it is exclusive: -50 slides back and -51
    // turns the page. The last row expects the click at the press point (500, 300), not at the
    // release point (400, 300).
    const struct
    {
        const char* what;
        const char* attributes;
        size_t from;
        Float dx;
        Int page;
        std::vector<Vector2> clicks;
    } cases[] = {
        {"no reaction distance: never a click", "min_dx_reaction='0'", 0, 0, 0, {}},
        {"a press and release in place", "min_dx_reaction='8'", 0, 0, 0, {Vector2(500, 300)}},
        {"a left drag of a sixth slides back", "min_dx_reaction='8'", 0, -50, 0, {}},
        {"a longer left drag goes to the next page", "min_dx_reaction='8'", 0, -51, 1, {}},
        {"a right drag goes to the previous page", "min_dx_reaction='8'", 1, 51, 0, {}},
        {"at the last page it stays", "min_dx_reaction='8'", 2, -51, 2, {}},
        {"without scrolling a drag is a click", "min_dx_reaction='8' ScrollEnabled='false'", 0, -100, 0,
         {Vector2(500, 300)}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The content outlives each case's pad, so it is put back by hand before the next pad
        // takes it over.
        m_content->setPosition(Vector2::ZERO);
        make(3, c.attributes);
        m_pad->setPageNumber(c.from);
        g_clicks.clear();
        drag(c.dx);
        settle();
        EXPECT_EQ(g_clicks, c.clicks);
        EXPECT_EQ(m_pad->getPage(), c.page);
        EXPECT_EQ(contentX(), -300 * c.page);
        cScavenger::discard(m_pad);
        // One frame lets the discarded pad go, along with its mouse bindings, so the next case's
        // events reach its own pad alone.
        frames(1);
    }
}

TEST_F(ScrollPad, AMoveTakesTheChangeTimeAndARequestMidMoveStartsWhereTheContentStands)
{
    make(3);
    pressArrow(m_pad->getRightBtn());
    EXPECT_EQ(m_pad->getPage(), 1) << "an arrow's page counts at once";
    // After the lead-in two frames make 0.25 s, so a frame is 0.125 s and a full move needs four
    // of them. The content has covered half of 300.
    frames(LEAD_IN + 2);
    EXPECT_FLOAT_EQ(contentX(), -150) << "halfway at 0.25 s of 0.5";
    EXPECT_TRUE(g_reached.empty());

    // The new move starts at -150 and again takes the full 0.5 s, so two timed frames later half
    // of that way is left, -75.
    pressArrow(m_pad->getLeftBtn());
    frames(LEAD_IN + 2);
    EXPECT_FLOAT_EQ(contentX(), -75) << "halfway back from -150";
    frames(2);
    EXPECT_FLOAT_EQ(contentX(), 0);
    frames(1);
    ASSERT_EQ(g_reached.size(), 1u) << "the dropped move never ends";
    EXPECT_EQ(g_reached[0].second, 0);
}

TEST_F(ScrollPad, BeyondAnEndTheContentFollowsThePointerAtFourTenths)
{
    make(3);
    press(500, 300);
    // The first 10 units start at the end position and count in full. The next 10 start beyond it
    // and count as 10 * 0.4 = 4, which gives 14.
    moveTo(510, 300);
    EXPECT_FLOAT_EQ(contentX(), 10);
    moveTo(520, 300);
    EXPECT_FLOAT_EQ(contentX(), 14);
    release(520, 300);
    settle();
    EXPECT_FLOAT_EQ(contentX(), 0) << "slides back to page 0";
}

TEST_F(ScrollPad, APageNumberOutsideThePagesIsRefusedAndChangesNothing)
{
    make(3);
    m_pad->setPageNumber(1);
    g_changed.clear();
    g_reached.clear();
    // Stays empty if nothing is thrown, and then the search for the condition's text fails the
    // test.
    std::string error;
    try
    {
        m_pad->setPageNumber(3);
    }
    catch (const String& trace)
    {
        error = trace;
    }
    EXPECT_NE(error.find("number < m_pages_number"), std::string::npos) << error;
    EXPECT_EQ(m_pad->getPage(), 1);
    EXPECT_EQ(m_pad->getNewPage(), 1);
    EXPECT_EQ(contentX(), -300);
    EXPECT_TRUE(g_changed.empty());
}

TEST_F(ScrollPad, TheCurrentPageSetAgainReportsAChangeButNoArrival)
{
    make(3);
    m_pad->setPageNumber(2);
    // No frame has run since the call, so setPageNumber places the content and reports the arrival
    // before it returns.
    ASSERT_EQ(g_reached.size(), 1u);
    m_pad->setPageNumber(2);
    EXPECT_EQ(g_changed.size(), 2u);
    EXPECT_EQ(g_changed.back().second, 2);
    EXPECT_EQ(g_reached.size(), 1u);
}

TEST_F(ScrollPad, TheLastPageStandsAtTheScrollLength)
{
    const struct
    {
        const char* what;
        size_t pages;
        const char* attributes;
        Vector2 step;
        // A plain function pointer, so the lambdas in the table can't capture anything.
        void (*settings)(cScrollPad*);
        Vector2 last;
    } cases[] = {
        {"four items in a view of one page", 4, "", PAGE_STEP,
         [](cScrollPad* pad) {
             // Four items of 300 less the view of 300 leave 900 to scroll.
             pad->setItemsNumber(4);
             pad->setViewSize(Vector2(300, 0));
         },
         Vector2(-900, 0)},
        {"a margin counts twice", 4, "", PAGE_STEP,
         [](cScrollPad* pad) {
             pad->setItemsNumber(4);
             pad->setViewSize(Vector2(300, 0));
             // The margin is added at both ends: 900 + 2 * -50 = 800.
             pad->m_margin = Vector2(-50, 0);
         },
         Vector2(-800, 0)},
        {"no items number: the pages alone", 3, "", PAGE_STEP, nullptr, Vector2(-600, 0)},
        {"vertical: the pages alone", 3, "is_vertical='true'", Vector2(0, 250),
         [](cScrollPad* pad) { pad->setItemsNumber(7); }, Vector2(0, -500)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        m_content->setPosition(Vector2::ZERO);
        make(c.pages, c.attributes, c.step, c.settings);
        m_pad->setPageNumber(1);
        EXPECT_EQ(m_content->getPosition(), -c.step) << "page 1 is one step away";
        m_pad->setPageNumber(c.pages - 1);
        EXPECT_EQ(m_content->getPosition(), c.last);
        cScavenger::discard(m_pad);
        frames(1);
    }
}

TEST_F(ScrollPad, MarkersStandCentredAndTheIconAndArrowsFollowThePage)
{
    make(3);
    // The first page position is the middle of the row, not its left end: three markers 20 apart
    // around 100 stand at 80, 100 and 120.
    EXPECT_EQ(markersX(), (std::vector<Float>{80, 100, 120}));
    EXPECT_EQ(m_pad->getPageIcon()->getPosition(), Vector2(80, 50));
    EXPECT_FALSE(m_pad->getLeftBtn()->isVisible());
    EXPECT_TRUE(m_pad->getRightBtn()->isVisible());

    pressArrow(m_pad->getRightBtn());
    EXPECT_EQ(m_pad->getPageIcon()->getPosition(), Vector2(100, 50)) << "on the new page at once";
    EXPECT_TRUE(m_pad->getLeftBtn()->isVisible());
    EXPECT_TRUE(m_pad->getRightBtn()->isVisible());
    // Pressed again with no frame in between, while the first move is still under way, so this
    // press must not count.
    pressArrow(m_pad->getRightBtn());
    EXPECT_EQ(m_pad->getPage(), 1) << "the pressed arrow rests until the move ends";
    settle();
    pressArrow(m_pad->getRightBtn());
    EXPECT_EQ(m_pad->getPageIcon()->getPosition(), Vector2(120, 50));
    EXPECT_TRUE(m_pad->getLeftBtn()->isVisible());
    EXPECT_FALSE(m_pad->getRightBtn()->isVisible());
}

TEST_F(ScrollPad, AnArrowToAPageAtTheSamePlaceKeepsItsPress)
{
    // Two items in a view of one: the last two pages stand at the scroll length.
    make(3, "", PAGE_STEP, [](cScrollPad* pad) {
        pad->setItemsNumber(2);
        pad->setViewSize(PAGE_STEP);
    });
    pressArrow(m_pad->getRightBtn());
    settle();
    // The scroll length is 2 * 300 - 300 = 300, so pages 1 and 2 both stand at -300 and this move
    // covers no distance. If an arrow were released only by real movement, it would stay dead
    // after this press.
    pressArrow(m_pad->getRightBtn());
    EXPECT_EQ(m_pad->getPage(), 2);
    for (Int page : {1, 0})
    {
        pressArrow(m_pad->getLeftBtn());
        settle();
        EXPECT_EQ(m_pad->getPage(), page);
    }
    EXPECT_EQ(contentX(), 0);
    // The right arrow's last press was the one that moved nothing, so this shows that it answers
    // again.
    pressArrow(m_pad->getRightBtn());
    EXPECT_EQ(m_pad->getPage(), 1);
}

TEST_F(ScrollPad, OnePageOrNoPageMarkersHideTheArrowsAndTheIcon)
{
    const struct
    {
        size_t pages;
        const char* attributes;
    } cases[] = {{1, ""}, {3, "show_pages='false'"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        make(c.pages, c.attributes);
        EXPECT_FALSE(m_pad->getLeftBtn()->isVisible());
        EXPECT_FALSE(m_pad->getRightBtn()->isVisible());
        EXPECT_FALSE(m_pad->getPageIcon()->isVisible());
        EXPECT_TRUE(markersX().empty());
        EXPECT_FALSE(m_pad->getRightBtn()->getOnClick()) << "no arrow callbacks before a move";
        cScavenger::discard(m_pad);
        frames(1);
    }
}

TEST_F(ScrollPad, TheSliderTracksTheContentAndFadesInAndOut)
{
    make(3, "show_slider='true' slider_src_pos='100 400' slider_dst_pos='300 400' slider_show_time='0.5'");
    cPicture* slider = m_pad->getSlider();
    ASSERT_NE(slider, nullptr);
    settle();
    EXPECT_FALSE(slider->isVisible());
    pressArrow(m_pad->getRightBtn());
    EXPECT_TRUE(slider->isVisible());
    // The fade has no lead-in, unlike the move: two frames are already 0.25 s of its 0.5 s.
    frames(2);
    EXPECT_FLOAT_EQ(slider->getAlpha(), 0.5f) << "half of the show time";
    // Seven frames since the press: two of lead-in, four of movement and one more for the move to
    // end. The fade-out then needs the four frames that follow below.
    frames(LEAD_IN + 3);
    EXPECT_EQ(contentX(), -300);
    EXPECT_EQ(slider->getPosition(), Vector2(200, 400)) << "halfway along its path on page 1 of 3";
    EXPECT_TRUE(slider->isVisible());
    frames(4);
    EXPECT_FALSE(slider->isVisible()) << "faded out after the move";

    // Pressing shows the slider, but no page move starts here, so nothing comes to hide it.
    press(500, 300);
    release(500, 300);
    frames(10);
    EXPECT_TRUE(slider->isVisible()) << "a click leaves it shown until a move ends";
    EXPECT_FLOAT_EQ(slider->getAlpha(), 1);
}

TEST_F(ScrollPad, WithOnePageTheSliderStaysAtItsStart)
{
    // One page leaves a scroll length of zero, so the slider's place can't come from dividing by
    // it. The expected place is the start of its path.
    make(1, "show_slider='true' slider_src_pos='100 400' slider_dst_pos='300 400' slider_show_time='0'");
    press(500, 300);
    moveTo(400, 300);
    frames(1);
    EXPECT_EQ(m_pad->getSlider()->getPosition(), Vector2(100, 400));
    EXPECT_FLOAT_EQ(m_pad->getSlider()->getAlpha(), 1) << "no show time: shown in the first frame";
}

// A free pad of four pages over ten items of 100 in a view of 200: 800 to scroll.
void tenItems(cScrollPad* pad)
{
    pad->setItemsNumber(10);
    pad->setVisibleNumber(1);
    pad->setItemOffset(Vector2(100, 0));
    pad->setViewSize(Vector2(200, 0));
}

TEST_F(ScrollPad, AFreeDragFlingsOnceByItsLastSpeed)
{
    make(4, "non_paginated_scroll='true'", Vector2(200, 0), tenItems);
    ASSERT_EQ(m_pad->getScrollLength(), 800);
    press(500, 300);
    // Ten units in 0.02 s is a speed of -500, and half of it, -250, is added to the -10 already
    // dragged. At -260 with a step of 200 the pad is on page 1.
    moveTo(490, 300, 0.02f);
    release(490, 300);
    settle();
    EXPECT_FLOAT_EQ(contentX(), -260) << "-10 dragged, then 0.5 x -10 / 0.02";
    EXPECT_EQ(m_pad->getPage(), 1) << "the page follows the position";

    // Were the speed kept after the fling, this press would carry the content another 250 units.
    pressArrow(m_pad->getRightBtn());
    settle();
    EXPECT_FLOAT_EQ(contentX(), -260) << "the fling is spent";
    EXPECT_EQ(m_pad->getPage(), 1);

    press(500, 300);
    release(500, 300);
    settle();
    EXPECT_FLOAT_EQ(contentX(), -260) << "a press without a move flings nothing";
}

TEST_F(ScrollPad, AFreeFlingStopsAtTheEnd)
{
    make(4, "non_paginated_scroll='true'", Vector2(200, 0), [](cScrollPad* pad) {
        tenItems(pad);
        // Replaces the ten items set just before: 4 * 100 - 200 = 200 to scroll. The same fling
        // would reach -260 and is held at -200.
        pad->setItemsNumber(4);
    });
    press(500, 300);
    moveTo(490, 300, 0.02f);
    release(490, 300);
    settle();
    EXPECT_FLOAT_EQ(contentX(), -200);
    // -200 is just one page step, yet at the end of the scroll the last page is the one that
    // counts.
    EXPECT_EQ(m_pad->getPage(), 3);
}

TEST_F(ScrollPad, LoopedPagingWrapsAndEveryMoveEndsOnItsPage)
{
    make(3, "looped='true'");
    // Page 0 has a neighbour on its left when looped, so the arrow that an ordinary pad hides here
    // is shown.
    EXPECT_TRUE(m_pad->getLeftBtn()->isVisible());
    pressArrow(m_pad->getRightBtn());
    // Each press needs the previous move to have ended, because a pressed arrow rests until then.
    settle();
    EXPECT_EQ(contentX(), -300);
    pressArrow(m_pad->getRightBtn());
    settle();
    EXPECT_EQ(contentX(), -600);
    EXPECT_EQ(m_pad->getPage(), 2);
    pressArrow(m_pad->getRightBtn());
    settle();
    EXPECT_EQ(contentX(), 0);
    EXPECT_EQ(m_pad->getPage(), 0);
    pressArrow(m_pad->getLeftBtn());
    EXPECT_EQ(m_pad->getPage(), 2) << "left from the first page";
    settle();
    EXPECT_EQ(contentX(), -600);
}

TEST_F(ScrollPad, ThePadHearsTheMouseOnlyWhileActiveEnabledAndInsideItsRectangle)
{
    make(3, "min_dx_reaction='8' rect_top_left='100 100' rect_bottom_right='900 500'");
    EXPECT_FALSE(padPress(50, 300)) << "outside the rectangle";
    EXPECT_TRUE(padPress(100, 300)) << "on its edge";
    release(100, 300);
    EXPECT_EQ(g_clicks, std::vector<Vector2>{Vector2(100, 300)});

    m_pad->disable();
    EXPECT_FALSE(padPress(500, 300)) << "disabled";
    m_pad->enable();
    // make has already activated the pad, so this is a repeat. A single deactivation must still
    // remove all three bindings.
    m_pad->setActive(true);
    m_pad->setActive(false);
    EXPECT_FALSE(m_input.isBindedMousePress(m_pad, cScrollPad::mouseDown_s));
    EXPECT_FALSE(m_input.isBindedMouseMove(m_pad, cScrollPad::mouseMove_s));
    EXPECT_FALSE(m_input.isBindedMouseRelease(m_pad, cScrollPad::mouseUp_s));
    press(500, 300);
    release(500, 300);
    EXPECT_EQ(g_clicks.size(), 1u) << "an inactive pad hears no click";
    m_pad->setActive(false);
}

TEST_F(ScrollPad, WithoutMouseAndTouchNothingIsBoundAndADeletedPadLeavesNoBinding)
{
    make(3, "not_use_mouse_and_touch='true'");
    EXPECT_FALSE(m_input.isBindedMousePress(m_pad, cScrollPad::mouseDown_s));
    cScrollPad* pad = make(3);
    ASSERT_TRUE(m_input.isBindedMouseRelease(pad, cScrollPad::mouseUp_s));
    cScavenger::discard(pad);
    frames(1);
    // The pad is gone by now, and its old address serves just as the key to look for.
    EXPECT_FALSE(m_input.isBindedMouseRelease(pad, cScrollPad::mouseUp_s));
    EXPECT_FALSE(m_input.isBindedMouseMove(pad, cScrollPad::mouseMove_s));
}

TEST_F(ScrollPad, AVerticalPadDragsAlongY)
{
    make(3, "is_vertical='true' min_dx_reaction='8'", Vector2(0, 200));
    // The limit for a step of 200 is about 33, so 40 upwards turns the page. The 100 units
    // sideways must have no effect, and the content's x stays 0.
    drag(100, -40);
    settle();
    EXPECT_EQ(m_pad->getPage(), 1);
    EXPECT_EQ(m_content->getPosition(), Vector2(0, -200));
}
}
