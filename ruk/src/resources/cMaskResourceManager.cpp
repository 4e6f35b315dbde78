/*
 * Connects masks to OGRE's resource system: while registered, it is the manager that resource
 * groups find for the type, and it creates the cMask objects they ask for.
 */
#include "resources/cMaskResourceManager.h"
#include "resources/cMask.h"
#include <OgreResourceGroupManager.h>

namespace ruk
{
cMaskResourceManager::cMaskResourceManager()
{
    mResourceType = "Mask";
    mLoadOrder = 400;
    // OGRE stores the bare pointer, so the destructor must unregister the same type name.
    Ogre::ResourceGroupManager::getSingleton()._registerResourceManager(mResourceType, this);
}

cMaskResourceManager::~cMaskResourceManager()
{
    Ogre::ResourceGroupManager::getSingleton()._unregisterResourceManager(mResourceType);
}

Ogre::Resource* cMaskResourceManager::createImpl(const String& name, Ogre::ResourceHandle handle, const String& group,
                                                 bool isManual, Ogre::ManualResourceLoader* loader,
                                                 const Ogre::NameValuePairList*)
{
    return new cMask(this, name, handle, group, isManual, loader);
}
}
