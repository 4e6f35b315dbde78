/*
 * Checks constant tables indexed by enum value or district number, and the exact spelling of
 * several names, so that a reordered entry or an altered string fails here. The tests read the
 * constants directly and need no setup.
 */
#include "Config/GameStatics.h"
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace
{
TEST(GameStatics, UnitStateNamesFollowTheStates)
{
    EXPECT_STREQ(UNIT_STATE_NAMES[US_HIDDEN], "hidden");
    EXPECT_STREQ(UNIT_STATE_NAMES[US_MOVE], "move");
    EXPECT_STREQ(UNIT_STATE_NAMES[US_DAMAGED], "damaged");
    EXPECT_STREQ(UNIT_STATE_NAMES[9], "move00");
    EXPECT_STREQ(UNIT_STATE_NAMES[20], "move11");
    EXPECT_EQ(US_STATES_COUNT, 21);
    // The literals above fix both ends of the numbered run; this loop covers what lies between, so
    // US_MOVE00 + 3 has to give "move03".
    for (int i = US_MOVE00; i <= US_MOVE11; ++i)
    {
        // Six characters such as "move11" and the terminator take seven of the eight bytes.
        char expected[8];
        std::snprintf(expected, sizeof(expected), "move%02d", i - US_MOVE00);
        EXPECT_STREQ(UNIT_STATE_NAMES[i], expected);
    }
}

TEST(GameStatics, DistrictsShareTheirAmbientSounds)
{
    EXPECT_EQ(SND_GOOD_ECO[0], "good_eco_beach");
    EXPECT_EQ(SND_BAD_ECO[2], "bad_eco_business");
    for (int district : {1, 3, 4})
    {
        EXPECT_EQ(SND_GOOD_ECO[district], "good_eco_suburb");
        EXPECT_EQ(SND_BAD_ECO[district], "bad_eco_suburb");
    }
    for (int district : {5, 6})
    {
        EXPECT_EQ(SND_GOOD_ECO[district], "good_eco_industrial");
        EXPECT_EQ(SND_BAD_ECO[district], "bad_eco_industrial");
    }
}

TEST(GameStatics, CategoriesAreDistinctAndLowerCase)
{
    // A set drops duplicates, so its size equals the category count only when no two names are the
    // same.
    std::set<std::string> names;
    for (const char* category : UNIT_CATEGORIES)
    {
        std::string name = category;
        for (char c : name)
            EXPECT_FALSE(c >= 'A' && c <= 'Z') << name;
        names.insert(name);
    }
    EXPECT_EQ(names.size(), size_t(UNIT_CATEGORIES_COUNT));
    EXPECT_TRUE(names.count("house") && names.count("dynwaterwaste") && names.count("treasure"));
}

TEST(GameStatics, ProfileValueAndSoundNames)
{
    EXPECT_EQ(PROFILE_MAX_LAUNCHED_LVL, "MaxLaunchedLvl");
    EXPECT_EQ(PROFILE_OPENED_LEVEL, "OpenedLevel");
    EXPECT_EQ(SND_REPAIR_UNIT, "repair_unit");
    EXPECT_STREQ(UI_IMAGES_FOLDER, "UI/Images/");
    EXPECT_STREQ(COMPOSITE_TABTN, "tabtn");
}
}
