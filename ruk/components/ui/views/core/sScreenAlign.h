#pragma once
#include "core/rukTypes.h"

namespace ruk
{
// Which edge or centre of the visible screen a control's position is measured from.
struct sScreenAlign
{
    enum eFlags : Ogre::uint8
    {
        LEFT = 0x01,
        RIGHT = 0x02,
        CENTER = 0x04,
        TOP = 0x08,
        BOTTOM = 0x10,
        MIDDLE = 0x20,
        HORIZONTAL = LEFT | RIGHT | CENTER,
        VERTICAL = TOP | BOTTOM | MIDDLE
    };

    Ogre::uint8 flags = 0;

    // ORs in one flag per letter ('l', 'r', 'c', 't', 'b', 'm'); the first other
    // character ends the text. True when each group holds at most one flag.
    Bool parse(const String& text);
    Bool isValid() const;
};
}
