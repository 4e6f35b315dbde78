/*
 * Declares callbacks for full-screen and size changes of the render window.
 */
#pragma once
#include "core/rukTypes.h"

namespace ruk
{
// Notifications about the render window.
class iEngineListener
{
public:
    virtual void onFullScreenChanged(Bool fullScreen) = 0;
    virtual void onWindowResized(const Vector2& origin, const Vector2& size) = 0;

protected:
    // Protected, so a listener can't be deleted through this interface.
    ~iEngineListener() {}
};
}
