/*
 * Checks how the UI's per-frame work copes with views that come, go, fade or are discarded while
 * it runs. The fixture moves a clock and calls cLogicUI by hand, one frame at a time, and the
 * journal views write their calls and deletions into one shared list. The tests act between frames
 * or from hooks inside a pass, then compare the journal and the registries in cUI.
 */
#include "../uiTestViews.h"
#include "ui/cLogicUI.h"
#include "ui/utils/uiScavenger.h"
#include "ui/views/core/cControl.h"
#include "utils/cTime.h"
#include "support/cLogCapture.h"
#include "support/xmlText.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <new>
#include <memory>

namespace
{
using ruk::cView;

// One UI frame at a time, with a time service for the fades.
class UIFrames : public ::testing::Test
{
protected:
    void frame(ruk::Float dt = 0.1f)
    {
        // The clock moves before the logic runs, so the time the logic can read belongs to this
        // frame.
        m_time.update(dt);
        m_logic.process(dt);
    }

    // The view is both shown and enabled, which puts a root in the process set. A root is the
    // caller's to delete or discard; a child goes with its parent.
    cJournalView* liveView(const std::string& name, cView* parent = nullptr)
    {
        cJournalView* view = new cJournalView(parent, name, m_journal);
        view->show();
        view->enable();
        return view;
    }

