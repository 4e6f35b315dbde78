/*
 * Covers the program entry: turning a command line into named parameters, joining an argument
 * array into such a line, and reporting a failure that escapes the program's work. Parsing is
 * checked by a table of texts and expected maps, and joining partly by parsing its result again.
 * The failure test runs throwing functions through the reporting wrapper and compares the shared
 * call stack, the log and the captured message boxes.
 */
#include "core/entry.h"
#include "core/cApplication.h"
#include "core/callStack.h"
#include "core/platform.h"
#include "support/cLogCapture.h"
#include <OgreException.h>
#include <gtest/gtest.h>

namespace
{
struct sParseCase
{
    const char* name;
    std::string text;
    Ogre::NameValuePairList expected;
};

class ParseCommandLine : public ::testing::TestWithParam<sParseCase>
{
};

TEST_P(ParseCommandLine, BuildsTheExpectedMap)
{
    EXPECT_EQ(ruk::parseCommandLine(GetParam().text), GetParam().expected);
}

// A space or a closing quote ends a pair, and if the text stops right there an entry with an empty
// name is added. A second space after a key ends its value at once, so the next word belongs to no
// key and is skipped. A dash starts a new key only at the beginning of a word: a-b stays a value,
// while -y after -x leaves x empty. A quote inside a value discards the pair, but an unclosed one
// at its start takes the rest of the text.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseCommandLine,
    ::testing::Values(
        sParseCase{"Empty", "", {{"", ""}}},
        sParseCase{"PlainPair", "-gameData Data2", {{"gameData", "Data2"}}},
        sParseCase{"EndingBetweenPairsAddsEmptyEntry", "-gameData Data2 ", {{"gameData", "Data2"}, {"", ""}}},
        sParseCase{"QuotedValueWithSpace", "-sharedDir \"My Folder\"", {{"sharedDir", "My Folder"}, {"", ""}}},
        sParseCase{"BareFlagThenPair", "-f -x 5", {{"f", ""}, {"x", "5"}}},
        sParseCase{"LaterPairWins", "-x 1 -x 2", {{"x", "2"}}},
        sParseCase{"TwoSpacesEmptyValueSkipsWord", "-x  skipped -y 1", {{"x", ""}, {"y", "1"}}},
        sParseCase{"InnerDashStays", "-x a-b", {{"x", "a-b"}}},
        sParseCase{"LeadingDashIsNewKey", "-x -y 1", {{"x", ""}, {"y", "1"}}},
        sParseCase{"WordWithoutDashSkipped", "word -x 1", {{"x", "1"}}},
        sParseCase{"QuotedTextWithoutKeySkipped", "\"some text\" -x 1", {{"x", "1"}}},
        sParseCase{"UnclosedQuoteStoredToEnd", "-x \"abc def", {{"x", "abc def"}}},
        sParseCase{"QuoteInsideValueDiscardsPair", "-x ab\"c -y 2", {{"y", "2"}}},
        sParseCase{"EndsInsideKey", "-flag", {{"flag", ""}}},
        sParseCase{"QuoteInKeyDropsKey", "-ke\"y 1", {{"", ""}}},
        sParseCase{"TabSeparates", "-x\t1", {{"x", "1"}}}),
    [](const ::testing::TestParamInfo<sParseCase>& info) { return std::string(info.param.name); });

TEST(JoinArguments, QuotesArgumentsWithWhiteSpaceAndRoundTrips)
{
    const char* argv[] = {"plumvale", "-sharedDir", "/tmp/My Folder", "-f", "-x", "5"};
    // The program name in the first slot is left out. Only the argument with a space gets quotes,
    // which the parser needs to read it back as one value.
    const std::string text = ruk::joinArguments(6, argv);
    EXPECT_EQ(text, "-sharedDir \"/tmp/My Folder\" -f -x 5");
    Ogre::NameValuePairList expected{{"sharedDir", "/tmp/My Folder"}, {"f", ""}, {"x", "5"}};
    EXPECT_EQ(ruk::parseCommandLine(text), expected);
}

TEST(JoinArguments, NoArgumentsGiveAnEmptyText)
{
    const char* argv[] = {"plumvale"};
    EXPECT_EQ(ruk::joinArguments(1, argv), "");
}
}

namespace
{
// Collects the message boxes as caption and text, in place of showing them.
std::vector<std::string> g_boxes;

// The program entry's report of each kind of failure: the logged text, the trace the
// error box shows (the application has no delegate, so the whole trace), and status 1.
TEST(StartUpFailure, EachKindIsLoggedAndShownAndEndsWithStatusOne)
{
    const std::string R = "\"Restart game please\"";
    ruk::cApplication application(nullptr);
    ruk::replaceMessageBox([](const ruk::UTFString& caption, const ruk::UTFString& text) {
        g_boxes.push_back(caption.asUTF8() + ": " + text.asUTF8());
    });
    // The expected text is both the final trace and the body of the box. An empty one marks the
    // OGRE case, whose description contains a source position and so can't be written down here.
    struct sCase
    {
        const char* kind;
        std::function<void()> work;
        std::string shown, logged;
    } cases[] = {
        {"ogre",
         [] { OGRE_EXCEPT(Ogre::Exception::ERR_INTERNAL_ERROR, "Can't create render window", "cApplication::initialize()"); },
         "", ""},
        {"text", [] { throw ruk::String("first\nvoid cEngine::initialize()"); }, "first\nvoid cEngine::initialize()\n" + R,
         "Call stack: \nfirst\nvoid cEngine::initialize()\n" + R + "\n" + R},
        {"pointer", [] { throw "plain"; }, "plain\n" + R, "Call stack: \nplain\n" + R},
        {"other", [] { throw 42; }, "before", "Call stack: \nbefore\n" + R},
    };
    for (sCase& c : cases)
    {
        SCOPED_TRACE(c.kind);
        cLogCapture log;
        g_boxes.clear();
        // Each case starts from a known trace. Only the int case keeps it, as the other kinds
        // bring their own text and replace it.
        ruk::getCallStack() = "before";
        EXPECT_EQ(ruk::runReported(c.work), 1);
        if (c.shown.empty())
        {
            // OGRE's full description names the kind, the text and the source.
            const std::string trace = ruk::getCallStack();
            EXPECT_NE(trace.find("Can't create render window"), std::string::npos) << trace;
            EXPECT_NE(trace.find("cApplication::initialize()"), std::string::npos) << trace;
            // The one extra character is the line break before the restart request, which must
            // close the trace.
            EXPECT_EQ(trace.substr(trace.size() - R.size() - 1), "\n" + R);
            // Once its parts are checked, the real trace becomes the expectation, so the checks
            // below still compare the log and the box with it.
            c.shown = trace;
            c.logged = "Call stack: \n" + trace;
        }
        EXPECT_EQ(ruk::getCallStack(), c.shown);
        EXPECT_EQ(log.count(c.logged), 1u);
        EXPECT_EQ(g_boxes, std::vector<std::string>{"Error: " + c.shown});
    }
    g_boxes.clear();
    // Work that returns normally gives status 0 and shows no box.
    EXPECT_EQ(ruk::runReported([] {}), 0);
    EXPECT_TRUE(g_boxes.empty());
    ruk::replaceMessageBox(nullptr);
}
}
