#pragma once
#include "core/cXml.h"
#include <OgreDataStream.h>
#include <memory>
#include <string>

// One layout element parsed from text held in memory, under a file name.
inline std::unique_ptr<ruk::cXml> layoutElement(const std::string& text, const std::string& name = "layout.xml")
{
    std::unique_ptr<ruk::cXml> xml(new ruk::cXml());
    std::string copy = text;
    Ogre::DataStreamPtr stream(OGRE_NEW Ogre::MemoryDataStream(name, &copy[0], copy.size(), false, true));
    xml->parse(stream);
    return xml;
}
