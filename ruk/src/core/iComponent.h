#pragma once
#include "core/rukTypes.h"

namespace ruk
{
// A package of services that the game installs into the engine.
class iComponent
{
public:
    virtual ~iComponent() {}
    virtual void install() = 0;
    virtual void uninstall() = 0;
    virtual String getName() = 0;
};
}
