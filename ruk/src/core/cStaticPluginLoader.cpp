/*
 * Loads OGRE plug-ins by path, made of the build's plug-in folder, a slash and the name; the
 * constructor loads both, the static methods one each without an instance.
 */
#include "core/cStaticPluginLoader.h"
#include <OgreRoot.h>

namespace ruk
{
namespace
{
void loadPlugin(Ogre::Root* root, const char* name) { root->loadPlugin(String(RUK_OGRE_PLUGIN_DIR) + "/" + name); }
}

cStaticPluginLoader::cStaticPluginLoader(Ogre::Root* root) : m_root(root)
{
    loadRenderSystem(m_root);
    loadImageCodec(m_root);
}

cStaticPluginLoader::~cStaticPluginLoader() {}

void cStaticPluginLoader::loadRenderSystem(Ogre::Root* root) { loadPlugin(root, "RenderSystem_GL"); }

void cStaticPluginLoader::loadImageCodec(Ogre::Root* root) { loadPlugin(root, "Codec_FreeImage"); }
}
