/*
 * Loads one XML file as an OGRE resource: the base class decides when to load or unload, and the
 * two Impl methods create and delete the element tree that the resource owns.
 */
#include "core/cXmlResource.h"
#include "core/log.h"
#include <OgreResourceGroupManager.h>
#include <memory>

namespace ruk
{
cXmlResource::cXmlResource(Ogre::ResourceManager* creator, const String& name, Ogre::ResourceHandle handle,
                           const String& group, bool isManual, Ogre::ManualResourceLoader* loader)
    : Ogre::Resource(creator, name, handle, group, false, loader), m_xml(nullptr)
{
    // The base class is given false in any case, since OGRE skips loadImpl for manual resources.
    if (isManual)
        logMessage("Xml " + name +
                   " was requested with isManual=true, but this is not applicable for xml's; the flag has been reset to false");
    createParamDictionary("XmlFile");
}

// Unloading has to happen here, because the base destructor can no longer reach this class's
// unloadImpl.
cXmlResource::~cXmlResource() { unload(); }

cXml* cXmlResource::getXml() { return m_xml; }

void cXmlResource::loadImpl()
{
    Ogre::DataStreamPtr stream = Ogre::ResourceGroupManager::getSingleton().openResource(mName, mGroup, this);
    // Frees the half-built tree when parse fails or throws, so m_xml stays null.
    std::unique_ptr<cXml> xml(new cXml());
    String error;
    if (!xml->parse(stream, TIXML_ENCODING_UTF8, &error))
        OGRE_EXCEPT(Ogre::Exception::ERR_INVALIDPARAMS, error, "cXmlResource::loadImpl");
    m_xml = xml.release();
}

void cXmlResource::unloadImpl()
{
    delete m_xml;
    m_xml = nullptr;
}

size_t cXmlResource::calculateSize() const { return 0; }
}
