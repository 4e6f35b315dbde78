/*
 * Exercises the loading of XML files as shared resources: lookup by name across two locations,
 * reuse of loaded documents, failures, and copy links that reach into other files. The tests write
 * small files into a temporary resource root and request them by name. A request for a document
 * with a cross-file link loads the linked file too, so one request can bring in several documents
 * or fail because of another file.
 */
#include "core/cXmlManager.h"
#include "support/cLogCapture.h"
#include "support/cResourceTestRoot.h"
#include <gtest/gtest.h>

using namespace ruk;

namespace
{
String attribute(cXmlResourcePtr document, const String& child, const String& name)
{
    iXml* element = nullptr;
    // The marker keeps a missing child apart from a missing attribute, which reads as an empty
    // text.
    if (!document->getXml()->getChild(child, element))
        return "<none>";
    return element->getAttribute(name);
}

class XmlManager : public ::testing::Test
{
protected:
    // Two locations are needed for the precedence test; the last argument of write picks one of
    // them, 0 being the first registered.
    cResourceTestRoot m_data{2};
    cLogCapture m_log;
};

TEST_F(XmlManager, LoadsOnceAndServesFromMemory)
{
    m_data.write("common/a.xml", "<root><x v='1'/></root>");
    cXmlResourcePtr first = m_data.xml("common/a.xml");
    EXPECT_EQ(first->getGroup(), RESOURCE_GROUP_GAME_DATA);
    EXPECT_EQ(attribute(first, "x", "v"), "1");
    // Comparing the raw pointers proves that the second request returns the same object and not an
    // equal document parsed again.
    EXPECT_EQ(m_data.xml("common/a.xml").get(), first.get());
    EXPECT_EQ(first->getXml()->getText().asUTF8(), "common/a.xml");
    EXPECT_EQ(first->getSize(), 0u);
}

TEST_F(XmlManager, NamesAreFoundWithoutRegardToCase)
{
    m_data.write("UI/Layout.xml", "<root><x v='2'/></root>");
    cXmlResourcePtr exact = m_data.xml("UI/Layout.xml");
    EXPECT_EQ(attribute(m_data.xml("ui/layout.xml"), "x", "v"), "2");
    EXPECT_EQ(m_data.xml("Ui/LAYOUT.xml").get(), exact.get()) << "one resource whatever the spelling";
}

TEST_F(XmlManager, FirstRegisteredLocationWins)
{
    // The same name exists in both locations with different values, so the value read tells which
    // file was used. The third file exists only in the second location and proves that this one is
    // searched too.
    m_data.write("common/s.xml", "<root><x v='shipped'/></root>", 0);
    m_data.write("common/s.xml", "<root><x v='later'/></root>", 1);
    m_data.write("only/later.xml", "<root><x v='found'/></root>", 1);
    EXPECT_EQ(attribute(m_data.xml("common/s.xml"), "x", "v"), "shipped");
    EXPECT_EQ(attribute(m_data.xml("only/later.xml"), "x", "v"), "found");
}

TEST_F(XmlManager, MissingFileThrowsFileNotFound)
{
    m_data.index();
    EXPECT_THROW(m_data.xml("none.xml"), Ogre::FileNotFoundException);
}

TEST_F(XmlManager, DamagedFileFailsToLoadWithTheParserMessage)
{
    m_data.write("bad.xml", "<root><a></root>");
    try
    {
        m_data.xml("bad.xml");
        FAIL() << "a damaged file loaded";
    }
    catch (const Ogre::InvalidParametersException& error)
    {
        // A reverse search limited to position 0 is a prefix test: it yields 0 only when the text
        // starts with the given words, and the parser's own message may follow.
        EXPECT_EQ(error.getDescription().rfind("Error while parsing 'bad.xml' xml: ", 0), 0u)
            << error.getDescription();
    }
    EXPECT_TRUE(m_log.contains("Error: Error while parsing 'bad.xml' xml: "));
    // Still not loaded: the next request tries again and fails the same way.
    EXPECT_THROW(m_data.xml("bad.xml"), Ogre::InvalidParametersException);
}

TEST_F(XmlManager, CopyAcrossFiles)
{
    m_data.write("base.xml", "<root><button w='10' h='20'><state n='1'/></button></root>");
    // The element's own h='30' beats the linked 20, while w comes from the base. Children merge by
    // position: the first state keeps its k and gains n='1', and the second has no partner in the
    // base and stays as written.
    m_data.write("use.xml", "<root><ok copy='base.xml|button' h='30'><state k='a'/><state n='2'/></ok></root>");
    cXmlResourcePtr use = m_data.xml("use.xml");
    iXml* ok = nullptr;
    ASSERT_TRUE(use->getXml()->getChild("ok", ok));
    EXPECT_EQ(ok->getAttribute("w"), "10");
    EXPECT_EQ(ok->getAttribute("h"), "30");
    tXmlList states;
    ASSERT_EQ(ok->getChildren("state", states), 2u);
    EXPECT_EQ(states[0]->getAttribute("n"), "1");
    EXPECT_EQ(states[0]->getAttribute("k"), "a");
    EXPECT_EQ(states[1]->getAttribute("n"), "2");
    EXPECT_EQ(m_log.count("Error:"), 0u);
}

TEST_F(XmlManager, CrossFileCycleIsLoggedAndBothLoad)
{
    m_data.write("a.xml", "<root><x copy='b.xml|y' A='1'/><t v='a'/></root>");
    m_data.write("b.xml", "<root><y copy='a.xml|t' B='2'/></root>");
    // Loading a.xml reaches x, which needs b.xml. There y links back to a.xml, which is still
    // being parsed, so that link is logged and copies nothing. With y left as B='2' alone, x can
    // finish with A and B.
    cXmlResourcePtr a = m_data.xml("a.xml");
    EXPECT_EQ(attribute(a, "x", "A"), "1");
    EXPECT_EQ(attribute(a, "x", "B"), "2");
    EXPECT_EQ(attribute(m_data.xml("b.xml"), "y", "v"), "") << "the cyclic link copies nothing";
    EXPECT_TRUE(m_log.contains("Error: Xml parsing error (b.xml) : 'copy'='a.xml|t' xml-path is not resolved"));
    EXPECT_TRUE(m_log.contains("Error: Unresolved mutual cyclic links of 'copy' attributes. 'a.xml' in parsing "
                               "progress now, but from other 'b.xml' xml-file trying to resolve 'copy' attribute."));
}

TEST_F(XmlManager, LinkToMissingFileFailsTheLinkingDocument)
{
    m_data.write("use.xml", "<root><ok copy='gone.xml|button'/></root>");
    EXPECT_THROW(m_data.xml("use.xml"), Ogre::FileNotFoundException);
}
}
