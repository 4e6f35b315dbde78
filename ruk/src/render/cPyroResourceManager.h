#pragma once
#include "core/rukTypes.h"
#include "render/cPyroResource.h"
#include "utils/cSingleton.h"
#include <OgreResourceManager.h>

namespace ruk
{
// OGRE's manager of the resource type "Pyro": particle-effect files.
class cPyroResourceManager : public Ogre::ResourceManager, public cSingleton<cPyroResourceManager>
{
public:
    cPyroResourceManager();
    ~cPyroResourceManager() override;

    // Loads the effect file in the foreground; a second call returns the same resource.
    cPyroResourcePtr load(const String& name, const String& group);

protected:
    Ogre::Resource* createImpl(const String& name, Ogre::ResourceHandle handle, const String& group, bool isManual,
                               Ogre::ManualResourceLoader* loader,
                               const Ogre::NameValuePairList* createParams) override;
};
}
