#include "core/cStaticPluginLoader.h"
#include <OgreRoot.h>

namespace ruk
{
namespace
{
const char* const PLUGINS[] = {"RenderSystem_GL", "Codec_FreeImage"};

String pluginPath(const char* name) { return String(RUK_OGRE_PLUGIN_DIR) + "/" + name; }
}

cStaticPluginLoader::cStaticPluginLoader(Ogre::Root* root) : m_root(root)
{
    for (const char* name : PLUGINS)
        m_root->loadPlugin(pluginPath(name));
}

cStaticPluginLoader::~cStaticPluginLoader() {}
}
