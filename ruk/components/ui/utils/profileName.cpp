#include "ui/utils/profileName.h"

namespace ruk
{
namespace
{
struct sRange
{
    UInt first, last;
};

// Refused code points, inclusive ranges in ascending order.
const sRange REFUSED[] = {
    {0x0000, 0x001F}, // control characters (backspace is let through before)
    {0x0020, 0x002C}, {0x002E, 0x002F}, {0x003A, 0x0040}, {0x005B, 0x0060}, {0x007B, 0x007E},
    {0x007F, 0x009F}, // delete and the C1 control characters
    {0x00A0, 0x00BF}, {0x2116, 0x2116},
};
}

Bool isProfileNameChar(UInt ch)
{
    if (ch == 0x0008)
        return true;
    for (const sRange& range : REFUSED)
        if (ch >= range.first && ch <= range.last)
            return false;
    return true;
}
}
