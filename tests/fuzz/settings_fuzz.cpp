// The settings: the input as the shipped "common/settings.xml" and as the copy saved in the
// writable folder; every value read as every type; what save would write must load again.
#include "core/cSettings.h"
#include "core/cXml.h"
#include "support/cFuzzEnvironment.h"
#include "support/fuzzTarget.h"
#include "support/propertyReads.h"
#include <OgreDataStream.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace
{
const char* const FILE_NAME = "common/settings.xml";

void loadAndSave(const std::string& writable)
{
    try
    {
        cOpenStore<ruk::cSettings> settings(FILE_NAME, writable);
        settings.load();
        readEveryProperty(settings);
        const ruk::String saved = settings.toXml();
        ruk::cXml again;
        Ogre::DataStreamPtr stream(new Ogre::MemoryDataStream(const_cast<char*>(saved.data()), saved.size()));
        if (!again.parse(stream))
        {
            std::fprintf(stderr, "the settings save a file they can't load again:\n%s\n", saved.c_str());
            std::abort();
        }
    }
    catch (...)
    {
    }
}
}

RUK_FUZZ_TARGET(settings)
{
    cFuzzEnvironment& environment = cFuzzEnvironment::get();
    const std::string& writable = environment.writableDir();

    environment.replace(FILE_NAME, data, size);
    loadAndSave(writable);
    environment.reset();

    const std::filesystem::path saved = writable + FILE_NAME;
    std::filesystem::create_directories(saved.parent_path());
    std::ofstream(saved, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    loadAndSave(writable);
    std::filesystem::remove(saved);
    environment.reset();
}
