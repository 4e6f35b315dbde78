#include "resources/unloadUnheld.h"
#include <OgreResourceGroupManager.h>
#include <OgreResourceManager.h>

namespace ruk
{
void unloadUnheld(Ogre::ResourceManager& manager)
{
    // The pointers are looked at in place: a copy would count as one more holder.
    for (auto resources = manager.getResourceIterator(); resources.hasMoreElements(); resources.moveNext())
    {
        const Ogre::ResourcePtr& resource = *resources.peekNextValuePtr();
        if (resource.use_count() == Ogre::ResourceGroupManager::RESOURCE_SYSTEM_NUM_REFERENCE_COUNTS &&
            resource->isReloadable() && resource->isLoaded())
            resource->unload();
    }
}
}
