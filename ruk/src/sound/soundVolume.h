#pragma once
#include "core/rukTypes.h"

namespace ruk
{
// A volume (0..1) as the whole percent stored in settings and profiles, rounded so that
// 0.29 is kept as 29; a negative volume is kept as 0.
UInt volumeToPercent(Float volume);
}
