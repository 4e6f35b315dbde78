#include "sound/soundVolume.h"
#include <cmath>

namespace ruk
{
UInt volumeToPercent(Float volume)
{
    // The upper bound only keeps the conversion defined for absurd values.
    if (!(volume > 0))
        return 0;
    if (volume > 1e6f)
        volume = 1e6f;
    return UInt(std::lround(double(volume) * 100.0));
}
}
