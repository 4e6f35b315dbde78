/*
 * Plain version data: four numbers and a name, without behaviour.
 */
#pragma once
#include "core/rukTypes.h"

namespace ruk
{
struct sVersion
{
    uint8_t major;
    uint8_t minor;
    uint16_t patch;
    uint32_t revision;
    String name;
};
}
