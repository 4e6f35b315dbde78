/*
 * Loads a constants file through the XML manager into the sections; a damaged file is logged and
 * ends the load before any section is read.
 */
#include "core/cConstants.h"
#include "core/cXmlManager.h"
#include "core/callStack.h"
#include "core/log.h"

namespace ruk
{
cConstants::cConstants() {}

cConstants::~cConstants() {}

void cConstants::load(const String& fileName)
{
    RUK_TRY
    m_filename = fileName;
    cXmlResourcePtr document;
    try
    {
        document = cXmlManager::getSingletonPtr()->getXml(fileName);
    }
    catch (const Ogre::InvalidParametersException&)
    {
        logError("the constants file '" + fileName + "' is damaged; every constant keeps its default");
        return;
    }
    m_sections.read(*document->getXml());
    // Released only now, since the sections are read from this XML.
    document->getXml()->release();
    RUK_CATCH("void cConstants::load(const String &_filename)")
}
}
