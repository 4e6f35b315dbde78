// Unit descriptions: the input as "Units/Units.xml"; every type loaded is asked for its
// per-level values, prices and rent the way the level rules ask.
#include "Units/cUnitsConfig.h"
#include "Config/cGameConfig.h"
#include "support/cFuzzEnvironment.h"
#include "support/fuzzTarget.h"

namespace
{
// Each getter has its own allowRefusal, so one that throws for a level doesn't keep the later ones
// from being asked.
void askType(const cUnitType& type)
{
    // Levels -1 to 3 are asked, so a level below zero is tried as well.
    for (ruk::Int level = -1; level < 4; ++level)
    {
        allowRefusal([&] { type.getRentBonus(level); });
        allowRefusal([&] { type.getPplBonus(level); });
        allowRefusal([&] { type.getEcoBonus(level); });
        allowRefusal([&] { type.getBankBonus(level); });
        allowRefusal([&] { type.getEcoSideEffect(level); });
        allowRefusal([&] { type.getEcoSellBuyBonus(level); });
        allowRefusal([&] { type.getPplSideEffect(level); });
        allowRefusal([&] { type.getEcoMult(level); });
        allowRefusal([&] { type.getPplMax(level); });
        allowRefusal([&] { type.getPowerMult(level); });
        allowRefusal([&] { type.getPriceInMen(level); });
        allowRefusal([&] { type.ecoUpPriceInMoney(level); });
        allowRefusal([&] { type.powerUpPriceInMoney(level); });
        allowRefusal([&] { type.getRent(100, level, 3, 50); });
    }
    allowRefusal([&] { type.getInitialRent(); });
    allowRefusal([&] { type.getBuildMoney(); });
}
}

RUK_FUZZ_TARGET(units)
{
    cFuzzEnvironment& environment = cFuzzEnvironment::get();
    // The prices ask the shipped configuration.
    static cGameConfig* config = new cGameConfig();
    (void)config;
    // The input has to be in place before cUnitsConfig is constructed, and stays there until
    // reset() at the end.
    environment.replace(cUnitsConfig::UNITS_FILE, data, size);
    // Declared outside the try: if the constructor throws, the pointer is still null and deleting
    // it does nothing.
    cUnitsConfig* units = nullptr;
    try
    {
        units = new cUnitsConfig();
        // Ids are asked upwards from 0 until the first one without a type; 4096 bounds the walk
        // for an input that declares very many.
        for (UnitTypeId id = 0; id < 4096; ++id)
        {
            cUnitTypePtr type = units->getUnitType(id);
            if (!type)
                break;
            askType(*type);
        }
    }
    catch (...)
    {
    }
    delete units;
    delete cUnitsConfig::getSingletonPtr();
    environment.reset();
}
