#pragma once

namespace Ogre
{
class ResourceManager;
}

namespace ruk
{
// Unloads every loaded resource of the manager that nothing outside OGRE holds any more;
// asked for again, it loads again. OGRE's own unloadUnreferencedResources() looks only at
// the groups of its global pool, and the game's group "GameData" is not one of them.
void unloadUnheld(Ogre::ResourceManager& manager);
}
