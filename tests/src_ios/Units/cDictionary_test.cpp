/*
 * Checks that a dictionary numbers names from 0 in the order they are first asked for, and that
 * looking up an unknown name adds nothing.
 */
#include "Units/cDictionary.h"
#include <OgreException.h>
#include <gtest/gtest.h>

using namespace ruk;

namespace
{
TEST(Dictionary, NumbersNamesInTheOrderTheyCome)
{
    cDictionary dictionary;
    EXPECT_EQ(dictionary.idOf("Money"), 0);
    EXPECT_EQ(dictionary.idOf("Men"), 1);
    EXPECT_EQ(dictionary.idOf("Money"), 0);
    EXPECT_EQ(dictionary.idOf("money"), 2) << "names are case-sensitive";
    EXPECT_EQ(dictionary.nameOf(1), "Men");
    // Three names hold the ids 0 to 2 by now, so 3 is the first id past the end; like a negative
    // id, it gives an empty name and no failure.
    EXPECT_EQ(dictionary.nameOf(3), "");
    EXPECT_EQ(dictionary.nameOf(-1), "");
    EXPECT_EQ(dictionary.find("Men"), 1);
    EXPECT_EQ(dictionary.find("Shop"), -1);
}

TEST(Dictionary, RequiringAnUnknownNameNamesIt)
{
    cDictionary dictionary;
    dictionary.idOf("house");
    EXPECT_EQ(dictionary.require("house", "unit category"), 0);
    try
    {
        dictionary.require("House", "unit category");
        FAIL() << "an unknown name was accepted";
    }
    catch (const Ogre::ItemIdentityException& e)
    {
        EXPECT_EQ(e.getDescription(), "Unknown unit category 'House'");
    }
    EXPECT_EQ(dictionary.find("House"), -1) << "a lookup adds nothing";
}
}
