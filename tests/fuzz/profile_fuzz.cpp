// Profiles: the input as the registry "profiles.xml", as a property file and as the backup
// of a damaged one. The profile is opened and closed (which saves it); what it saved must
// open again without being taken for damaged.
#include "core/cProfile.h"
#include "support/cFuzzEnvironment.h"
#include "support/fuzzTarget.h"
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace
{
const char* const REGISTRY =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Profiles NextID=\"2\" CurrentUser=\"Ann\" NowPlaying=\"0\" >\n"
    "<Profile Name=\"Ann\" ID=\"1\" />\n</Profiles>";
const char* const PROPERTIES = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Props Name=\"Ann\">"
                               "<prop Name=\"MusicVolume\" Val=\"40\" Type=\"UInt\"/></Props>";

void write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

bool anyDamaged(const std::string& dir)
{
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().extension() == ".damaged")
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

// The files as given, a profile opened and closed, then once more over what it saved.
void run(const std::string& registry, const std::string& properties, const std::string& backup)
{
    const std::string dir = ruk::cProfile::getProfilesDir();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    write(dir + "profiles.xml", registry);
    write(dir + "00000001.xml", properties);
    if (!backup.empty())
        write(dir + "00000001_b.xml", backup);
    openAndClose();
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().extension() == ".damaged")
            std::filesystem::remove(entry.path());
    openAndClose();
    if (anyDamaged(dir))
    {
        std::fprintf(stderr, "a profile saved files that it takes for damaged when it opens them again\n");
        std::abort();
    }
}
}

RUK_FUZZ_TARGET(profile)
{
    cFuzzEnvironment::get();
    const std::string input = inputText(data, size);
    run(input, PROPERTIES, "");
    run(REGISTRY, input, "");
    run(REGISTRY, "<Props", input);
}
