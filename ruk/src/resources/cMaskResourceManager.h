#pragma once
#include "core/rukTypes.h"
#include "utils/cSingleton.h"
#include <OgreResourceManager.h>

namespace ruk
{
// OGRE's resource manager of the resource type "Mask"; registered while it exists.
class cMaskResourceManager : public Ogre::ResourceManager, public cSingleton<cMaskResourceManager>
{
public:
    cMaskResourceManager();
    ~cMaskResourceManager() override;

protected:
    Ogre::Resource* createImpl(const String& name, Ogre::ResourceHandle handle, const String& group,
                               bool isManual, Ogre::ManualResourceLoader* loader,
                               const Ogre::NameValuePairList* createParams) override;
};
}
