/*
 * Wraps text in an OGRE memory stream so that cXml can parse it.
 */
#include "support/xmlText.h"
#include <OgreDataStream.h>
#include <gtest/gtest.h>

ruk::Bool parseXmlText(ruk::cXml& xml, const std::string& text, const std::string& name)
{
    // The stream refers to this buffer without freeing it, so the copy must live until parse()
    // returns.
    std::string copy = text;
    Ogre::DataStreamPtr stream(OGRE_NEW Ogre::MemoryDataStream(name, &copy[0], copy.size(), false, true));
    return xml.parse(stream);
}

std::unique_ptr<ruk::cXml> xmlDocument(const std::string& text, const std::string& name)
{
    std::unique_ptr<ruk::cXml> xml(new ruk::cXml());
    EXPECT_TRUE(parseXmlText(*xml, text, name)) << name;
    return xml;
}
