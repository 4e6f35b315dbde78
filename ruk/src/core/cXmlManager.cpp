/*
 * Ties XML documents into OGRE's resource system for as long as the manager object lives: the
 * constructor registers it for its resource type and the destructor takes it out again.
 */
#include "core/cXmlManager.h"
#include "core/resourceNames.h"
#include <OgreResourceGroupManager.h>

namespace ruk
{
cXmlManager::cXmlManager()
{
    mResourceType = "Xml";
    mLoadOrder = 100.0f;
    Ogre::ResourceGroupManager::getSingleton()._registerResourceManager(mResourceType, this);
}

cXmlManager::~cXmlManager()
{
    Ogre::ResourceGroupManager::getSingleton()._unregisterResourceManager(mResourceType);
}

cXmlResourcePtr cXmlManager::getXml(const String& name)
{
    const String found = findResourceName(RESOURCE_GROUP_GAME_DATA, name);
    Ogre::ResourcePtr resource = createOrRetrieve(found, RESOURCE_GROUP_GAME_DATA).first;
    // Returns at once for a document that is already loaded; otherwise it ends in
    // cXmlResource::loadImpl, whose exceptions pass through to the caller.
    resource->load();
    return Ogre::static_pointer_cast<cXmlResource>(resource);
}

Ogre::Resource* cXmlManager::createImpl(const String& name, Ogre::ResourceHandle handle, const String& group,
                                        bool isManual, Ogre::ManualResourceLoader* loader,
                                        const Ogre::NameValuePairList*)
{
    return OGRE_NEW cXmlResource(this, name, handle, group, isManual, loader);
}
}
