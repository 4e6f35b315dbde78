/*
 * Drives a fading tip through loading, showing, hiding and deletion, with frames of a fixed step
 * in place of real time. A test loads a tip from layout text, asks for it with setShowing, runs
 * frames and then reads its alpha, visibility and parents. Hiding takes effect inside the call,
 * while showing needs frames to pass. Tips made through load belong to the fixture; the deletion
 * test makes and deletes its own objects.
 */
#include "Tips/cChildTip.h"
#include "Tips/cTip.h"
#include "Tips/cTipRowItem.h"
#include "cTipsFixture.h"
#include "Util/setAlphaRecursive.h"
#include "ui/views/widgets/cMultilineText.h"

namespace
{
using namespace ruk;

// Delay and fade each last two frames of 0.25 s, so four frames after a request give alphas 0, 0,
// 0.5 and 1. Size and offset are those expectPlacements counts on: an anchor at (600, 400) puts
// the tip at 600 + 10 + 100 = 710 and 400 + 5 + 40 = 445.
const char* const TIP = "<Tip Visible='true' Enable='true' Size='200 80' Offset='10 5' ShowDelay='0.5' ShowTime='0.5'>"
                        "<ChildTip Enable='true' Size='200 10'/></Tip>";

class Tip : public cTipsFixture
{
protected:
    cTip* tip(const std::string& layout = TIP) { return load<cTip>(layout); }
    // The alpha after each of the frames of 0.25 s.
    std::vector<Float> alphas(cTip* tip, int frames)
    {
        std::vector<Float> seen;
        for (int i = 0; i < frames; ++i)
        {
            m_ui.frame(0.25f);
            seen.push_back(tip->getAlpha());
        }
        return seen;
    }
};

TEST_F(Tip, BesideItsAnchorAndMirroredPastTheFlipPoint)
{
    expectPlacements(tip());
}

TEST_F(Tip, LoadedHiddenAtNothingWhateverItsLayoutSays)
{
    cTip* t = tip();
    EXPECT_FALSE(t->m_visible);
    EXPECT_EQ(t->getAlpha(), 0);
    EXPECT_FALSE(t->getChildTip()->m_visible);
}

TEST_F(Tip, FadesInAfterItsDelayAndASecondRequestRestartsNothing)
{
    cTip* t = tip();
    t->setShowing();
    EXPECT_EQ(alphas(t, 2), (std::vector<Float>{0, 0}));
    // The second request comes just as the delay has run out. Were the delay to start over, the
    // next two frames would give 0 and 0 instead of 0.5 and 1.
    t->setShowing();
    EXPECT_EQ(alphas(t, 2), (std::vector<Float>{0.5f, 1}));
}

TEST_F(Tip, HidingAtOnceAndShowingAgainStartsOverFromNothing)
{
    cTip* t = tip();
    t->setShowing();
    alphas(t, 4);
    t->setHiding();
    // No frame runs between the request to hide and these checks, so hiding must do its work at
    // once.
    EXPECT_FALSE(t->m_visible);
    EXPECT_EQ(t->getAlpha(), 0);
    t->setShowing();
    EXPECT_EQ(alphas(t, 4), (std::vector<Float>{0, 0, 0.5f, 1}));
}

TEST_F(Tip, WithoutDelayOrFadeTimeItIsUpInTheFirstFrameEvenWhenTimeStandsStill)
{
    // A frame of 0 s must bring the tip up as well, and the frame after it must leave the alpha at
    // 1.
    for (Float dt : {0.25f, 0.0f})
    {
        cTip* t = tip("<Tip Enable='true' Size='200 80'/>");
        t->setShowing();
        m_ui.frame(dt);
        EXPECT_EQ(t->getAlpha(), 1) << dt;
        m_ui.frame(0.25f);
        EXPECT_EQ(t->getAlpha(), 1) << dt;
    }
}

TEST_F(Tip, AVisibleTipSetToFadeOutFadesToNothingAndStaysShown)
{
    cTip* t = tip();
    t->setShowing();
    alphas(t, 4);
    t->setHiding();
    // Shown without a request, the tip still carries the hiding's direction.
    t->show();
    // Hiding has set the alpha to 0, so it is put back to 1 by hand to give the fade something to
    // take away. Each frame then removes 0.25 / 0.5 = half.
    setAlphaRecursive(t, 1);
    EXPECT_EQ(alphas(t, 2), (std::vector<Float>{0.5f, 0}));
    EXPECT_TRUE(t->m_visible);
}

TEST_F(Tip, HidingMakesItARootViewAgain)
{
    cTip* t = tip();
    // This local anchor dies before the fixture's tip does, so the tip has to let go of it when
    // hidden.
    cPicture anchor(nullptr);
    t->setParent(&anchor);
    t->setHiding();
    EXPECT_EQ(t->getParent(), nullptr);
}

TEST_F(Tip, TagsReachTheFirstViewOfATagOnly)
{
    cTip* t = tip("<Tip Enable='true' Size='200 80'><Texts>"
                  "<A Tag='title' Visible='true' Localized='false' Size='100 20'/>"
                  "<B Tag='title' Visible='true' Localized='false' Size='100 20'/>"
                  "<C Visible='true' Localized='false' Size='100 20'/></Texts>"
                  "<Pics><P Tag='icon' Visible='true' Size='10 10'/><Q Tag='mark' Size='10 10'/></Pics></Tip>");
    cMultilineText* first = t->findText("title");
    ASSERT_NE(first, nullptr);
    std::vector<cMultilineText*> others;
    for (cView* child : t->getChildren())
        if (auto* text = dynamic_cast<cMultilineText*>(child))
            if (text != first)
                others.push_back(text);
    ASSERT_EQ(others.size(), 2u) << "the repeated and the untagged text stay children";

    t->setText("title", "Plum");
    EXPECT_EQ(first->getText(), "Plum");
    // A tag that no text carries is accepted and changes nothing; the loop below finds the other
    // texts still empty.
    t->setText("nothing", "x");
    t->showAllTexts(false);
    t->showAllPics(false);
    EXPECT_FALSE(first->m_visible);
    EXPECT_FALSE(t->findPic("icon")->m_visible);
    for (cMultilineText* text : others)
    {
        EXPECT_TRUE(text->m_visible) << "out of the tags' reach";
        EXPECT_EQ(text->getText(), "");
    }
    t->showText("title", true);
    EXPECT_TRUE(first->m_visible);
    t->showText("title", false);
    EXPECT_FALSE(first->m_visible);
    t->showAllPics(true);
    EXPECT_TRUE(t->findPic("mark")->m_visible);
}

TEST_F(Tip, ShowingLaysTheRowsOutAndHidingHandsThemBack)
{
    cTip* t = tip();
    cTipRowItem* row = loadRow<cTipRowItem>("<Row Localized='false' Height='20'/>");
    // The fixture owns the row and the column only borrows it. Hiding empties the column, so the
    // row must be added again before the next request.
    t->getChildTip()->addRow(row);
    t->updatePos(Vector2(100, 100));
    t->setShowing();
    EXPECT_TRUE(row->isVisible());
    EXPECT_EQ(row->getParent(), t->getChildTip());
    t->setHiding();
    EXPECT_EQ(row->getParent(), nullptr);
    EXPECT_FALSE(row->m_visible);
    EXPECT_TRUE(t->getChildTip()->getRows().empty());
}

// The owner deletes its rows after the tip that shows them, or before it: neither the
// tip nor its column touches a row that is gone.
TEST_F(Tip, DeletingATipThatShowsRowsLeavesTheRowsToTheirOwner)
{
    for (Bool rowsFirst : {false, true})
    {
        // Made without load, because the test deletes the tip itself and the fixture's list would
        // delete it a second time.
        cTip* t = new cTip(nullptr);
        auto xml = xmlDocument(TIP);
        t->loadXML(xml.get());
        auto* a = new cTipRowItem();
        auto* b = new cTipRowItem();
        t->getChildTip()->addRow(a);
        t->getChildTip()->addRow(b);
        t->setShowing();
        m_ui.frame(0.25f);
        if (rowsFirst)
        {
            delete a;
            delete b;
            // The tip is still shown here while its rows are already deleted, so both calls have
            // to find the column without them.
            t->updatePos(Vector2(10, 10));
            t->getChildTip()->update();
            delete t;
        }
        else
        {
            delete t;
            EXPECT_EQ(a->getParent(), nullptr);
            EXPECT_FALSE(a->m_visible);
            delete a;
            delete b;
        }
        // One more frame after the deletions shows that the running UI holds on to none of the
        // deleted views.
        m_ui.frame(0.25f);
    }
}
}
