/*
 * Checks the escaping of text for XML by comparing it with exact results and by sending it through
 * the TinyXML parser and back. The last test covers which strings can serve as XML names.
 */
#include "utils/xmlText.h"
#include <gtest/gtest.h>
#include <tinyxml.h>

using namespace ruk;

TEST(EscapeXml, MarkupAndControlCharactersBecomeReferences)
{
    EXPECT_EQ(escapeXml("a<b>&\"c'"), "a&lt;b&gt;&amp;&quot;c&apos;");
    // Tabs and line breaks become references because a conforming XML parser turns raw ones in an
    // attribute into spaces.
    EXPECT_EQ(escapeXml(String("x\ty\n\x01", 5)), "x&#x9;y&#xA;&#x1;");
    EXPECT_EQ(escapeXml("plain \xc3\xa9"), "plain \xc3\xa9");
}

TEST(EscapeXml, ParserGivesBackTheTextWritten)
{
    // The "&amp;" in the third text is meant literally: its ampersand is escaped once more, or the
    // parser would give back a bare "&".
    const String texts[] = {"a\"b", "<tag attr='1'>", "x & y &amp;", "tab\there", "line\nbreak\r\n", "  spaced  ",
                            "\xc3\xa9t\xc3\xa9"};
    for (const String& text : texts)
    {
        const String document = "<r a=\"" + escapeXml(text) + "\"/>";
        TiXmlDocument parsed;
        parsed.Parse(document.c_str(), nullptr, TIXML_ENCODING_UTF8);
        ASSERT_FALSE(parsed.Error()) << document;
        EXPECT_EQ(String(parsed.RootElement()->Attribute("a")), text) << document;
    }
}

TEST(IsXmlName, AcceptsNamesOnly)
{
    EXPECT_TRUE(isXmlName("graph"));
    EXPECT_TRUE(isXmlName("music_volume"));
    // Digits, hyphens and dots may follow the first character, but "1abc" shows that a digit can't
    // be the first.
    EXPECT_TRUE(isXmlName("a-1.b"));
    EXPECT_FALSE(isXmlName(""));
    EXPECT_FALSE(isXmlName("1abc"));
    EXPECT_FALSE(isXmlName("two words"));
    EXPECT_FALSE(isXmlName("q\"uote"));
    EXPECT_FALSE(isXmlName("a<b"));
}
