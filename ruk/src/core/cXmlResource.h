#pragma once
#include "core/cXml.h"
#include <OgreResource.h>

namespace ruk
{
// One XML file of the resource groups, parsed when loaded.
class cXmlResource : public Ogre::Resource
{
public:
    cXmlResource(Ogre::ResourceManager* creator, const String& name, Ogre::ResourceHandle handle,
                 const String& group, bool isManual, Ogre::ManualResourceLoader* loader);
    ~cXmlResource() override;

    // The document's root element; null while the resource is not loaded.
    cXml* getXml();

protected:
    // Throws when the file is missing or is no well-formed XML, so a damaged file never
    // counts as loaded.
    void loadImpl() override;
    void unloadImpl() override;
    size_t calculateSize() const override;

private:
    cXml* m_xml;
};

typedef Ogre::SharedPtr<cXmlResource> cXmlResourcePtr;
}
