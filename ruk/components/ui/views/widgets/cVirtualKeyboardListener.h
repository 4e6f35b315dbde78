#pragma once
#include "core/rukTypes.h"

namespace ruk
{
// What an on-screen keyboard tells the field it types into. The desktop program has
// no such keyboard; the text input answers it all the same.
class cVirtualKeyboardListener
{
public:
    virtual void onTextChanged(const UTFString& text) = 0;
    virtual void onActiveChanged(Bool active) = 0;

protected:
    ~cVirtualKeyboardListener() = default;
};
}
