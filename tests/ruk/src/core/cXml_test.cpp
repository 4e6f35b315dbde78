/*
 * Covers the XML document class from parsing to reading: child order, typed values, line ends,
 * text encodings, syntax errors and the merging done by copy attributes. The tests parse a short
 * text into a document and then query its tree, with a log capture alive during parsing wherever
 * reported errors matter. Copy links are resolved while the tree is being built, so they can draw
 * only on elements that were built earlier. Most of the link rules sit in one table of cases that
 * a single test walks through.
 */
#include "core/cXml.h"
#include "support/cLogCapture.h"
#include "support/xmlText.h"
#include <gtest/gtest.h>

using namespace ruk;

namespace
{
// Joins the name and the n attribute of the child at an index, so one comparison checks both the
// sorting and which of several same-named elements came first.
String childName(cXml& xml, UInt index)
{
    iXml* child = nullptr;
    String name;
    if (!xml.getChild(index, child, &name))
        return "<none>";
    return name + ":" + child->getAttribute("n");
}

class Xml : public ::testing::Test
{
protected:
    cLogCapture m_log;
    cXml m_xml;
};

TEST_F(Xml, ChildrenOrderedByNameThenDocumentOrder)
{
    // Sorting by name puts a and b before z, while the two z elements keep their document order, 1
    // before 3.
    ASSERT_TRUE(parseXmlText(m_xml, "<root><z n='1'/><b n='2'/><z n='3'/><a n='4'/></root>"));
    ASSERT_EQ(m_xml.getChildCount(), 4u);
    EXPECT_EQ(m_xml.getSize(), 4u);
    const char* expected[] = {"a:4", "b:2", "z:1", "z:3"};
    for (UInt i = 0; i < 4; ++i)
        EXPECT_EQ(childName(m_xml, i), expected[i]);
    iXml* first = nullptr;
    ASSERT_TRUE(m_xml.getChild("z", first));
    EXPECT_EQ(first->getAttribute("n"), "1");
    // A failed lookup must leave the caller's pointer as it was, so the variable starts with a
    // known element and is compared after the call.
    iXml* untouched = first;
    EXPECT_FALSE(m_xml.getChild("missing", untouched));
    EXPECT_EQ(untouched, first);
    // Four children have the indexes 0 to 3, so 4 is the first one out of range.
    EXPECT_FALSE(m_xml.getChild(4, untouched));
    EXPECT_EQ(m_xml.countChildren("z"), 2u);
    // The list starts with one null entry; the two matches are added behind it, which makes three.
    tXmlList list(1, nullptr);
    EXPECT_EQ(m_xml.getChildren("z", list), 2u);
    EXPECT_EQ(list.size(), 3u) << "appends without clearing";
}

TEST_F(Xml, EmptyElementAndAttributes)
{
    ASSERT_TRUE(parseXmlText(m_xml, "<root a='1' b='x &amp; y'/>"));
    iXml* child = nullptr;
    EXPECT_FALSE(m_xml.getChild(0, child));
    EXPECT_EQ(m_xml.getChildCount(), 0u);
    EXPECT_EQ(m_xml.getAttributeCount(), 2u);
    EXPECT_EQ(m_xml.getAttribute("b"), "x & y");
    EXPECT_EQ(m_xml.getAttribute("missing"), "");
    EXPECT_EQ(m_xml.getText(), UTFString(String("doc.xml"))) << "a root without text keeps the document name";
    EXPECT_FALSE(m_xml.release());
}

TEST_F(Xml, ChildValues)
{
    ASSERT_TRUE(parseXmlText(m_xml, "<root><f>2.5</f><e></e><v>3 4</v><c>FF0000</c><r>1 2 3 4</r>"
                                    "<t>caf\xc3\xa9</t><bad>x</bad></root>"));
    // The start value differs from the parsed one, so the first check proves a write. After that
    // the value must stay at 2.5: true only says that the child exists, not that its text held a
    // number.
    Float f = 1;
    EXPECT_TRUE(m_xml.getChildValue("f", f));
    EXPECT_EQ(f, 2.5f);
    EXPECT_TRUE(m_xml.getChildValue("e", f)) << "an empty text keeps the value";
    EXPECT_EQ(f, 2.5f);
    EXPECT_TRUE(m_xml.getChildValue("bad", f));
    EXPECT_EQ(f, 2.5f);
    EXPECT_FALSE(m_xml.getChildValue("none", f));
    Vector2 v;
    EXPECT_TRUE(m_xml.getChildValue("v", v));
    EXPECT_EQ(v, Vector2(3, 4));
    // Six hex digits carry no alpha, which then comes out as 1.
    Color c;
    EXPECT_TRUE(m_xml.getChildValue("c", c));
    EXPECT_EQ(c, Color(1, 0, 0, 1));
    cRect r;
    EXPECT_TRUE(m_xml.getChildValue("r", r));
    EXPECT_EQ(r, cRect(1, 2, 3, 4));
    // Unlike the numbers above, a text value is overwritten by an empty element.
    UTFString text(String("old"));
    EXPECT_TRUE(m_xml.getChildValue("e", text));
    EXPECT_TRUE(text.empty()) << "a text value takes the empty text";
    EXPECT_TRUE(m_xml.getChildValue("t", text));
    // The size counts characters and not bytes: the last letter takes two bytes in UTF-8 but is
    // one unit here.
    EXPECT_EQ(text.size(), 4u);
    String utf8;
    EXPECT_TRUE(m_xml.getChildValue("t", utf8));
    EXPECT_EQ(utf8, "caf\xc3\xa9");
    // The same text 2.5 is read through the remaining numeric overloads; the integer one drops the
    // fraction and gives 2.
    double d = 0;
    Int i = 0;
    Long l = 0;
    ULong ul = 0;
    Bool b = false;
    EXPECT_TRUE(m_xml.getChildValue("f", d));
    EXPECT_TRUE(m_xml.getChildValue("f", i));
    EXPECT_TRUE(m_xml.getChildValue("f", l));
    EXPECT_TRUE(m_xml.getChildValue("f", ul));
    EXPECT_TRUE(m_xml.getChildValue("f", b));
    EXPECT_EQ(d, 2.5);
    EXPECT_EQ(i, 2);
}

TEST_F(Xml, LineEndsAreNormalised)
{
    for (const char* end : {"\n", "\r\n", "\r"})
    {
        cXml xml;
        // The line end is placed inside an attribute value as well as between the elements,
        // because the value must also come out with a single newline.
        const String text = String("<root>") + end + "<a v='x" + end + "y'/>" + end + "</root>" + end;
        ASSERT_TRUE(parseXmlText(xml, text));
        iXml* a = nullptr;
        ASSERT_TRUE(xml.getChild("a", a));
        // The characters are printed as numbers since they are invisible as text; for a
        // one-character line end the second number is the terminating 0.
        EXPECT_EQ(a->getAttribute("v"), "x\ny") << int(end[0]) << int(end[1]);
    }
}

TEST_F(Xml, SyntaxErrorIsReportedAndLeavesAnEmptyDocument)
{
    String error;
    // The length 16 covers exactly the literal without its terminator. The stream must not free
    // the buffer and is read-only, as the buffer is a string literal.
    Ogre::DataStreamPtr stream(OGRE_NEW Ogre::MemoryDataStream("broken.xml", (void*)"<root><a></root>", 16, false, true));
    EXPECT_FALSE(m_xml.parse(stream, TIXML_ENCODING_UTF8, &error));
    EXPECT_EQ(error.rfind("Error while parsing 'broken.xml' xml: ", 0), 0u) << error;
    EXPECT_TRUE(m_log.contains("Error: Error while parsing 'broken.xml' xml: "));
    EXPECT_EQ(m_xml.getChildCount(), 0u);
    // Even after a failed parse the document keeps the stream's name as its text.
    EXPECT_EQ(m_xml.getText().asUTF8(), "broken.xml");

    cXml empty;
    EXPECT_FALSE(parseXmlText(empty, "   ", "blank.xml"));
    EXPECT_TRUE(m_log.contains("Error: Error while parsing 'blank.xml' xml: ") && m_log.contains(". Check encoding!"));
}

TEST_F(Xml, RecursiveLookupAndAttributeFilter)
{
    ASSERT_TRUE(parseXmlText(m_xml, "<root><i n='1' k='a'/><g><i n='2' k='a'/><g><i n='3' k='b'/></g></g>"
                                    "<i n='4' k='b' x='1'/></root>"));
    tXmlList all;
    // The recursive search finds the elements at any depth, 1 to 4.
    EXPECT_EQ(m_xml.getChildrenRecursive("i", all), 4u);
    tXmlList filtered;
    // The filter looks at direct children only: n='3' also has k='b' but lies two levels deeper,
    // so just n='4' remains. An empty filter accepts both direct children.
    EXPECT_EQ(m_xml.getChildrenByAttributes("i", {{"k", "b"}}, filtered), 1u);
    ASSERT_EQ(filtered.size(), 1u);
    EXPECT_EQ(filtered[0]->getAttribute("n"), "4");
    tXmlList every;
    EXPECT_EQ(m_xml.getChildrenByAttributes("i", {}, every), 2u);
    tXmlList none;
    // Attribute values are compared exactly, so a trailing space prevents the match.
    EXPECT_EQ(m_xml.getChildrenByAttributes("i", {{"k", "b "}}, none), 0u);
}

// One row of the copy table: a document, the element to look at after parsing, and what it must
// then hold.
struct sCopyCase
{
    const char* name;
    const char* document;
    // The element checked: a path of first children from the root.
    const char* path;
    // Expected pairs in the format written by describe, with a space after the last pair too.
    const char* attributes;
    UInt children;
    // A part of the expected error; an empty text means that no error may be logged.
    const char* logged;
};

class XmlCopy : public ::testing::TestWithParam<sCopyCase>
{
};

// Lists the attributes in the order in which the element stores them, by name: an own v and a
// linked n come out as n before v.
String describe(iXml* element)
{
    String text;
    auto* xml = static_cast<cXml*>(element);
    for (auto it = xml->attributesBegin(); it != xml->attributesEnd(); ++it)
        text += it->first + "=" + it->second + " ";
    return text;
}

TEST_P(XmlCopy, MergesLinkedContent)
{
    cLogCapture log;
    cXml xml;
    ASSERT_TRUE(parseXmlText(xml, GetParam().document));
    // The walk starts at the root element itself, so the paths in the table leave out the root's
    // name.
    iXml* element = &xml;
    for (const String& part : Ogre::StringUtil::split(GetParam().path, "/"))
    {
        tXmlList list;
        const size_t hash = part.find('#');
        if (hash != String::npos)
        {
            // name#k: the k-th child of that name.
            const size_t k = std::stoul(part.substr(hash + 1));
            // Checking the size first keeps a failed merge from indexing past the end of the list;
            // k counts from 1, hence the subtraction below.
            ASSERT_GE(element->getChildren(part.substr(0, hash), list), k);
            element = list[k - 1];
        }
        else
            ASSERT_TRUE(element->getChild(part, element)) << part;
    }
    EXPECT_EQ(describe(element), GetParam().attributes);
    EXPECT_EQ(element->getChildCount(), GetParam().children);
    if (*GetParam().logged)
        EXPECT_TRUE(log.contains(GetParam().logged)) << GetParam().logged;
    else
        EXPECT_EQ(log.count("Error:"), 0u);
}

// Own attributes win over linked ones, and children pair up by position: three own items over two
// linked ones give three, the third without a partner. An unresolved link is logged and leaves the
// element as written, which includes a link to an element further down, as that is not built yet.
// A link to the element itself is silent, but one to an ancestor is logged. In the last case the
// linked item has already taken Z='9' through its own link and passes it on.
INSTANTIATE_TEST_SUITE_P(
    Cases, XmlCopy,
    ::testing::Values(
        sCopyCase{"OwnAttributeWinsOverLinked", "<r><base X='1' Y='2'/><use copy='base' X='5'/></r>", "use",
                  "X=5 Y=2 ", 0, ""},
        sCopyCase{"NestedPath", "<r><a><b X='1'><c/></b></a><use copy='a/b'/></r>", "use", "X=1 ", 1, ""},
        sCopyCase{"BackslashPath", "<r><a><b X='1'/></a><use copy='a\\b'/></r>", "use", "X=1 ", 0, ""},
        sCopyCase{"ChildrenMergeByPosition",
                  "<r><base><Item n='1' v='a'/><Item n='2'/></base>"
                  "<use copy='base'><Item v='b'/><Item/><Item n='3'/></use></r>",
                  "use", "", 3, ""},
        sCopyCase{"FirstItemMerged",
                  "<r><base><Item n='1' v='a'/><Item n='2'/></base><use copy='base'><Item v='b'/></use></r>",
                  "use/Item", "n=1 v=b ", 0, ""},
        sCopyCase{"ThirdItemAdded",
                  "<r><base><Item n='1'/><Item n='2'/></base><use copy='base'><Item/><Item/><Item n='3'/></use></r>",
                  "use/Item#3", "n=3 ", 0, ""},
        sCopyCase{"CopyNotStored", "<r><base X='1'/><use copy='base'/></r>", "use", "X=1 ", 0, ""},
        sCopyCase{"EmptyPathWithFile", "<r><use copy='other.xml|' X='1'/></r>", "use", "X=1 ", 0, ""},
        sCopyCase{"SameFileNameCountsAsLocal", "<r><base X='1'/><use copy='doc.xml|base'/></r>", "use", "X=1 ", 0,
                  ""},
        sCopyCase{"UnresolvedPath", "<r><use copy='nowhere/x' X='1'/></r>", "use", "X=1 ", 0,
                  "Error: Xml parsing error (doc.xml) : 'copy'='nowhere/x' xml-path is not resolved"},
        sCopyCase{"LaterElementNotBuiltYet", "<r><use copy='base'/><base X='1'/></r>", "use", "", 0,
                  "xml-path is not resolved"},
        sCopyCase{"LinkToItself", "<r><use copy='use' X='1'/></r>", "use", "X=1 ", 0, ""},
        sCopyCase{"LinkToAncestor", "<r><a X='1'><b copy='a'/></a></r>", "a/b", "", 0,
                  "links to an element that holds the linking element"},
        sCopyCase{"LinkedChildCarriesOwnLink",
                  "<r><x Z='9'/><base><Item copy='x'/></base><use copy='base'><Item Y='1'/></use></r>", "use/Item",
                  "Y=1 Z=9 ", 0, ""}),
    [](const ::testing::TestParamInfo<sCopyCase>& info) { return std::string(info.param.name); });

TEST_F(Xml, CopyIsNotAnAttribute)
{
    ASSERT_TRUE(parseXmlText(m_xml, "<r><base X='1'/><use copy='base'/></r>"));
    iXml* use = nullptr;
    ASSERT_TRUE(m_xml.getChild("use", use));
    // The link is used up during parsing, so a reader sees the merged result but not where it came
    // from.
    EXPECT_EQ(use->getAttribute("copy"), "");
}

TEST_F(Xml, LatinOneTextIsDecodedByteByByte)
{
    // The parser takes the byte E9 for the start of a three-byte sequence.
    ASSERT_TRUE(parseXmlText(m_xml, "<r><t>\xe9xy</t></r>"));
    iXml* t = nullptr;
    ASSERT_TRUE(m_xml.getChild("t", t));
    // Three characters prove that x and y were not swallowed as the rest of the announced
    // sequence.
    ASSERT_EQ(t->getText().size(), 3u);
    EXPECT_EQ(t->getText()[0], 0xe9);
    EXPECT_EQ(t->getText()[2], 'y');
}
}

