#pragma once
#include "core/rukTypes.h"
#include "utils/cSingleton.h"

namespace ruk
{
// Translation of display texts.
class iStringManager : public cSingleton<iStringManager>
{
public:
    // The translation of a text, or the text itself when it has none.
    virtual UTFString getString(const UTFString& text) = 0;
};
}
