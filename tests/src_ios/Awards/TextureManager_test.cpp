/*
 * Checks how the table from texture alias to picture path is read from the awards XML and what a
 * lookup answers. A failed lookup gives an empty string and a log line, so the tests capture the
 * log to tell it from a stored empty path.
 */
#include "Awards/TextureManager.h"
#include "support/cLogCapture.h"
#include "support/xmlText.h"
#include <gtest/gtest.h>

namespace
{
// The document is released on return, so the table is used after its XML is gone and must not
// point into it.
cTextureManager tableOf(const std::string& text)
{
    auto xml = xmlDocument(text, "Awards/Awards.xml");
    return cTextureManager(xml.get());
}

TEST(TextureManager, LaterEntryOfOneAliasWinsAndMatchIsCaseSensitive)
{
    cLogCapture log;
    const cTextureManager table = tableOf("<Awards><Textures>"
                                          "<Texture TextureAlias='gold' Picture='awards/gold_old.png'/>"
                                          "<Texture TextureAlias='silver' Picture='awards/silver.png'/>"
                                          "<Texture TextureAlias='gold' Picture='awards/gold.png'/>"
                                          "</Textures></Awards>");
    EXPECT_EQ("awards/gold.png", table.getTexture("gold"));
    EXPECT_EQ("awards/silver.png", table.getTexture("silver"));
    EXPECT_FALSE(log.contains("Error"));
    EXPECT_EQ("", table.getTexture("Gold"));
    EXPECT_TRUE(log.contains("Error: texture alias not found: \"Gold\""));
}

TEST(TextureManager, WithoutTexturesEveryLookupFailsWithItsLogLine)
{
    cLogCapture log;
    const cTextureManager table = tableOf("<Awards><Award Id='1'/></Awards>");
    EXPECT_EQ("", table.getTexture("gold"));
    // The empty alias gets no special treatment: it is missing like "gold", which makes two log
    // lines.
    EXPECT_EQ("", table.getTexture(""));
    EXPECT_EQ(2u, log.count("Error: texture alias not found"));
}

TEST(TextureManager, EntryWithoutAttributesIsStoredUnderTheEmptyAlias)
{
    cLogCapture log;
    const cTextureManager table = tableOf("<Awards><Textures><Texture Picture='awards/none.png'/>"
                                          "<Texture TextureAlias='bare'/></Textures></Awards>");
    EXPECT_EQ("awards/none.png", table.getTexture(""));
    // This alias exists with an empty path, so the answer looks like a failure but nothing is
    // logged.
    EXPECT_EQ("", table.getTexture("bare"));
    EXPECT_FALSE(log.contains("Error"));
}
}
