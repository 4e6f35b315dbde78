/*
 * Declares how units of per-frame work are added, removed and run with a time step, and how the
 * whole run is paused.
 */
#pragma once
#include "core/rukTypes.h"
#include "utils/cSingleton.h"

namespace ruk
{
class iSubLogic;

// The engine's per-frame work list.
class iLogic : public cSingleton<iLogic>
{
public:
    virtual void process(Float dt) = 0;
    virtual void setPaused(Bool paused) = 0;
    virtual Bool isPaused() = 0;
    virtual void addSubLogic(iSubLogic* subLogic) = 0;
    virtual void removeSubLogic(iSubLogic* subLogic) = 0;
    virtual Bool hasSubLogic(iSubLogic* subLogic) = 0;
    virtual const Vector2& getMousePosition() = 0;
};
}
