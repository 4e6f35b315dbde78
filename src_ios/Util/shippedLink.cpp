/*
 * Looks a file up by name in one resource group and reads the first match whose archive is not the
 * writable folder.
 */
#include "Util/shippedLink.h"
#include <OgreArchive.h>
#include <OgreResourceGroupManager.h>
#include <OgreStringConverter.h>

using namespace ruk;

namespace
{
String withoutTrailingSlash(String path)
{
    // The size check keeps a lone "/" intact, while "/a//" becomes "/a".
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}
}

String readShippedLink(const String& name, const String& writableDir)
{
    Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
    // Ogre throws on a lookup in an unknown group.
    if (!groups.resourceGroupExists(RESOURCE_GROUP_GAME_DATA))
        return String();
    Ogre::FileInfoListPtr found = groups.findResourceFileInfo(RESOURCE_GROUP_GAME_DATA, name);
    const String writable = withoutTrailingSlash(writableDir);
    for (const Ogre::FileInfo& info : *found)
    {
        if (!info.archive || withoutTrailingSlash(info.archive->getName()) == writable)
            continue;
        Ogre::DataStreamPtr stream = info.archive->open(info.filename);
        if (!stream)
            continue;
        String line = stream->getLine(true);
        Ogre::StringUtil::trim(line);
        // An empty line is returned too; later archives are not tried.
        return line;
    }
    return String();
}
