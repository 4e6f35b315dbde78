/*
 * Declares the disk-backed iFileManager, which the engine creates before its other services and
 * releases after OGRE's root has shut down.
 */
#pragma once
#include "core/iFileManager.h"

namespace ruk
{
class cFileManager : public iFileManager
{
public:
    cFileManager();
    void setDirs(const String& first, const String& second);
    /* Not part of the overrides; the engine calls it on the concrete class just before deleting
       it. */
    void shutdown();

    const String& getSecondDir() override;
    const String& getFirstDir() override;
    tFileListPtr listFiles(const String& folder, Bool recursive) override;
    Ogre::DataStreamPtr openFile(const String& path) override;
    Ogre::DataStreamPtr createFile(const String& path, Bool binary) override;
    Bool removeFile(const String& path) override;
    Bool fileExists(const String& path) override;
    Bool renameFile(const String& path, const String& newPath) override;
    void syncFolder(const String& path, Bool recursive) override;
    Bool createDirectory(const String& path) override;

private:
    String m_firstDir;
    String m_secondDir;
};
}
