#pragma once
#include "core/cXmlManager.h"
#include "support/cTempDir.h"
#include <memory>
#include <string>
#include <vector>

namespace Ogre
{
class Root;
}
namespace ruk
{
class cFileManager;
}

// A rendering-engine root without render system, the file manager and the XML resource
// manager, with the group "GameData" on temporary folders. Files are written first; the
// folders are registered as locations (in order) on the first lookup.
class cResourceTestRoot
{
public:
    explicit cResourceTestRoot(unsigned folderCount = 1);
    ~cResourceTestRoot();

    // Writes a file below the folder of that index (0 = registered first).
    void write(const std::string& name, const std::string& text, unsigned folder = 0);
    void write(const std::string& name, const std::vector<unsigned char>& bytes, unsigned folder = 0);
    const std::string& folder(unsigned index = 0) const { return m_folders[index]->path(); }
    // Registers the folders when that has not happened yet.
    void index();
    ruk::cXmlResourcePtr xml(const std::string& name);
    // Loads the rendering engine's image codecs (PNG and friends).
    void loadImageCodecs();
    // Starts OpenGL rendering in a small window; for window tests (run under Xvfb).
    void openWindow();

private:
    std::vector<std::unique_ptr<cTempDir>> m_folders;
    Ogre::Root* m_root;
    ruk::cFileManager* m_files;
    ruk::cXmlManager* m_xmlManager;
    bool m_indexed;
};
