// Profiles: the input's first byte chooses its role (takeRole), the rest is the file: '0' the
// registry "profiles.xml", '1' a property file, '2' the backup of a damaged property file.
// The profile is opened and closed (which saves it); what it saved must open again without
// being taken for damaged.
#include "core/cProfile.h"
#include "support/cFuzzEnvironment.h"
#include "support/cMemoryFiles.h"
#include "support/fuzzTarget.h"
#include <cstdio>
#include <cstdlib>

namespace
{
const char* const REGISTRY =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Profiles NextID=\"2\" CurrentUser=\"Ann\" NowPlaying=\"0\" >\n"
    "<Profile Name=\"Ann\" ID=\"1\" />\n</Profiles>";
const char* const PROPERTIES = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Props Name=\"Ann\">"
                               "<prop Name=\"MusicVolume\" Val=\"40\" Type=\"UInt\"/></Props>";

bool isDamagedCopy(const std::string& path) { return Ogre::StringUtil::endsWith(path, ".damaged", false); }

bool anyDamaged(cMemoryFiles& files, const std::string& dir)
{
    const ruk::iFileManager::tFileListPtr paths = files.listFiles(dir, false);
    for (const std::string& path : *paths)
        if (isDamagedCopy(path))
            return true;
    return false;
}

void openAndClose()
{
    try
    {
        delete new ruk::cProfile(ruk::UTFString("Ann"));
    }
    catch (...)
    {
    }
    ruk::cProfile::clearProperties();
}

// The files as given, a profile opened and closed, then once more over what it saved. The
// files are kept in memory: the profile reads and writes a dozen of them per opening.
void run(const std::string& registry, const std::string& properties, const std::string& backup)
{
    cMemoryFiles& files = cFuzzEnvironment::get().memoryFiles();
    const std::string dir = ruk::cProfile::getProfilesDir();
    files.clear();
    files.createDirectory(dir);
    files.put(dir + "profiles.xml", registry);
    files.put(dir + "00000001.xml", properties);
    if (!backup.empty())
        files.put(dir + "00000001_b.xml", backup);
    openAndClose();
    const ruk::iFileManager::tFileListPtr paths = files.listFiles(dir, false);
    for (const std::string& path : *paths)
        if (isDamagedCopy(path))
            files.removeFile(path);
    openAndClose();
    if (anyDamaged(files, dir))
    {
        std::fprintf(stderr, "a profile saved files that it takes for damaged when it opens them again\n");
        std::abort();
    }
}
}

RUK_FUZZ_TARGET(profile)
{
    cFuzzEnvironment& environment = cFuzzEnvironment::get();
    environment.useShippedConstants();
    const size_t role = takeRole(data, size, 3);
    const std::string input = inputText(data, size);
    if (role == 0)
        run(input, PROPERTIES, "");
    else if (role == 1)
        run(REGISTRY, input, "");
    else
        run(REGISTRY, "<Props", input);
    // The documents that the input's links named and that do not exist.
    environment.reset();
}
