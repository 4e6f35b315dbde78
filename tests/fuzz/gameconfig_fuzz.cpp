// The game configuration: the input as "GameConfig.xml" and as "UnlockTable.xml"; a loaded
// configuration is asked for its per-level values and locks.
#include "Config/cGameConfig.h"
#include "support/cFuzzEnvironment.h"
#include "support/fuzzTarget.h"

namespace
{
void load(const char* name, const uint8_t* data, size_t size)
{
    cFuzzEnvironment& environment = cFuzzEnvironment::get();
    environment.replace(name, data, size);
    cGameConfig* config = nullptr;
    try
    {
        config = new cGameConfig();
        for (ruk::Int level = -1; level < 40; ++level)
        {
            allowRefusal([&] { config->ecoUpgradeK(level); });
            allowRefusal([&] { config->goldTime(level); });
            allowRefusal([&] { config->silverTime(level); });
            allowRefusal([&] { config->mcoins(level); });
            allowRefusal([&] { config->getLockInfo(level); });
        }
        for (ruk::Int mask = 0; mask < 16; ++mask)
            config->roadCellInfo(mask);
    }
    catch (...)
    {
    }
    delete config;
    delete cGameConfig::getSingletonPtr();
    environment.reset();
}
}

RUK_FUZZ_TARGET(gameconfig)
{
    load("GameConfig.xml", data, size);
    load("UnlockTable.xml", data, size);
}
