/*
 * Checks how the logic object keeps its sub-logics and passes frames to them. Each recording
 * sub-logic writes its callbacks into one shared journal, so a single vector shows which ones ran,
 * in what order and with what time step. Mouse tracking is tested apart, with hand-made events.
 */
#include "core/cLogic.h"
#include "core/iSubLogic.h"
#include "support/cLogCapture.h"
#include <gtest/gtest.h>

namespace
{
class cRecordingSubLogic : public ruk::iSubLogic
{
public:
    cRecordingSubLogic(const std::string& name, std::vector<std::string>& journal) : m_name(name), m_journal(journal) {}

    void process(ruk::Float dt) override { m_journal.push_back(m_name + " " + std::to_string(dt)); }
    ruk::Bool isPaused() override { return m_paused; }
    ruk::String getName() override { return m_name; }
    void onRegister() override { m_journal.push_back(m_name + " registered"); }
    void onUnregister() override { m_journal.push_back(m_name + " unregistered"); }

    bool m_paused = false;

private:
    std::string m_name;
    // A reference: the journal has to outlive the sub-logics that write to it.
    std::vector<std::string>& m_journal;
};

class LogicTest : public ::testing::Test
{
protected:
    cLogCapture m_log;
    ruk::cLogic m_logic;
    std::vector<std::string> m_journal;
    // Declared after m_journal, because their constructors bind to it.
    cRecordingSubLogic m_a{"a", m_journal}, m_b{"b", m_journal}, m_c{"c", m_journal};
};

TEST_F(LogicTest, RunsSubLogicsInOrderSkippingPausedOnes)
{
    m_logic.addSubLogic(&m_a);
    m_logic.addSubLogic(&m_b);
    m_logic.addSubLogic(&m_c);
    // Registration has written three entries by now; clearing leaves only what process() adds.
    m_journal.clear();
    m_b.m_paused = true;
    m_logic.process(0.5f);
    // std::to_string prints six decimals, so 0.5 becomes "0.500000". The paused b leaves no gap in
    // the order of a and c.
    EXPECT_EQ(m_journal, (std::vector<std::string>{"a 0.500000", "c 0.500000"}));

    m_journal.clear();
    m_logic.setPaused(true);
    m_logic.process(0.5f);
    EXPECT_TRUE(m_journal.empty());
    EXPECT_TRUE(m_logic.isPaused());
}

TEST_F(LogicTest, RemovingKeepsTheOrderOfTheRest)
{
    m_logic.addSubLogic(&m_a);
    m_logic.addSubLogic(&m_b);
    m_logic.addSubLogic(&m_c);
    m_logic.removeSubLogic(&m_b);
    m_journal.clear();
    m_logic.process(1);
    EXPECT_EQ(m_journal, (std::vector<std::string>{"a 1.000000", "c 1.000000"}));
    EXPECT_TRUE(m_log.contains("Register: a"));
    EXPECT_TRUE(m_log.contains("Unregister: b"));
}

TEST_F(LogicTest, ASecondRegistrationOfTheSameObjectThrows)
{
    m_logic.addSubLogic(&m_a);
    try
    {
        m_logic.addSubLogic(&m_a);
        FAIL() << "no exception";
    }
    catch (const Ogre::ItemIdentityException& e)
    {
        EXPECT_EQ(e.getDescription(), "Sub-logic 'a' already exist");
    }
    m_journal.clear();
    m_logic.process(1);
    // One entry means the refused second registration did not add a to the list again.
    EXPECT_EQ(m_journal.size(), 1u);
}

TEST_F(LogicTest, RemovingAnUnknownSubLogicLogsCallsBackAndThrows)
{
    m_journal.clear();
    // The exception comes last: the log line is written and onUnregister() is called even though
    // the object was never registered.
    EXPECT_THROW(m_logic.removeSubLogic(&m_a), Ogre::ItemIdentityException);
    EXPECT_TRUE(m_log.contains("Unregister: a"));
    EXPECT_EQ(m_journal, (std::vector<std::string>{"a unregistered"}));
}

TEST_F(LogicTest, MousePositionFollowsTheLastEvent)
{
    EXPECT_EQ(m_logic.getMousePosition(), ruk::Vector2(0, 0));
    OIS::MouseState state;
    state.X.abs = 120;
    state.Y.abs = 45;
    m_logic.mouseMoved(OIS::MouseEvent(nullptr, state));
    EXPECT_EQ(m_logic.getMousePosition(), ruk::Vector2(120, 45));
    // Only X changes, so (7, 45) can come only from the press: a click updates the position
    // without a move before it.
    state.X.abs = 7;
    m_logic.mousePressed(OIS::MouseEvent(nullptr, state), OIS::MB_Left);
    EXPECT_EQ(m_logic.getMousePosition(), ruk::Vector2(7, 45));
}
}
