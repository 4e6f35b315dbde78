#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace Ogre
{
class Root;
}
namespace ruk
{
class cEngine;
class cFileManager;
class cXmlManager;
class cMaskResourceManager;
}
class cTempDir;

// What the loaders need, made once per process: a quiet log, OGRE's root without a render
// system, the file manager, an engine object with a temporary writable folder, the XML and
// mask resource managers, resources without textures, a string table, a quiet sound
// manager, the RAW codec and the group "GameData" over the shipped game data
// (its source folder), in which a harness replaces files by its input.
class cFuzzEnvironment
{
public:
    static cFuzzEnvironment& get();

    // The names that harnesses give their input beside the shipped files.
    static constexpr const char* INPUT_FILES[] = {"Fuzz/document.xml", "UI/Fuzz.xml", "Fuzz/picture.mask",
                                                  "Fuzz/picture.rawimage"};

    // Serves the bytes as the file of that name in "GameData" until the next input.
    void replace(const std::string& name, const uint8_t* data, size_t size);
    // Forgets the replaced files and every document and mask loaded from them.
    void reset();
    // The writable folder, with a trailing slash.
    const std::string& writableDir() const;

private:
    cFuzzEnvironment();

    cTempDir* m_writable;
    Ogre::Root* m_root;
    ruk::cFileManager* m_files;
    ruk::cEngine* m_engine;
    ruk::cXmlManager* m_xml;
    ruk::cMaskResourceManager* m_masks;
};

// The input as a string.
inline std::string inputText(const uint8_t* data, size_t size)
{
    return std::string(reinterpret_cast<const char*>(data), size);
}
