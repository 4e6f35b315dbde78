// The game configuration: the input's first byte chooses its role (takeRole), the rest is the
// file: '0' "GameConfig.xml", '1' "UnlockTable.xml". A loaded configuration is asked for its
// per-level values and locks.
#include "Config/cGameConfig.h"
#include "support/cFuzzEnvironment.h"
#include "support/fuzzTarget.h"
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
// Asks a table for each of its count entries, numbered from first, and makes sure that it
// refuses the numbers just outside. The answers are asked for by number only where the
// table has them: a refusal is an exception, and one per missing level took most of each
// input's time.
template <class tLookup>
void askTable(const char* table, ruk::Int first, size_t count, tLookup lookup)
{
    const ruk::Int end = first + ruk::Int(count);
    for (ruk::Int index = first; index < end; ++index)
        lookup(index);
    for (ruk::Int outside : {first - 1, end})
        if (allowRefusal([&] { lookup(outside); }))
        {
            std::fprintf(stderr, "the game configuration answers for %s %d of %zu\n", table, outside, count);
            std::abort();
        }
}

void load(const char* name, const uint8_t* data, size_t size)
{
    cFuzzEnvironment& environment = cFuzzEnvironment::get();
    environment.useShippedConstants();
    environment.replace(name, data, size);
    cGameConfig* config = nullptr;
    try
    {
        config = new cGameConfig();
        // The per-level tables come from the configuration file alone: with the input as the
        // unlock table they are the shipped ones, whose answers and refusals (exceptions, the
        // most of such an input's time) are the same for every input.
        if (std::strcmp(name, cGameConfig::CONFIG_FILE) == 0)
        {
            askTable("\"EcoUpgradeK\" entry", 0, config->m_eco_upgrades_k.size(),
                     [&](ruk::Int entry) { config->ecoUpgradeK(entry); });
            askTable("the \"Timings\" of level", 1, config->m_lvl_timings.size(), [&](ruk::Int level) {
                config->goldTime(level);
                config->silverTime(level);
            });
            askTable("the \"MCoins\" of level", 1, config->m_lvl_mcoins.size(),
                     [&](ruk::Int level) { config->mcoins(level); });
        }
        // Locks may name any level.
        for (ruk::Int level = -1; level < 40; ++level)
            config->getLockInfo(level);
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
    const char* const files[] = {cGameConfig::CONFIG_FILE, cGameConfig::UNLOCK_FILE};
    const size_t role = takeRole(data, size, 2);
    load(files[role], data, size);
}
