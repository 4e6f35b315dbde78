#include "core/entry.h"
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
