#pragma once
#include "core/rukTypes.h"
#include <OgreMovableObject.h>

namespace ruk
{
// Makes render grids for the scene manager under the type name "RenderGrid".
class cRenderGridFactory : public Ogre::MovableObjectFactory
{
public:
    static const String TYPE_NAME;

    const String& getType() const override { return TYPE_NAME; }
    void destroyInstance(Ogre::MovableObject* object) override;
    // Root gives the type a query flag of its own when the factory is added.
    bool requestTypeFlags() const override { return true; }

protected:
    Ogre::MovableObject* createInstanceImpl(const String& name, const Ogre::NameValuePairList* params) override;
};
}
