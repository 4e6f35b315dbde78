#pragma once
#include "core/rukTypes.h"
#include "utils/cSingleton.h"
#include <OgreDataStream.h>
#include <memory>
#include <vector>

namespace ruk
{
// The one road to files outside the resource groups: the writable folder and below.
// Every operation works on the path exactly as passed.
class iFileManager : public cSingleton<iFileManager>
{
public:
    typedef std::shared_ptr<std::vector<String>> tFileListPtr;

    virtual const String& getSecondDir() = 0;
    virtual const String& getFirstDir() = 0;
    // Full paths of the files below the folder; empty when the folder is missing.
    virtual tFileListPtr listFiles(const String& folder, Bool recursive) = 0;
    // Throws "Cannot open file: <name>" when the file can't be read.
    virtual Ogre::DataStreamPtr openFile(const String& path) = 0;
    // Creates or empties the file for writing; the folder must exist.
    virtual Ogre::DataStreamPtr createFile(const String& path, Bool binary) = 0;
    // False when the file could not be removed; a missing file counts as removed.
    virtual Bool removeFile(const String& path) = 0;
    virtual Bool fileExists(const String& path) = 0;
    // Moves a file to a new name, replacing nothing: false when the new name is taken or
    // the move fails.
    virtual Bool renameFile(const String& path, const String& newPath) = 0;
    virtual void syncFolder(const String& path, Bool recursive) = 0;
    // Creates every missing folder along the path (user-only access); false when
    // the folder does not exist afterwards.
    virtual Bool createDirectory(const String& path) = 0;
};
}
