#include "sound/kit/cKitManager.h"
#include <gtest/gtest.h>
#include <cstdlib>
#include <fstream>
#include <string>

using namespace ruk;

namespace
{
bool jackClientLoaded()
{
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find("libjack") != std::string::npos)
            return true;
    return false;
}

// OpenAL Soft probes its backends once per process, at the first device: each case runs
// in a process of its own, with the backends the user would have.
TEST(AudioBackends, OpeningTheDeviceLeavesJackAloneUnlessTheUserChoseIt)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            unsetenv("ALSOFT_DRIVERS");
            kit::cKitManager kit;
            kit.init("", 4, 4);
            // A JACK client killed while it held JACK's metadata database leaves the JACK
            // client's probe waiting for ever: the probe must not run.
            std::_Exit(jackClientLoaded() ? 1 : 0);
        },
        testing::ExitedWithCode(0), "");
    EXPECT_EXIT(
        {
            setenv("ALSOFT_DRIVERS", "null", 1);
            kit::cKitManager kit;
            const bool opened = kit.init("", 4, 4);
            std::_Exit(opened && std::string(getenv("ALSOFT_DRIVERS")) == "null" ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}
}
