/*
 * Allocates render grids with OGRE_NEW when OGRE asks for one and frees them with the matching
 * OGRE_DELETE.
 */
#include "render/cRenderGridFactory.h"
#include "render/cRenderGrid.h"

namespace ruk
{
const String cRenderGridFactory::TYPE_NAME = "RenderGrid";

Ogre::MovableObject* cRenderGridFactory::createInstanceImpl(const String& name, const Ogre::NameValuePairList*)
{
    return OGRE_NEW cRenderGrid(name);
}

void cRenderGridFactory::destroyInstance(Ogre::MovableObject* object) { OGRE_DELETE object; }
}
