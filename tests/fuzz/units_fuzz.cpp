// Unit descriptions: the input as "Units/Units.xml"; every type loaded is asked for its
// per-level values, prices and rent the way the level rules ask.
#include "Units/cUnitsConfig.h"
#include "cGameConfig.h"
#include "support/cFuzzEnvironment.h"
#include "support/fuzzTarget.h"

namespace
{
template <class Call>
void ask(Call call)
{
    try
    {
        call();
    }
    catch (...)
    {
    }
}

void askType(const cUnitType& type)
{
    for (ruk::Int level = -1; level < 4; ++level)
    {
        ask([&] { type.getRentBonus(level); });
        ask([&] { type.getPplBonus(level); });
        ask([&] { type.getEcoBonus(level); });
        ask([&] { type.getBankBonus(level); });
        ask([&] { type.getEcoSideEffect(level); });
        ask([&] { type.getEcoSellBuyBonus(level); });
        ask([&] { type.getPplSideEffect(level); });
        ask([&] { type.getEcoMult(level); });
        ask([&] { type.getPplMax(level); });
        ask([&] { type.getPowerMult(level); });
        ask([&] { type.getPriceInMen(level); });
        ask([&] { type.ecoUpPriceInMoney(level); });
        ask([&] { type.powerUpPriceInMoney(level); });
        ask([&] { type.getRent(100, level, 3, 50); });
    }
    ask([&] { type.getInitialRent(); });
    ask([&] { type.getBuildMoney(); });
}
}

RUK_FUZZ_TARGET(units)
{
    cFuzzEnvironment& environment = cFuzzEnvironment::get();
    // The prices ask the shipped configuration.
    static cGameConfig* config = new cGameConfig();
    (void)config;
    environment.replace(cUnitsConfig::UNITS_FILE, data, size);
    cUnitsConfig* units = nullptr;
    try
    {
        units = new cUnitsConfig();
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
