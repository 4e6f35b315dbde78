#pragma once
#include "sound/cSound.h"
#include "utils/cSingleton.h"
#include <OgreResourceGroupManager.h>
#include <OgreResourceManager.h>

namespace ruk
{
// A resource manager of OGRE whose resources are cSound objects of one kind; registers
// its resource type for as long as it exists.
template <class T>
class cSoundResourceManagerBase : public cSingleton<T>, public Ogre::ResourceManager
{
protected:
    cSoundResourceManagerBase(const String& type, Bool stream) : m_stream(stream)
    {
        mResourceType = type;
        mLoadOrder = 30;
        Ogre::ResourceGroupManager::getSingleton()._registerResourceManager(mResourceType, this);
    }

    ~cSoundResourceManagerBase() override
    {
        Ogre::ResourceGroupManager::getSingleton()._unregisterResourceManager(mResourceType);
    }

    Ogre::Resource* createImpl(const String& name, Ogre::ResourceHandle handle, const String& group, bool isManual,
                               Ogre::ManualResourceLoader* loader, const Ogre::NameValuePairList*) override
    {
        return new cSound(this, name, handle, group, isManual, loader, m_stream);
    }

private:
    const Bool m_stream;
};
}
