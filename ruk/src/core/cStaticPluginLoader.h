#pragma once
#include "core/rukTypes.h"

namespace Ogre { class Root; }

namespace ruk
{
// Installs OGRE's OpenGL render system and the FreeImage codec into the root
// from OGRE's plug-in folder, for the time the engine runs.
class cStaticPluginLoader
{
public:
    explicit cStaticPluginLoader(Ogre::Root* root);
    virtual ~cStaticPluginLoader();

private:
    Ogre::Root* m_root;
};
}
