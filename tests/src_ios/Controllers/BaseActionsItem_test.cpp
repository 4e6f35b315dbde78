/*
 * Exercises a sequence that runs its children one at a time, and a journaled action while the
 * journal is off. child() makes scripted actions that end themselves on their second tick, and
 * sequence() queues them in one BaseActionsItem. Only the sequence is registered with the
 * controller, so children get their ticks, their cancel and their destruction through it. The
 * level's finish counter shows which endings were announced.
 */
#include "Controllers/BaseActionsItem.h"
#include "Controllers/JournalAction.h"
#include "cActionFixture.h"

using namespace ruk;

namespace
{
typedef cActionFixture Sequences;

// A child that finishes or cancels itself on its second tick when told to.
cScriptedActionPtr child(const char* end)
{
    cScriptedActionPtr made = boost::make_shared<cScriptedAction>();
    // Copied into a string so that the callback owns its text.
    const std::string how = end;
    // The action arrives as an argument. Capturing made instead would store a shared pointer to
    // the action inside itself, and it would never be freed.
    made->m_onUpdate = [how](cScriptedAction& self) {
        if (self.m_ticks < 2)
            return;
        // Any other word, such as "never", matches neither branch and the child runs until it is
        // stopped.
        if (how == "finish")
            self.finish();
        else if (how == "cancel")
            self.cancel();
    };
    return made;
}

boost::shared_ptr<BaseActionsItem> sequence(GameController& controller, const std::vector<cScriptedActionPtr>& children)
{
    boost::shared_ptr<BaseActionsItem> made = boost::make_shared<BaseActionsItem>();
    for (const cScriptedActionPtr& c : children)
        made->addAction(c);
    // Registration comes before start(): an empty sequence finishes inside start() and must
    // already be in the table for that finish to take it out.
    controller.addToStartedActions(made);
    made->start();
    return made;
}

TEST_F(Sequences, ChildrenRunOneAfterAnotherAndTheSequenceFinishesAfterTheLast)
{
    cScriptedActionPtr a = child("finish"), b = child("finish");
    boost::shared_ptr<BaseActionsItem> seq = sequence(controller(), {a, b});
    EXPECT_TRUE(seq->isRunning());
    EXPECT_TRUE(a->isRunning());
    EXPECT_FALSE(b->isRunning());
    EXPECT_EQ(seq->currentAction(), a);

    // Paused, the child gets no tick.
    seq->pause();
    frame(0.1f);
    EXPECT_EQ(a->m_ticks, 0);
    seq->unpause();

    frame(0.1f);
    frame(0.1f);
    // A finished in this pass; B started in the same call and ticks from the next pass.
    EXPECT_FALSE(a->isRunning());
    EXPECT_TRUE(b->isRunning());
    EXPECT_EQ(b->m_ticks, 0);
    // The running child still counts as queued, so with only b left the count is 1.
    EXPECT_EQ(seq->queuedActions(), 1u);
    frame(0.1f);
    frame(0.1f);
    EXPECT_FALSE(seq->isRunning());
    EXPECT_FALSE(seq->isCancelled());
    EXPECT_TRUE(controller().getStartedActions().empty());
    // Each child's finish and the sequence's own reach the level.
    EXPECT_EQ(m_level->m_finished, 3);
}

TEST_F(Sequences, ACancelledChildCancelsTheRestAndAnEmptySequenceFinishesAtOnce)
{
    cFakeHud hud;
    cScriptedActionPtr a = child("cancel"), b = child("finish");
    boost::shared_ptr<BaseActionsItem> seq = sequence(controller(), {a, b});
    // b gets a bar before its turn, to show that dropping a waiting child also discards what it
    // holds.
    b->progressOn(unit("House"), 0);
    frame(0.1f);
    frame(0.1f);
    EXPECT_TRUE(a->isCancelled());
    EXPECT_TRUE(seq->isCancelled());
    EXPECT_FALSE(seq->isRunning());
    EXPECT_EQ(b->m_ticks, 0);
    // b never ran: it is dropped from the queue without being marked as cancelled.
    EXPECT_FALSE(b->isCancelled());
    EXPECT_TRUE(hud.m_bars[0]->m_discarded);
    EXPECT_EQ(seq->queuedActions(), 0u);
    EXPECT_TRUE(controller().getStartedActions().empty());
    EXPECT_EQ(m_level->m_finished, 0);

    boost::shared_ptr<BaseActionsItem> empty = sequence(controller(), {});
    EXPECT_FALSE(empty->isRunning());
    EXPECT_TRUE(controller().getStartedActions().empty());
    // This one finish is the empty sequence's own; the cancelled one added none.
    EXPECT_EQ(m_level->m_finished, 1);
}

TEST_F(Sequences, StopDestroysTheRunningChildAndTheQueue)
{
    cScriptedActionPtr a = child("never"), b = child("never");
    boost::shared_ptr<BaseActionsItem> seq = sequence(controller(), {a, b});
    // Neither child is in the controller's table, so Stop() reaches them only through the
    // sequence.
    controller().Stop();
    EXPECT_FALSE(a->isRunning());
    EXPECT_FALSE(seq->isRunning());
    EXPECT_FALSE(seq->currentAction());
    EXPECT_EQ(seq->queuedActions(), 0u);
    EXPECT_EQ(m_level->m_finished, 0);
}

// A journaled action in its plain form.
class cJournaled : public JournalAction
{
public:
    // The kind is set by hand because fillJournal() copies it into the entry.
    explicit cJournaled(cUnitPtr unit) : JournalAction(unit) { m_type = AT_BUILD; }
    sJournalItem* item() const { return m_item; }
};

TEST_F(Sequences, AJournaledActionBehavesAsTheBaseWithTheJournalOffAndFillsAnEntry)
{
    cUnitPtr house = unit("House");
    boost::shared_ptr<cJournaled> built = boost::make_shared<cJournaled>(house);
    controller().addToStartedActions(built);
    built->start();
    EXPECT_TRUE(built->isRunning());
    built->finish();
    EXPECT_EQ(m_level->m_finished, 1);
    EXPECT_EQ(built->item(), nullptr);

    boost::shared_ptr<cJournaled> cancelled = boost::make_shared<cJournaled>(house);
    controller().addToStartedActions(cancelled);
    cancelled->start();
    cancelled->cancel();
    EXPECT_TRUE(cancelled->isCancelled());
    EXPECT_TRUE(controller().getStartedActions().empty());

    sJournalItem entry;
    // The finished action still has its unit, so an entry can be filled after the end.
    built->fillJournal(&entry);
    EXPECT_EQ(entry.type, AT_BUILD);
    EXPECT_EQ(entry.unit_id, house->getId());
    EXPECT_EQ(entry.start_time, 0.0f);
    // The unit is checked before the entry is touched, so the null entry does no harm here.
    EXPECT_NE(failure([] { cJournaled(cUnitPtr()).fillJournal(nullptr); }).find("m_unit"), std::string::npos);
}
}
