/*
 * Drives the award screen without a window: it shows a run of consecutive rows out of the 25
 * awards, moved by the scroll bar and the wheel, and closes by Escape or the return button. A test
 * opens the screen through the fixture, which writes the layout, creates the manager and then the
 * screen, and runs frames for the fades. Input goes through the input manager or straight to the
 * handlers. When the fade-out ends, the screen reports to its opener and is deleted, so a test
 * must not use its pointer after that.
 */
#include "Awards/cAwardItem.h"
#include "Awards/cAwardScreen.h"
#include "Awards/cScrollBar.h"
#include "UI/Hud/cUnitProgress.h"
#include "awardsFixture.h"
#include "UI/Buttons/cUIButton.h"
#include "ui/views/widgets/cTextAnimButton.h"
#include "ui/views/widgets/cTextLine.h"
#include <functional>

namespace
{
using namespace ruk;

// Rows start at 100,100 and follow 10 units apart; visibleRows() relies on both numbers. The fades
// last 0.25 seconds, two fixture frames of 0.125.
std::string screenLayout(int amount)
{
    return "<Awards Enable='true' ShowTime='0.25' HideTime='0.25' amount='" + std::to_string(amount) +
           "' offset='0 10' src_pos='100 100'><ReturnBtn Size='20 20'/><ProgressTxt Localized='false'/>"
           "<Progress Size='100 10'/><ItemProto Size='300 8' DisabledAlpha='0.3'><IconTitle Localized='false'>"
           "<Icon Size='4 4'/></IconTitle><Progress><Text Localized='false'/></Progress></ItemProto>"
           "<ScrollBar Visible='true' Enable='true' Size='10 200' Layout='1'><Slider Size='10 10'/><LeftBtn Size='10 "
           "10'/><RightBtn Size='10 10'/>"
           "</ScrollBar></Awards>";
}

// Declared ahead because open() passes it as the close callback, while its body needs the finished
// class.
void closed(cView* opener);

class AwardScreen : public cAwardsFixture
{
protected:
    // The list is static and would otherwise carry the closes of an earlier test over.
    AwardScreen() : m_opener(nullptr) { s_closes.clear(); }
    ~AwardScreen() override
    {
        if (cAwardScreen::s_instance)
            cScavenger::discard(cAwardScreen::s_instance);
        // Frees the discarded screen now, while the opener and the manager still exist; the base
        // destructor deletes the manager before its own freeAll().
        cScavenger::freeAll();
    }

    // Opens a screen as an opener does and runs its fade-in when asked.
    cAwardScreen* open(
        int amount, bool fadeIn = true, const std::function<void()>& before = [] {})
    {
        // The layout has to be written before make(), which indexes the test files.
        m_data.write(cAwardScreen::LAYOUT, screenLayout(amount));
        make();
        // Runs between the manager and the screen, so that awards earned here are already counted
        // when the screen is built.
        before();
        cAwardScreen* screen = new cAwardScreen(&m_opener);
        screen->open();
        screen->setCloseCallback(closed);
        // Four frames are 0.5 seconds, twice the fade-in, which leaves room for a late start.
        if (fadeIn)
            frames(4);
        return screen;
    }
    // The visible rows, by kind, and whether each sits in its place of the window.
    std::vector<int> visibleRows(cAwardScreen* screen)
    {
        std::vector<int> rows;
        Vector2 pos(100, 100);
        for (size_t i = 0; i < screen->getItems().size(); ++i)
        {
            cAwardItem* row = screen->getItems()[i];
            if (!row->isVisible())
                continue;
            // Hidden rows take up no place: with rows 3 to 7 visible, row 3 sits at 100,100 and
            // row 7 at 100,140.
            EXPECT_EQ(row->getPosition(), pos) << "row " << i;
            pos += Vector2(0, 10);
            rows.push_back(int(i));
        }
        return rows;
    }
    static std::vector<int> range(int first, int last)
    {
        std::vector<int> rows;
        for (int i = first; i <= last; ++i)
            rows.push_back(i);
        return rows;
    }
    // A positive step scrolls up and a negative one down; the answer is what the input manager
    // returns for the event.
    bool wheel(int z)
    {
        OIS::MouseState state;
        state.Z.rel = z;
        return m_input.mouseMoved(OIS::MouseEvent(nullptr, state));
    }
    bool key(OIS::KeyCode code) { return m_input.keyPressed(OIS::KeyEvent(nullptr, code, 0)); }

