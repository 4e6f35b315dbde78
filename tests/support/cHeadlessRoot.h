#pragma once
#include "support/cTempDir.h"
#include <string>
#include <vector>

namespace Ogre
{
class Root;
class LogManager;
}

// OGRE's root object, without a render system or window unless a window test opens
// one, with a quiet log and a temporary folder of files for the resource group "GameData".
class cHeadlessRoot
{
public:
    cHeadlessRoot();
    ~cHeadlessRoot();
    cHeadlessRoot(const cHeadlessRoot&) = delete;
    cHeadlessRoot& operator=(const cHeadlessRoot&) = delete;

    // Writes a file below the temporary folder (folders on the way are made).
    void writeFile(const std::string& name, const std::vector<unsigned char>& bytes);
    void writeFile(const std::string& name, const std::string& text);
    // Adds the temporary folder to "GameData"; call after the files are written.
    void addFolderToGameData();
    // Loads OGRE's image codecs (PNG and friends) from the plug-in folder.
    void loadImageCodecs();
    // Starts OpenGL rendering in a small window; for window tests (run under Xvfb).
    void openWindow();

    const cTempDir& dir() const { return m_dir; }
    Ogre::Root* root() const { return m_root; }

private:
    cTempDir m_dir;
    Ogre::LogManager* m_logManager;
    Ogre::Root* m_root;
};
