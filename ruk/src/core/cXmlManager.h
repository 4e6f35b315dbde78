#pragma once
#include "core/cXmlResource.h"
#include "utils/cSingleton.h"
#include <OgreResourceManager.h>

namespace ruk
{
// The resource manager of the resource type "Xml".
class cXmlManager : public Ogre::ResourceManager, public cSingleton<cXmlManager>
{
public:
    cXmlManager();
    ~cXmlManager() override;

    // The document of that name from the group "GameData", parsed on first use and kept
    // afterwards. The name is found without regard to case. Throws the rendering
    // engine's file-not-found exception for a missing file and its invalid-parameters
    // exception ("Error while parsing '<name>' xml: ...") for a damaged one.
    cXmlResourcePtr getXml(const String& name);

protected:
    Ogre::Resource* createImpl(const String& name, Ogre::ResourceHandle handle, const String& group, bool isManual,
                               Ogre::ManualResourceLoader* loader, const Ogre::NameValuePairList* params) override;
};
}