    cView m_opener;

public:
    // Public because the free function closed() adds to it.
    static std::vector<cView*> s_closes;
};

std::vector<cView*> AwardScreen::s_closes;
void closed(cView* opener) { AwardScreen::s_closes.push_back(opener); }

TEST_F(AwardScreen, ShowsAWindowOfRowsThatButtonsWheelAndSliderMove)
{
    cAwardScreen* screen = open(5);
    cScrollBar* bar = screen->getScrollBar();
    EXPECT_EQ(visibleRows(screen), range(0, 4));
    EXPECT_FLOAT_EQ(bar->m_min, 0);
    // The bar's value is the index of the first visible row, so its end is 25 - 5 = 20.
    EXPECT_FLOAT_EQ(bar->m_max, 20);

    cScrollBar::s_onLeftClick(bar->getLeftBtn());
    wheel(120);
    EXPECT_EQ(visibleRows(screen), range(0, 4)) << "nothing above the first row";
    wheel(-120);
    EXPECT_EQ(visibleRows(screen), range(1, 5)) << "the wheel down steps one row";
    // From row 1, 19 clicks reach the end; the remaining ones must leave it there.
    for (int i = 0; i < 25; ++i)
        cScrollBar::s_onRightClick(bar->getRightBtn());
    wheel(-120);
    EXPECT_EQ(visibleRows(screen), range(20, 24)) << "nothing below the last row";
    EXPECT_FLOAT_EQ(bar->m_value, 20);
    wheel(0);
    EXPECT_EQ(screen->getFirst(), 20u);

    // A slider value between two rows is cut down, not rounded: 3.7 gives first row 3.
    cAwardScreen::onScrollChange(bar, 3.7f);
    EXPECT_EQ(visibleRows(screen), range(3, 7));
}

TEST_F(AwardScreen, CountsTheEarnedAwardsAndDimsTheOthers)
{
    cAwardScreen* screen = open(5, true, [] {
        // Earns kinds 0, 3, 6 and so on up to 18, seven in all, which leaves 18 of the 25 dimmed.
        for (int kind = 0; kind < 7; ++kind)
            cAwardManager::getInstance()->addNewAward(size_t(kind * 3));
    });
    EXPECT_EQ(screen->getProgressTxt()->m_text.asUTF8(), "7/25");
    EXPECT_FLOAT_EQ(screen->getProgress()->getCurrent(), 7);
    int dimmed = 0;
    for (cAwardItem* row : screen->getItems())
        if (row->getIconTitle().getIcon()->getAlpha() < 1)
        {
            EXPECT_FLOAT_EQ(row->getIconTitle().getIcon()->getAlpha(), 0.3f);
            EXPECT_FALSE(row->isCompleted());
            ++dimmed;
        }
    EXPECT_EQ(dimmed, 18);
}

TEST_F(AwardScreen, ClosesOnlyOnceShownAndReportsOnceToItsOpener)
{
    cAwardScreen* screen = open(5, false);
    // One frame is 0.125 seconds, half of the fade-in, so neither way of closing may work yet.
    frames(1);
    EXPECT_FALSE(key(OIS::KC_ESCAPE)) << "Escape waits for the fade-in";
    EXPECT_FALSE(screen->getReturnBtn()->getOnClick());
    frames(3);
    EXPECT_EQ(screen->getAlphaState(), cAlphaBack::ALPHA_NONE);
    // Another key is not taken, even with the screen fully shown.
    EXPECT_FALSE(key(OIS::KC_RETURN));
    EXPECT_TRUE(key(OIS::KC_ESCAPE));
    EXPECT_FALSE(key(OIS::KC_ESCAPE)) << "Escape is let go with the fade-out";
    EXPECT_FALSE(screen->getReturnBtn()->getOnClick());
    frames(4);
    EXPECT_EQ(s_closes, std::vector<cView*>{&m_opener});
    EXPECT_EQ(cAwardScreen::s_instance, nullptr) << "the screen is deleted after its fade-out";
    // Further frames after the deletion must not report the close a second time.
    frames(2);
    EXPECT_EQ(s_closes.size(), 1u);
}

TEST_F(AwardScreen, TheReturnButtonClosesIt)
{
    cAwardScreen* screen = open(5);
    ASSERT_TRUE(screen->getReturnBtn()->getOnClick());
    // Calls the handler directly, as a click on the button would.
    screen->getReturnBtn()->getOnClick()(screen->getReturnBtn());
    frames(4);
    EXPECT_EQ(s_closes.size(), 1u);
    EXPECT_EQ(cAwardScreen::s_instance, nullptr);
}

TEST_F(AwardScreen, AnAmountAboveAllAwardsShowsEveryRowWithoutScrolling)
{
    cAwardScreen* screen = open(30);
    EXPECT_EQ(visibleRows(screen), range(0, 24));
    // 25 - 30 would be negative; the range stops at 0, so the wheel has nowhere to go.
    EXPECT_FLOAT_EQ(screen->getScrollBar()->m_max, 0);
    wheel(-120);
    EXPECT_EQ(screen->getFirst(), 0u);
    EXPECT_EQ(m_log.count("Warning: Awards/AwardScreen.xml: \"amount\" 30 is more than the 25 awards; all of them are "
                          "shown"),
              1u);
}
}
