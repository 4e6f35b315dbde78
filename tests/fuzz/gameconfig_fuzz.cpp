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
        // The per-level tables end at the first level past level 1 that none of them
        // answers; the levels after it would only be refused the same way.
        bool tables = true;
        for (ruk::Int level = -1; level < 40; ++level)
        {
            if (tables)
            {
                bool answered = false;
                answered |= allowRefusal([&] { config->ecoUpgradeK(level); });
                answered |= allowRefusal([&] { config->goldTime(level); });
                answered |= allowRefusal([&] { config->silverTime(level); });
                answered |= allowRefusal([&] { config->mcoins(level); });
                tables = answered || level < 1;
            }
            // Locks may name any level.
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
