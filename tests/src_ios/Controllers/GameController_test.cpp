/*
 * Exercises the controller's registry of started actions: how ids are given, what one update pass
 * ticks, how pause spreads, and what save and load keep. The helpers build a save section byte by
 * byte in memory, so load can be fed valid, cut or contradictory input without a real save. The
 * load tests hand such a section to the controller and read the outcome through ids(), which lists
 * the registered ids. Sizes and writes must stay in step: section() allocates its buffer from
 * bodySize(), and writeBody() then has to fill exactly that many bytes.
 */
#include "Controllers/BaseActionsItem.h"
#include "Util/Util.h"
#include "cActionFixture.h"

using namespace ruk;

namespace
{
typedef cActionFixture GameControllerTest;

// The bytes after its header of a demolition or a disaster removal without its unit: no
// unit and 1 s of which none is counted; a demolition adds two empty bags and the idle state
// before it. Other kinds write their header alone here.
size_t bodySize(Int kind)
{
    // A demolition has 4 + 4 + 4 + 5 + 5 + 4 = 26 bytes and a disaster removal 12. Change this
    // together with writeBody, because the stream is allocated from it and has no spare room.
    return kind == AT_DESTROY ? 4 + 4 + 4 + 5 + 5 + 4 : kind == AT_REMOVE_DISASTER ? 4 + 4 + 4 : 0;
}

void writeBody(Ogre::DataStream& stream, Int kind)
{
    // Asking bodySize keeps both functions agreed on which kinds have a body at all.
    if (bodySize(kind) == 0)
        return;
    saveInt(stream, -1);
    saveFloat(stream, 1.0f);
    saveFloat(stream, 0.0f);
    if (kind != AT_DESTROY)
        return;
    // Each empty bag is one flag byte and a zero count of four bytes, the two fives in bodySize.
    for (int bag = 0; bag < 2; ++bag)
    {
        saveBool(stream, false);
        saveInt(stream, 0);
    }
    saveInt(stream, US_IDLE);
}

// A section of records of the kinds, each running and unpaused.
Ogre::MemoryDataStreamPtr section(const std::vector<Int>& kinds, Int count, bool running = true)
{
    // The first four bytes hold the record count. Each record then adds its header, written below
    // as 4 + 1 + 1 + 4 = 10 bytes, and its body.
    size_t size = 4;
    for (Int kind : kinds)
        size += ActionItem::HEADER_SIZE + bodySize(kind);
    Ogre::MemoryDataStreamPtr stream(new Ogre::MemoryDataStream(size));
    // The count is written as given and not taken from the kinds, so that a test can announce more
    // records than follow.
    saveInt(*stream, count);
    for (Int kind : kinds)
    {
        saveInt(*stream, kind);
        saveBool(*stream, running);
        saveBool(*stream, false);
        saveFloat(*stream, 1.0f);
        writeBody(*stream, kind);
    }
    // Back to the start, since load reads from the current position.
    stream->seek(0);
    return stream;
}

// The honest form, whose count matches the records written.
Ogre::MemoryDataStreamPtr section(const std::vector<Int>& kinds)
{
    return section(kinds, static_cast<Int>(kinds.size()));
}

std::vector<Int> ids(const GameController& controller)
{
    std::vector<Int> result;
    for (const auto& entry : controller.getStartedActions())
        result.push_back(entry.first);
    return result;
}

TEST_F(GameControllerTest, IdsStartAtOneAndAreNeverHandedOutAgain)
{
    cScriptedActionPtr first = launch();
    cScriptedActionPtr second = launch();
    EXPECT_EQ(first->getId(), 1);
    EXPECT_EQ(second->getId(), 2);
    EXPECT_EQ(first->getController(), &controller());
    // Both actions leave by different ways, one finished and one stopped, and neither frees its
    // number: the next launch gets 3.
    first->finish();
    controller().Stop();
    EXPECT_TRUE(controller().getStartedActions().empty());
    EXPECT_EQ(launch()->getId(), 3);
    // A loaded action draws from the same counter as a launched one, so it becomes 4.
    controller().load(*section({AT_DESTROY}), tUnitsPtrVector());
    EXPECT_EQ(ids(controller()), (std::vector<Int>{3, 4}));
    // Removing what is not there changes nothing.
    controller().removeFromStartedActions(-1, ActionItemPtr());
    controller().removeFromStartedActions(99, ActionItemPtr());
    EXPECT_EQ(ids(controller()), (std::vector<Int>{3, 4}));
}

TEST_F(GameControllerTest, APassTicksWhatRunsAtItsTurnAndWhatWasRegisteredBeforeIt)
{
    // The order of registration is the order of the pass, so the finisher acts before the victim
    // and the spawner have had their turn.
    cScriptedActionPtr finisher = launch();
    cScriptedActionPtr victim = launch();
    cScriptedActionPtr spawner = launch();
    // Registered without being started: it keeps its place under id 4 but is not ticked.
    cScriptedActionPtr idle = boost::make_shared<cScriptedAction>();
    controller().addToStartedActions(idle);
    cScriptedActionPtr spawned;
    // The victim is cancelled in the middle of the pass, before its own turn. It must be skipped
    // although it was registered when the pass began.
    finisher->m_onUpdate = [&](cScriptedAction& self) {
        self.finish();
        victim->cancel();
    };
    // The guard lets only the first tick launch something. The new action gets id 5 during the
    // pass and has to wait for the next one.
    spawner->m_onUpdate = [&](cScriptedAction&) {
        if (!spawned)
            spawned = launch();
    };
    frame(0.1f);
    EXPECT_EQ(finisher->m_ticks, 1);
    EXPECT_EQ(victim->m_ticks, 0);
    EXPECT_EQ(spawner->m_ticks, 1);
    EXPECT_EQ(idle->m_ticks, 0);
    ASSERT_TRUE(spawned);
    EXPECT_EQ(spawned->m_ticks, 0);
    EXPECT_EQ(ids(controller()), (std::vector<Int>{3, 4, 5}));
    // Two actions left in this pass, but only the finished one is counted, not the cancelled one.
    EXPECT_EQ(m_level->m_finished, 1);

    frame(0.1f);
    EXPECT_EQ(finisher->m_ticks, 1);
    EXPECT_EQ(spawner->m_ticks, 2);
    EXPECT_EQ(spawned->m_ticks, 1);
    // The pass keeps no reference once it is over.
    EXPECT_EQ(finisher.use_count(), 1);
}

TEST_F(GameControllerTest, PauseReachesEveryActionAndThePassStillRuns)
{
    cScriptedActionPtr running = launch();
    // Not started, to show that pause reaches registered actions whether they run or not.
    cScriptedActionPtr registered = boost::make_shared<cScriptedAction>();
    controller().addToStartedActions(registered);
    controller().setPause(true);
    EXPECT_TRUE(controller().isPaused());
    EXPECT_TRUE(running->isPaused());
    EXPECT_TRUE(registered->isPaused());
    EXPECT_EQ(launch()->getId(), 3);
    frame(0.1f);
    // A paused action still gets its tick, so the pass itself does not filter on pause.
    EXPECT_EQ(running->m_ticks, 1);
    controller().setPause(false);
    EXPECT_FALSE(running->isPaused());
    EXPECT_FALSE(registered->isPaused());
}

TEST_F(GameControllerTest, SaveWritesTheRunningActionsOnlyWithAMatchingCount)
{
    Ogre::MemoryDataStream empty(16);
    controller().save(empty, std::map<cUnitPtr, Int>());
    // With nothing registered the section is still a valid one, four bytes of a zero count.
    EXPECT_EQ(bytes(empty), (std::vector<unsigned char>{0, 0, 0, 0}));

    // The names of the locals do not match their kinds: build is a demolition and rent a disaster
    // removal.
    cScriptedActionPtr build = launch(AT_DESTROY);
    cScriptedActionPtr rent = launch(AT_REMOVE_DISASTER);
    // The scripted action has no body of its own, so the callback writes the 12 bytes that load
    // will read for this kind.
    rent->m_onSave = [](Ogre::DataStream& saver) { writeBody(saver, AT_REMOVE_DISASTER); };
    cScriptedActionPtr stopped = launch(AT_UPGRADE);
    // Still launched through the controller but no longer running, so it must not be saved.
    stopped->destroy();
    // The sequence is registered and running during both saves, yet the expected size has room for
    // one record only. Running alone is therefore not enough to be saved.
    boost::shared_ptr<BaseActionsItem> sequence = boost::make_shared<BaseActionsItem>();
    sequence->addAction(boost::make_shared<cScriptedAction>());
    controller().addToStartedActions(sequence);
    sequence->start();
    ASSERT_TRUE(sequence->isRunning());

    // The level saves while the build finishes: the build is no longer in the save.
    std::vector<unsigned char> saved_in_finish;
    // Called from inside build->finish(), which makes the save happen while that action is on its
    // way out.
    m_level->m_onFinished = [&] {
        Ogre::MemoryDataStream saver(64);
        controller().save(saver, std::map<cUnitPtr, Int>());
        saved_in_finish = bytes(saver);
    };
    build->finish();
    // One record: 4 + 10 + 12 = 26 bytes. A count that included a skipped action would no longer
    // match the records behind it.
    ASSERT_EQ(saved_in_finish.size(), 4 + ActionItem::HEADER_SIZE + bodySize(AT_REMOVE_DISASTER));
    EXPECT_EQ(saved_in_finish[0], 1);
    // Offset 4 is the low byte of the first record's kind, directly after the count.
    EXPECT_EQ(saved_in_finish[4], AT_REMOVE_DISASTER);

    // What is saved comes back as it was.
    Ogre::MemoryDataStream saver(64);
    controller().save(saver, std::map<cUnitPtr, Int>());
    EXPECT_EQ(bytes(saver), saved_in_finish);
    cTestLevel other;
    // The loader reads the saver's own buffer, limited to the bytes written, so the saver must
    // outlive it.
    Ogre::MemoryDataStream loader(saver.getPtr(), saver.tell());
    other.m_controller.load(loader, tUnitsPtrVector());
    ASSERT_EQ(other.m_controller.getStartedActions().size(), 1u);
    // The removal had id 2 in the first level and gets 1 here: ids are given anew on load and not
    // kept in the section.
    EXPECT_EQ(other.m_controller.getStartedActions().at(1)->getType(), AT_REMOVE_DISASTER);
    EXPECT_TRUE(other.m_controller.getStartedActions().at(1)->isRunning());
}

TEST_F(GameControllerTest, LoadKeepsUnitActionsAndDropsTrafficSmallActionsAndStoppedOnes)
{
    // The dropped record stands in the middle and has only a header. The third record is found
    // only if load steps over exactly that much, and the ids 1 and 2 show that the dropped one
    // took no number.
    controller().load(*section({AT_DESTROY, AT_MOVE, AT_REMOVE_DISASTER}), tUnitsPtrVector());
    EXPECT_EQ(ids(controller()), (std::vector<Int>{1, 2}));
    EXPECT_EQ(controller().getStartedActions().at(1)->getType(), AT_DESTROY);
    EXPECT_EQ(controller().getStartedActions().at(2)->getType(), AT_REMOVE_DISASTER);
    EXPECT_EQ(controller().getStartedActions().at(2)->getController(), &controller());
    EXPECT_FALSE(controller().getStartedActions().at(2)->getProgress());

    // These kinds are read and dropped without an error, unlike the unknown ones that make load
    // refuse the whole section.
    controller().load(*section({13, 14, 15, 16, 17, 18, 19, 20}), tUnitsPtrVector());
    // Flagged as not running: their bodies have to be read, but nothing is registered.
    controller().load(*section({AT_DESTROY, AT_REMOVE_DISASTER}, 2, false), tUnitsPtrVector());
    EXPECT_EQ(ids(controller()), (std::vector<Int>{1, 2}));
}

TEST_F(GameControllerTest, ADamagedSectionIsRefusedWithNothingRegistered)
{
    struct sCase
    {
        const char* what;
        Ogre::MemoryDataStreamPtr stream;
        const char* message;
    };
    Ogre::MemoryDataStreamPtr cut = section({AT_DESTROY, AT_REMOVE_DISASTER});
    // A view of the first 21 bytes: the count, one header of 10 and 7 of the demolition's 26 body
    // bytes. It does not own the memory, so the full section has to stay alive beside it.
    Ogre::MemoryDataStreamPtr short_header(new Ogre::MemoryDataStream(cut->getPtr(), 4 + 10 + 7));
    std::vector<sCase> cases;
    // The bad record comes second, after a valid one, so a load that registered records as it read
    // them would leave the first behind.
    for (Int kind : {2, 8, 11, 0, 25})
        cases.push_back({"kind", section({AT_DESTROY, kind}), "unknown kind"});
    cases.push_back({"negative count", section({AT_DESTROY}, -1), "count of -1"});
    // The expected message names the count itself, so the refusal must not depend on running out
    // of records first.
    cases.push_back({"huge count", section({AT_DESTROY}, 0x7fffffff), "count of 2147483647"});
    cases.push_back({"more records than written", section({AT_DESTROY}, 2), "record 2 of 2 is cut short"});
    cases.push_back({"cut header", short_header, "cut short"});
    // Two bytes are too few even for the four of the count.
    cases.push_back({"no count", Ogre::MemoryDataStreamPtr(new Ogre::MemoryDataStream(2)), "count is cut short"});
    for (const sCase& c : cases)
    {
        const std::string trace = failure([&] { controller().load(*c.stream, tUnitsPtrVector()); });
        EXPECT_NE(trace.find(c.message), std::string::npos) << c.what << ": " << trace;
        EXPECT_NE(trace.find("GameController::load"), std::string::npos) << c.what;
        // All cases share one controller, so anything left by one would also spoil the next.
        EXPECT_TRUE(controller().getStartedActions().empty()) << c.what;
    }
    // Records are numbered from 1 in the message, so the bad second one is reported as 2.
    const std::string trace = failure([&] { controller().load(*section({AT_DESTROY, 8}), tUnitsPtrVector()); });
    EXPECT_NE(trace.find("record 2 of 2 has the unknown kind 8"), std::string::npos) << trace;
    // A refused section uses up no ids.
    EXPECT_EQ(launch()->getId(), 1);
}
}
