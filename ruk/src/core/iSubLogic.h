#pragma once
#include "core/rukTypes.h"

namespace ruk
{
// A unit of per-frame work run by the engine's logic.
class iSubLogic
{
public:
    virtual void process(Float dt) = 0;
    virtual Bool isPaused() = 0;
    virtual String getName() = 0;
    virtual void onRegister() = 0;
    virtual void onUnregister() = 0;

protected:
    ~iSubLogic() {}
};
}
