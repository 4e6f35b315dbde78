/*
 * Checks how a string table loaded from common/strings.xml answers lookups. The fixture writes the
 * given XML into a test resource root, indexes it and only then loads the manager, so a test hands
 * over a whole table as text and then asks for translations. The log capture shows which table
 * faults were reported.
 */
#include "core/cStringManager.h"
#include "support/cLogCapture.h"
#include "support/cResourceTestRoot.h"
#include <gtest/gtest.h>

using namespace ruk;

namespace
{
UTFString text(const char* utf8) { return UTFString(String(utf8)); }

class StringManager : public ::testing::Test
{
protected:
    void load(const std::string& table)
    {
        m_data.write("common/strings.xml", table);
        m_data.index();
        m_strings.load();
    }

    cResourceTestRoot m_data;
    cLogCapture m_log;
    cStringManager m_strings;
};

TEST_F(StringManager, LooksUpExactTextsAndReturnsOthersUnchanged)
{
    // Two entries share the text Play and the later one wins, giving Los. An entry with an empty
    // translation still counts as found, so its answer is the empty text and not the text asked
    // for.
    load("<strings><s><text>Play</text><translation>Spielen</translation></s>"
         "<s><text>Play</text><translation>Los</translation></s>"
         "<s><text>Caf\xc3\xa9</text><translation></translation></s></strings>");
    struct
    {
        const char* asked;
        const char* expected;
    } cases[] = {{"Play", "Los"}, {"play", "play"}, {"Caf\xc3\xa9", ""}, {"Missing", "Missing"}, {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(m_strings.getString(text(c.asked)).asUTF8(), c.expected) << c.asked;
    EXPECT_EQ(m_log.count("Error:"), 0u);
}

TEST_F(StringManager, TheAnswerOutlivesTheQuestion)
{
    load("<strings><s><text>temporary</text><translation>lasting</translation></s></strings>");
    // The results are declared outside the block so that the questions are destroyed before the
    // checks; an answer that merely pointed into a question would fail here.
    UTFString translated, untranslated;
    {
        const UTFString question = text("temporary"), other = text("passing");
        translated = m_strings.getString(question);
        untranslated = m_strings.getString(other);
    }
    EXPECT_EQ(translated.asUTF8(), "lasting");
    EXPECT_EQ(untranslated.asUTF8(), "passing");
}

TEST_F(StringManager, MalformedItemsAreLoggedInChildrenOrder)
{
    // Children are sorted by name, a, b, c, so the item without a text has index 1 although it
    // stands first in the document.
    load("<strings><b><translation>x</translation></b><a><text>Keep</text></a><c><text>Go</text>"
         "<translation>Vamos</translation></c></strings>");
    EXPECT_TRUE(m_log.contains("Error: Can't get translation tag for string Keep"));
    EXPECT_TRUE(m_log.contains("Error: Can't get text tag for string number 1"));
    EXPECT_EQ(m_strings.getString(text("Keep")).asUTF8(), "Keep");
    EXPECT_EQ(m_strings.getString(text("Go")).asUTF8(), "Vamos");
}

TEST_F(StringManager, DamagedTableLeavesTextsUntranslated)
{
    // The root is never closed, so the parse fails and the lookup falls back to the text asked
    // for.
    load("<strings><s><text>Play</text><translation>Los</translation></s>");
    EXPECT_EQ(m_strings.getString(text("Play")).asUTF8(), "Play");
    EXPECT_TRUE(m_log.contains("Error: the string table 'common/strings.xml' is damaged"));
}
}
