/*
 * Runs wrapTextPiece() over a table of texts and box widths and compares the lines it returns. The
 * width function is passed in and gives 10 units per code unit, so the expected breaks can be
 * counted by hand without a font.
 */
#include "ui/utils/textLayout.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
using namespace ruk;

// Every code unit, blanks included, is 10 units wide.
Float tenEach(const UTFString& text) { return 10.0f * text.size(); }

struct sWrapCase
{
    std::string name;
    std::string piece;
    Float box;
    // 0 breaks at blanks only and lets a wide word stick out of the box; 1, like the 7 in the last
    // row, also breaks inside words.
    UInt style;
    std::vector<std::string> lines;
};

std::ostream& operator<<(std::ostream& out, const sWrapCase& c) { return out << c.name; }

class WrapTextPiece : public ::testing::TestWithParam<sWrapCase>
{
};

TEST_P(WrapTextPiece, BreaksIntoTheExpectedLines)
{
    const sWrapCase& c = GetParam();
    std::vector<std::string> lines;
    for (const UTFString& line : wrapTextPiece(UTFString(c.piece), c.box, c.style, tenEach))
        lines.push_back(line.asUTF8());
    EXPECT_EQ(lines, c.lines);
}

// In a box of 50, "aa bb cc" is 80 wide, but "aa bb" is exactly 50 and still fits, so the break
// uses up the blank after it and leaves "cc". Inside words, a box narrower than a glyph still
// takes one glyph per line, so the wrapping moves on at each step.
INSTANTIATE_TEST_SUITE_P(
    Cases, WrapTextPiece,
    ::testing::Values(
        sWrapCase{"fits", "aa bb", 100, 0, {"aa bb"}},
        sWrapCase{"spacesCutAtTheLastFittingBlank", "aa bb cc", 50, 0, {"aa bb", "cc"}},
        sWrapCase{"wideFirstWordStaysWhole", "aaaa bb cc", 30, 0, {"aaaa", "bb", "cc"}},
        sWrapCase{"wideSingleWordStaysWhole", "aaaaaa", 30, 0, {"aaaaaa"}},
        sWrapCase{"leadingBlankAddsTheRestAndStops", " aaaa bb cc", 30, 0, {" aaaa", "bb cc"}},
        sWrapCase{"leadingBlankWithNothingCut", " aaaa", 30, 0, {" aaaa", ""}},
        sWrapCase{"secondBlankStaysOnTheContinuation", "aaa  bb", 30, 0, {"aaa", " bb"}},
        sWrapCase{"negativeBoxAtBlanks", "aa bb cc", -5, 0, {"aa", "bb", "cc"}},
        sWrapCase{"boxNarrowerThanAGlyphAtBlanks", "ab c", 1, 0, {"ab", "c"}},
        sWrapCase{"insideWordsFits", "aa bb", 100, 1, {"aa bb"}},
        sWrapCase{"insideWordsLongWord", "abcdefgh", 30, 1, {"abc", "def", "gh"}},
        sWrapCase{"insideWordsTrimsContinuations", "aa bb  cc", 50, 1, {"aa bb", "cc"}},
        sWrapCase{"insideWordsLeadingBlankGivesEmptyHead", " aaaa", 30, 1, {"", "aaa", "a"}},
        sWrapCase{"insideWordsBoxNarrowerThanAGlyph", "abc", 1, 1, {"a", "b", "c"}},
        sWrapCase{"insideWordsBlanksOnlyNarrowBox", "   ", 1, 1, {" ", " ", " "}},
        sWrapCase{"insideWordsNegativeBox", "ab cd", -1, 1, {"a", "b", "c", "d"}},
        sWrapCase{"otherStyleNumbersWrapInsideWords", "abcdefgh", 30, 7, {"abc", "def", "gh"}}),
    [](const ::testing::TestParamInfo<sWrapCase>& info) { return info.param.name; });
}
