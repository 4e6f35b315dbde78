/*
 * Checks what the journal keeps about a build as it finishes, is cancelled or is stopped, and how
 * an action reads an entry back. The fixture turns the journal on, and building() starts a real
 * build through the controller, so entries appear the way they do in play. The level time is set
 * by hand, which makes the two times of an entry easy to tell apart.
 */
#include "Controllers/BuildActionItem.h"
#include "cUnitActionFixture.h"

using namespace ruk;

namespace
{
// Levels whose configuration keeps the journal.
class Journal : public cUnitActionFixture
{
protected:
    Journal() { config().setJournalOn(true); }
    // Switches the journal off again, so that the setting does not stay on after these tests.
    ~Journal() override { config().setJournalOn(false); }

    boost::shared_ptr<BuildActionItem> building(const Vector2& cell)
    {
        controller().buildUnit(build("Cottage", cell), m_level->getCell(cell));
        boost::shared_ptr<BuildActionItem> action;
        // There is no break: with several builds under way the last one in the registry wins,
        // which is the newest. Without any build the result is empty.
        for (const auto& entry : controller().getStartedActions())
            if (entry.second->getType() == AT_BUILD)
                action = boost::dynamic_pointer_cast<BuildActionItem>(entry.second);
        return action;
    }
    const std::vector<sJournalItem*>& entries() const { return m_level->m_journal.items(); }
};

TEST_F(Journal, AFinishedRunKeepsBothTimesACancelledOneLeavesAndAStoppedOneStaysOpen)
{
    m_level->m_level_time = 12.5f;
    boost::shared_ptr<BuildActionItem> finished = building(Vector2(2, 2));
    ASSERT_TRUE(finished);
    ASSERT_EQ(entries().size(), 1u);
    // A reference to the entry itself, because the finish time is written into it later.
    const sJournalItem& entry = *entries()[0];
    EXPECT_EQ(finished->journalItem(), &entry);
    // Entries take the level's clock and not the time the action ran: the build lasts up to 10 s,
    // but the finish is stamped 40.
    m_level->m_level_time = 40;
    seconds(10);
    EXPECT_FALSE(running<BuildActionItem>(AT_BUILD));
    EXPECT_FLOAT_EQ(entry.start_time, 12.5f);
    EXPECT_FLOAT_EQ(entry.finish_time, 40);
    EXPECT_EQ(entry.type, AT_BUILD);
    // The cell's holder is the unit that was built, and the entry has to name this one by its id.
    const cUnitPtr house = m_level->getCell(Vector2(2, 2))->getHolder();
    ASSERT_TRUE(house);
    EXPECT_EQ(entry.unit_id, house->getId());
    EXPECT_EQ(entry.value, house->typeId());
    EXPECT_EQ(entry.pos2, house->getPosition());

    building(Vector2(4, 4))->cancel();
    EXPECT_EQ(entries().size(), 1u) << "a cancelled run leaves no entry";

    building(Vector2(0, 4));
    // Stopping is neither finishing nor cancelling: the entry stays, and its finish time remains
    // 0.
    controller().Stop();
    ASSERT_EQ(entries().size(), 2u);
    EXPECT_FLOAT_EQ(entries()[1]->finish_time, 0) << "a stopped run stays open";
}

TEST_F(Journal, WithTheSwitchOffARunRecordsNothing)
{
    // Overrides what the constructor has just turned on.
    config().setJournalOn(false);
    boost::shared_ptr<BuildActionItem> action = building(Vector2(2, 2));
    ASSERT_TRUE(action);
    EXPECT_FALSE(action->journalItem());
    seconds(10);
    action = building(Vector2(3, 3));
    // Cancelling must also work when there is no entry to take out.
    action->cancel();
    EXPECT_TRUE(entries().empty());
}

TEST_F(Journal, ReadingAnEntryTakesTheUnitItNamesWhenTheLevelHasIt)
{
    const cUnitPtr first = build("Cottage", Vector2(1, 1));
    const cUnitPtr named = build("Cottage", Vector2(3, 3));
    const struct
    {
        // An empty or unknown id leaves the action with the unit it was made with; only an id
        // found in the level replaces it.
        String id;
        cUnitPtr taken;
    } cases[] = {{"", first}, {"nobody", first}, {named->getId(), named}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id);
        JournalAction action(first);
        // The action is made by hand and never registered, so it must be given its controller
        // before it can look a unit up in the level.
        action.setController(&controller());
        sJournalItem entry;
        entry.unit_id = c.id;
        action.readJournal(&entry);
        sJournalItem filled;
        // Written into a fresh entry only to see which unit the action holds now.
        action.fillJournal(&filled);
        EXPECT_EQ(filled.unit_id, c.taken->getId());
    }
}
}
