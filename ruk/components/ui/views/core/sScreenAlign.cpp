/*
 * Turns alignment letters into flags and checks that they don't contradict each other.
 */
#include "ui/views/core/sScreenAlign.h"

namespace ruk
{
Bool sScreenAlign::parse(const String& text)
{
    for (char letter : text)
    {
        switch (letter)
        {
        case 'l': flags |= LEFT; break;
        case 'r': flags |= RIGHT; break;
        case 'c': flags |= CENTER; break;
        case 't': flags |= TOP; break;
        case 'b': flags |= BOTTOM; break;
        case 'm': flags |= MIDDLE; break;
        default: return isValid();
        }
    }
    return isValid();
}

Bool sScreenAlign::isValid() const
{
    // Clearing the lowest set bit leaves zero for no flag or one: "lr" gives 3 & 2 = 2, so it
    // fails.
    auto single = [](Ogre::uint8 group) { return (group & (group - 1)) == 0; };
    return single(flags & HORIZONTAL) && single(flags & VERTICAL);
}
}
