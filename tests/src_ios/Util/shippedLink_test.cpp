/*
 * Checks that a link is taken from the first line of an indexed file, without its surrounding
 * blanks, and that a file lying in the folder given as second argument counts as absent.
 */
#include "Util/shippedLink.h"
#include "support/cResourceTestRoot.h"
#include <gtest/gtest.h>

namespace
{
// Folder 0 stands for the game's shipped data, folder 1 for the writable folder.
TEST(ShippedLink, ReadsTheFirstLineOfTheShippedFile)
{
    cResourceTestRoot data(2);
    data.write("play.url", "  https://example.org/plumvale \nsecond line\n");
    data.index();
    EXPECT_EQ(readShippedLink("play.url", data.folder(1)), "https://example.org/plumvale");
}

TEST(ShippedLink, MissingFileGivesNothing)
{
    cResourceTestRoot data(2);
    data.write("other.txt", "x");
    data.index();
    EXPECT_EQ(readShippedLink("play.url", data.folder(1)), "");
}

TEST(ShippedLink, OnlyTheFirstLineCounts)
{
    // The second argument names a folder other than the data's, so the empty result comes from the
    // blank first line alone.
    cResourceTestRoot data(1);
    data.write("play.url", "   \nhttps://example.org\n");
    data.index();
    EXPECT_EQ(readShippedLink("play.url", "/nowhere"), "");
}

TEST(ShippedLink, AFileInTheWritableFolderIsIgnored)
{
    cResourceTestRoot data(2);
    data.write("play.url", "https://elsewhere.example/", 1);
    data.index();
    EXPECT_EQ(readShippedLink("play.url", data.folder(1)), "");
    EXPECT_EQ(readShippedLink("play.url", data.folder(1) + "/"), "") << "a trailing slash names the same folder";
}
}
