/*
 * Registers the "Pyro" resource type with OGRE and creates a cPyroResource for each effect name,
 * so that OGRE's groups can find, load and remove effects.
 */
#include "render/cPyroResourceManager.h"
#include <OgreResourceGroupManager.h>

namespace ruk
{
cPyroResourceManager::cPyroResourceManager()
{
    mResourceType = "Pyro";
    mLoadOrder = 400;
    Ogre::ResourceGroupManager::getSingleton()._registerResourceManager(mResourceType, this);
}

cPyroResourceManager::~cPyroResourceManager()
{
    // Resources go while this manager is still registered and whole.
    removeAll();
    Ogre::ResourceGroupManager::getSingleton()._unregisterResourceManager(mResourceType);
}

cPyroResourcePtr cPyroResourceManager::load(const String& name, const String& group)
{
    // The cast holds because createImpl() makes nothing but cPyroResource objects.
    return Ogre::static_pointer_cast<cPyroResource>(
        Ogre::ResourceManager::load(name, group, false, nullptr, nullptr, false));
}

Ogre::Resource* cPyroResourceManager::createImpl(const String& name, Ogre::ResourceHandle handle,
                                                 const String& group, bool isManual,
                                                 Ogre::ManualResourceLoader* loader, const Ogre::NameValuePairList*)
{
    return new cPyroResource(this, name, handle, group, isManual, loader);
}
}
