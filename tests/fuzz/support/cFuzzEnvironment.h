#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Ogre
{
class Root;
}
namespace ruk
{
class cConstants;
class cEngine;
class cFileManager;
class cXmlManager;
class cMaskResourceManager;
}
class cTempDir;
class cMemoryFiles;
template <class tManager>
class cFuzzManager;

// What the loaders need, made once per process: a quiet log, OGRE's root without a render
// system, the file manager, an engine object with a temporary writable folder (whose
// writes do not wait for the disk), the XML and mask resource managers, resources without
// textures, a string table, a quiet sound manager, the RAW codec and the group "GameData"
// over the shipped game data (its source folder), in which a harness replaces files by its
// input. The documents and masks read from shipped files stay loaded between inputs.
class cFuzzEnvironment
{
public:
    static cFuzzEnvironment& get();

    // The names that harnesses give their input beside the shipped files.
    static constexpr const char* INPUT_FILES[] = {"Fuzz/document.xml", "UI/Fuzz.xml", "Fuzz/picture.mask",
                                                  "Fuzz/picture.rawimage"};

    // Serves the bytes as the file of that name in "GameData" until reset; the document or
    // mask loaded from the shipped file of that name steps aside meanwhile.
    void replace(const std::string& name, const uint8_t* data, size_t size);
    // Forgets the replaced files, every document and mask loaded from them and those that
    // failed to load; what stepped aside comes back.
    void reset();
    // The writable folder, with a trailing slash.
    const std::string& writableDir() const;
    // From the first call on, the files of the writable folder are kept in memory, for a
    // loader that reads and writes many of them per input: the file manager and the
    // whole-file writes work there instead of on the disk.
    cMemoryFiles& memoryFiles();
    // From the first call on, the engine's constants are those of the shipped
    // "common/constants.xml", as in the game, for the loaders that read them (the profiles'
    // folder, the game's road side); without them every read is logged as missing.
    void useShippedConstants();

private:
    cFuzzEnvironment();

    cTempDir* m_writable;
    Ogre::Root* m_root;
    ruk::cFileManager* m_files;
    cMemoryFiles* m_memoryFiles = nullptr;
    ruk::cConstants* m_constants = nullptr;
    ruk::cEngine* m_engine;
    cFuzzManager<ruk::cXmlManager>* m_xml;
    cFuzzManager<ruk::cMaskResourceManager>* m_masks;
    std::vector<std::string> m_replaced;
};

// The input as a string.
inline std::string inputText(const uint8_t* data, size_t size)
{
    return std::string(reinterpret_cast<const char*>(data), size);
}
