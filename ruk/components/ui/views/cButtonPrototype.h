#pragma once

namespace ruk
{
// The part of the button prototype the UI logic relies on: the cache of the top-most
// deep-processing button lives for one UI frame.
class cButtonPrototype
{
public:
    static void resetTopDeepButton();
};
}
