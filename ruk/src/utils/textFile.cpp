#include "utils/textFile.h"
#include "core/iFileManager.h"
#include "core/log.h"
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace ruk
{
namespace
{
Bool writeWhole(const String& path, const String& bytes)
{
    String folder, name;
    Ogre::StringUtil::splitFilename(path, name, folder);
    iFileManager* files = iFileManager::getSingletonPtr();
    if (!folder.empty() && files && !files->createDirectory(folder))
        return false;

    const String target = Ogre::StringUtil::replaceAll(path, "\\", "/");
    const String temporary = target + ".tmp";
    {
        std::ofstream stream(temporary.c_str(), std::ios::out | std::ios::binary | std::ios::trunc);
        stream.write(bytes.data(), std::streamsize(bytes.size()));
        stream.close();
        if (!stream)
        {
            logError("can't write '" + temporary + "'");
            std::remove(temporary.c_str());
            return false;
        }
    }
    if (std::rename(temporary.c_str(), target.c_str()) != 0)
    {
        logError("can't replace '" + target + "': " + std::strerror(errno));
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}
}

Bool saveTextFile(const String& path, const UTFString& text) { return writeWhole(path, text.asUTF8()); }

Bool saveTextFileUtf16(const String& path, const UTFString& text)
{
    String bytes("\xff\xfe", 2);
    for (UTFString::code_point unit : text)
    {
        bytes += char(unit & 0xff);
        bytes += char((unit >> 8) & 0xff);
    }
    return writeWhole(path, bytes);
}
}