namespace
{
// The parser steps over as many bytes as a UTF-8 lead byte announces: in a text that is no
// UTF-8 it swallowed the markup after such a byte, and at the end of the text it read on
// past the end of the buffer.
TEST(XmlNotUtf8, ATextCutInsideACharacterIsRefusedWithoutReadingPastItsEnd)
{
    cLogCapture log;
    // Each ending breaks off inside a character: F0 and F4 announce four bytes, E9 three and C3
    // two, but the text stops right after them.
    for (const char* cut : {"\xf0", "\xe9", "\xc3", "t\xf4"})
    {
        cXml xml;
        EXPECT_FALSE(parseXmlText(xml, String("<r><t>a text long enough</t><u>") + cut)) << cut;
    }
}

TEST(XmlNotUtf8, IsReadAsLatinOneWithoutLosingMarkup)
{
    cLogCapture log;
    cXml xml;
    // The stray bytes stand in a text, between two elements and in an attribute value. Stepping
    // over the announced length would swallow the start of the u tag after F0, or the closing
    // quote after E0.
    ASSERT_TRUE(parseXmlText(xml, "<r><t>a \xe9t\xe9 long enough</t>\xf0<u v='\xe0'/></r>"));
    iXml* t = nullptr;
    iXml* u = nullptr;
    ASSERT_TRUE(xml.getChild("t", t));
    ASSERT_TRUE(xml.getChild("u", u));
    // Each Latin-1 byte becomes one character, which takes two bytes when written out as UTF-8: E9
    // turns into C3 A9.
    EXPECT_EQ(t->getText().asUTF8(), "a \xc3\xa9t\xc3\xa9 long enough");
    EXPECT_EQ(u->getAttribute("v"), "\xc3\xa0");
}
}