    std::vector<std::string> m_journal;
    ruk::cTime m_time;
    ruk::cLogicUI m_logic;
};

// Views in the process set are walked in the order they were made: a row of three,
// walked from its first.
struct sViewRow
{
    explicit sViewRow(std::vector<std::string>& journal)
    {
        for (int i = 0; i < 3; ++i)
            views[i] = new cJournalView(nullptr, std::string(1, char('a' + i)), journal);
        for (cJournalView* view : views)
        {
            view->show();
            view->enable();
        }
    }
    ~sViewRow()
    {
        // A test may delete a view itself and leave a null in its slot, which delete ignores.
        for (cJournalView* view : views)
            delete view;
    }
    cJournalView* views[3];
};

// Both passes take the views in the order they were made, whatever addresses the heap
// gave them: the view made first lies here at the higher address. A view that another
// one's work starts then runs in the same frame or the next alike on every build.
TEST_F(UIFrames, PassesWalkTheViewsInTheOrderTheyWereMade)
{
    // Placement new fixes the addresses: slots[1] lies above slots[0], so a walk by address would
    // give the reverse of the expected order.
    alignas(cJournalView) unsigned char slots[2][sizeof(cJournalView)];
    cJournalView* first = new (slots[1]) cJournalView(nullptr, "first", m_journal);
    cJournalView* second = new (slots[0]) cJournalView(nullptr, "second", m_journal);
    ASSERT_LT(static_cast<void*>(second), static_cast<void*>(first));
    for (cJournalView* view : {first, second})
    {
        view->show();
        view->enable();
        view->absoluteEnable();
    }
    frame();
    EXPECT_EQ(m_journal, (std::vector<std::string>{"absolute first", "absolute second", "process first",
                                                   "process second"}));
    // The views live in a stack buffer, so their destructors are called by hand and no memory is
    // freed.
    second->~cJournalView();
    first->~cJournalView();
}

TEST_F(UIFrames, ViewDisabledDuringThePassIsSkippedAndLeavesAtItsEnd)
{
    sViewRow row(m_journal);
    row.views[0]->onProcess = [&] { row.views[2]->disable(); };
    frame();
    // The last view is disabled before its turn, which leaves the lines of a and b.
    EXPECT_EQ(m_journal.size(), 2u);
    EXPECT_FALSE(inProcess(row.views[2]));
}

TEST_F(UIFrames, ViewEnabledDuringThePassIsProcessedFromTheNextFrame)
{
    cJournalView* late = new cJournalView(nullptr, "late", m_journal);
    late->show();
    cJournalView* first = liveView("first");
    // late was made before first, so in creation order its place is already past when this hook
    // enables it.
    first->onProcess = [&] { late->enable(); };
    frame();
    EXPECT_EQ(std::count(m_journal.begin(), m_journal.end(), "process late"), 0);
    first->onProcess = nullptr;
    frame();
    EXPECT_EQ(std::count(m_journal.begin(), m_journal.end(), "process late"), 1);
    delete first;
    delete late;
}

TEST_F(UIFrames, ViewDeletedDuringThePassIsNotCalled)
{
    sViewRow* row = new sViewRow(m_journal);
    cJournalView* victim = row->views[2];
    // The serial is taken now because inProcess() would read it from the deleted view.
    const ruk::ULong victim_serial = victim->getSerial();
    row->views[0]->onProcess = [&] {
        delete victim;
        // Keeps the row's destructor from deleting the view again.
        row->views[2] = nullptr;
    };
    frame();
    EXPECT_EQ(m_journal.size(), 3u); // two processes and one deletion
    EXPECT_EQ(ruk::cUI::getProcess().count(victim_serial), 0u);
    delete row;
}

TEST_F(UIFrames, PendingRemovalThenAdditionInOnePassKeepsTheLastCall)
{
    sViewRow row(m_journal);
    row.views[0]->onProcess = [&] {
        // For b the later enable() wins and it still gets its turn; c stays disabled and is
        // skipped, so the journal ends with two lines.
        row.views[1]->disable();
        row.views[1]->enable();
        row.views[2]->disable();
    };
    frame();
    EXPECT_TRUE(inProcess(row.views[1]));
    EXPECT_FALSE(inProcess(row.views[2]));
    EXPECT_EQ(m_journal.size(), 2u);
}

TEST_F(UIFrames, DiscardingAParentAndItsChildInOneFrameDeletesEachOnce)
{
    cJournalView* parent = liveView("parent");
    cJournalView* child = liveView("child", parent);
    cJournalView* grandChild = liveView("grandChild", child);
    ruk::cScavenger::discard(child);
    ruk::cScavenger::discard(parent);
    // discard() hides the parent and takes the child out of the process set at once; the deletions
    // wait for the frame.
    EXPECT_FALSE(parent->isVisible());
    EXPECT_FALSE(inProcess(child));
    frame();
    EXPECT_EQ(std::count(m_journal.begin(), m_journal.end(), "delete parent"), 1);
    // The child is queued itself and also belongs to a queued parent, so two routes lead to its
    // deletion and only one may take it.
    EXPECT_EQ(std::count(m_journal.begin(), m_journal.end(), "delete child"), 1);
    EXPECT_EQ(std::count(m_journal.begin(), m_journal.end(), "delete grandChild"), 1);
    EXPECT_FALSE(ruk::cUI::getAllViews().count(grandChild));
}

TEST_F(UIFrames, ViewDiscardedByADestructorGoesInTheSameFrame)
{
    cJournalView* first = liveView("first");
    cJournalView* second = liveView("second");
    // second is queued while the garbage is being emptied, so the emptying has to take in entries
    // added on the way.
    first->onDelete = [&] { ruk::cScavenger::discard(second); };
    ruk::cScavenger::discard(first);
    frame();
    EXPECT_EQ(std::count(m_journal.begin(), m_journal.end(), "delete second"), 1);
    EXPECT_FALSE(ruk::cScavenger::isInGarbage(second));
}

TEST_F(UIFrames, DiscardedViewDeletedByOtherMeansLeavesTheGarbage)
{
    cJournalView* view = liveView("view");
    ruk::cScavenger::discard(view);
    ruk::cScavenger::discard(view);
    EXPECT_TRUE(ruk::cScavenger::isInGarbage(view));
    // This direct deletion has to take the view out of the garbage, or the next frame would delete
    // it again.
    delete view;
    EXPECT_FALSE(ruk::cScavenger::isInGarbage(view));
    frame();
    EXPECT_EQ(std::count(m_journal.begin(), m_journal.end(), "delete view"), 1);
}

TEST_F(UIFrames, RootFadesHoldBackThePassesUntilTheFrameAfterTheirEnd)
{
    std::unique_ptr<cJournalView> worker(liveView("worker"));
    worker->absoluteEnable();
    std::unique_ptr<cJournalView> screen(new cJournalView(nullptr, "screen", m_journal));
    screen->showTransparently();
    EXPECT_TRUE(screen->isVisible());
    EXPECT_EQ(screen->m_alpha, 0);

    // 3.3 alpha units a second: 0.1 s steps reach 1 in the fourth frame.
    int heldFrames = 0;
    for (int i = 0; i < 10 && !ruk::cUI::getTransparenty().empty(); ++i)
    {
        m_journal.clear();
        frame(0.1f);
        EXPECT_TRUE(m_journal.empty()) << "frame " << i;
        ++heldFrames;
    }
    // Alpha goes 0.33, 0.66, 0.99, and the fourth step would pass 1 and is held there. That fourth
    // frame still runs no passes; the next one does.
    EXPECT_EQ(heldFrames, 4);
    EXPECT_EQ(screen->m_alpha, 1);
    frame();
    EXPECT_EQ(m_journal, (std::vector<std::string>{"absolute worker", "process worker"}));

    screen->enable();
    screen->hideTransparently();
    EXPECT_FALSE(inProcess(screen.get()));
    m_journal.clear();
    // One step of 0.2 s takes off 0.66 and leaves 0.34, so the screen is still visible; the second
    // reaches 0 and hides it.
    frame(0.2f);
    EXPECT_TRUE(m_journal.empty());
    EXPECT_TRUE(screen->isVisible());
    frame(0.2f);
    EXPECT_FALSE(screen->isVisible());
    // Hiding leaves the enabled flag alone, which is why show() by itself puts the screen back
    // into the process set.
    EXPECT_TRUE(screen->m_enabled);
    frame();
    EXPECT_EQ(m_journal.back(), "process worker");
    screen->show();
    EXPECT_TRUE(inProcess(screen.get()));
}

TEST_F(UIFrames, DiscardTransparentlyDeletesTheRootWhenItsFadeEnds)
{
    cJournalView* dialog = new cJournalView(nullptr, "dialog", m_journal);
    dialog->show();
    dialog->discardTransparently();
    frame(0.2f);
    EXPECT_EQ(std::count(m_journal.begin(), m_journal.end(), "delete dialog"), 0);
    // This second step completes the fade and the deletion falls in the same frame, so dialog must
    // not be used after it.
    frame(0.2f);
    EXPECT_EQ(std::count(m_journal.begin(), m_journal.end(), "delete dialog"), 1);
    EXPECT_TRUE(ruk::cUI::getTransparenty().empty());
}

// A fade asked of a child used to stay in the fading set for ever and freeze the UI.
TEST_F(UIFrames, ChildFadesEndInOneStepAndNeverFreezeTheUI)
{
    std::unique_ptr<cJournalView> root(liveView("root"));
    cJournalView* hiding = liveView("hiding", root.get());
    cJournalView* showing = new cJournalView(root.get(), "showing", m_journal);
    cJournalView* discarded = liveView("discarded", root.get());
    hiding->hideTransparently();
    showing->showTransparently();
    discarded->discardTransparently();
    frame();
    EXPECT_TRUE(ruk::cUI::getTransparenty().empty());
    EXPECT_FALSE(hiding->isVisible());
    EXPECT_TRUE(showing->isVisible());
    EXPECT_EQ(std::count(m_journal.begin(), m_journal.end(), "delete discarded"), 1);
    m_journal.clear();
    frame();
    // hiding is no longer visible, showing was never enabled and discarded is gone, so the root
    // alone has work.
    EXPECT_EQ(m_journal, (std::vector<std::string>{"process root"}));
}

// A stopped game clock, or a fade speed of 0, negative or next to nothing, used to hold a
// fade, and with it the work of the whole UI, for ever.
TEST_F(UIFrames, AFadeEndsWhateverTheClockOrTheLayoutSays)
{
    for (const char* speed : {"", "0", "-4", "1e-30"})
    {
        SCOPED_TRACE(speed);
        cLogCapture log;
        std::unique_ptr<cJournalView> screen(new cJournalView(nullptr, "screen", m_journal));
        auto xml = xmlDocument(std::string("<Screen Visible='0' TranparencySpeed='") + speed + "'/>", "screens/fade.xml");
        screen->loadXML(xml.get());
        EXPECT_EQ(log.count("Error: Layout 'screens/fade.xml': attribute \"TranparencySpeed\" of element \"Screen\""),
                  *speed ? 1u : 0u);
        // The game clock stands still from here while frame() goes on passing 0.1 s to the logic.
        m_time.setTimeSpeed(0);
        screen->showTransparently();
        int frames = 0;
        while (!ruk::cUI::getTransparenty().empty() && frames < 200)
        {
            frame(0.1f);
            ++frames;
        }
        EXPECT_EQ(screen->m_alpha, 1);
        // Ten seconds in steps of 0.1 s are 100 frames, so 110 leaves a small margin. The loop's
        // limit of 200 lies above it, so an endless fade fails here instead of hanging the test.
        EXPECT_LT(frames, 110) << "a fade takes ten seconds at most";
        m_time.setTimeSpeed(1);
    }
}

TEST_F(UIFrames, StatisticsCountBothRegistries)
{
    std::unique_ptr<cJournalView> shown(liveView("shown"));
    shown->absoluteEnable();
    std::unique_ptr<cJournalView> hidden(new cJournalView(nullptr, "hidden", m_journal));
    hidden->absoluteEnable();
    // hidden was never shown or enabled, so it counts only in the absolute set, as its one
    // invisible view.
    EXPECT_EQ(ruk::cLogicUI::getStatistics(),
              "Absolute: 2; vis: 1; inv: 1; s_vis: 1; s_inv: 1\nEnabled: 1; vis: 1; inv: 0; s_vis: 1; s_inv: 0");
}
}
