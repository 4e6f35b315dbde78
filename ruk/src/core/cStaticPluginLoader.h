#pragma once
#include "core/rukTypes.h"

namespace Ogre { class Root; }

namespace ruk
{
// OGRE's plug-ins the engine runs on, each named only here: OpenGL's render system and
// FreeImage's codec for the pictures, from OGRE's plug-in folder. The game, its tests and
// the programs it is measured against load them through this class, so that each opens
// its window the same way.
class cStaticPluginLoader
{
public:
    // Both, for the time the engine runs.
    explicit cStaticPluginLoader(Ogre::Root* root);
    virtual ~cStaticPluginLoader();

    // The render system, without choosing it.
    static void loadRenderSystem(Ogre::Root* root);
    static void loadImageCodec(Ogre::Root* root);

private:
    Ogre::Root* m_root;
};
}
