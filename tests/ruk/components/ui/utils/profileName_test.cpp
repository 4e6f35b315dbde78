/*
 * Tests which characters isProfileNameChar() accepts, with one table row for each character, and
 * each row runs as a test of its own.
 */
#include "ui/utils/profileName.h"
#include <gtest/gtest.h>

namespace
{
using namespace ruk;

struct sNameCharCase
{
    // Becomes the last part of the test's name, so it must be unique and made of letters and
    // digits.
    const char* name;
    UInt ch;
    bool accepted;
};

class ProfileNameChar : public ::testing::TestWithParam<sNameCharCase>
{
};

TEST_P(ProfileNameChar, IsAcceptedOrRefused) { EXPECT_EQ(isProfileNameChar(GetParam().ch), GetParam().accepted); }

// Many refused rows sit right beside an accepted range: '/' and ':' around the digits, '@' and '['
// around the capitals, the backquote and '{' around the small letters, and 0xBF just below the
// accepted 0xC0. Above Latin-1 both answers occur: 0x0416 is accepted and 0x2116 refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileNameChar,
    ::testing::Values(sNameCharCase{"backspace", 0x08, true}, sNameCharCase{"letter", 'a', true},
                      sNameCharCase{"capital", 'Z', true}, sNameCharCase{"digit", '7', true},
                      sNameCharCase{"hyphen", '-', true}, sNameCharCase{"umlaut", 0xF6, true},
                      sNameCharCase{"cyrillic", 0x0416, true}, sNameCharCase{"space", ' ', false},
                      sNameCharCase{"comma", ',', false}, sNameCharCase{"fullStop", '.', false},
                      sNameCharCase{"slash", '/', false}, sNameCharCase{"colon", ':', false},
                      sNameCharCase{"at", '@', false}, sNameCharCase{"bracket", '[', false},
                      sNameCharCase{"underscore", '_', false}, sNameCharCase{"backquote", '`', false},
                      sNameCharCase{"brace", '{', false}, sNameCharCase{"tilde", '~', false},
                      sNameCharCase{"nul", 0x00, false}, sNameCharCase{"tab", 0x09, false},
                      sNameCharCase{"newline", 0x0A, false}, sNameCharCase{"unitSeparator", 0x1F, false},
                      sNameCharCase{"delete", 0x7F, false}, sNameCharCase{"c1First", 0x80, false},
                      sNameCharCase{"c1Index", 0x84, false}, sNameCharCase{"c1Last", 0x9F, false},
                      sNameCharCase{"noBreakSpace", 0xA0, false}, sNameCharCase{"invertedQuestion", 0xBF, false},
                      sNameCharCase{"agrave", 0xC0, true}, sNameCharCase{"numero", 0x2116, false}),
    [](const ::testing::TestParamInfo<sNameCharCase>& info) { return std::string(info.param.name); });
}
