/*
 * Adds the render grid factory to OGRE's root and takes it out again, keeping the pointer in
 * between because this code owns the factory.
 */
#include "core/helpers.h"
#include "core/log.h"
#include "render/cRenderGridFactory.h"
#include <OgreRoot.h>

namespace ruk
{
namespace
{
cRenderGridFactory* g_renderGridFactory = nullptr;
}

void installHelpers()
{
    logMessage("-*- Initialize Helpers -*-");
    cRenderGridFactory* factory = OGRE_NEW cRenderGridFactory();
    try
    {
        Ogre::Root::getSingleton().addMovableObjectFactory(factory, false);
    }
    catch (...)
    {
        // The root refused the factory, so it is freed here and g_renderGridFactory stays null,
        // which makes uninstallHelpers return early.
        OGRE_DELETE factory;
        throw;
    }
    g_renderGridFactory = factory;
}

void uninstallHelpers()
{
    logMessage("-*- Shutdown Helpers -*-");
    if (!g_renderGridFactory)
        return;
    // The root must let go of the factory before it is deleted.
    Ogre::Root::getSingleton().removeMovableObjectFactory(g_renderGridFactory);
    OGRE_DELETE g_renderGridFactory;
    g_renderGridFactory = nullptr;
}
}
