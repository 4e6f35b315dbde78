#pragma once
#include "core/rukTypes.h"

namespace ruk
{
class cControl;
}

// What the comic asks of each of its timed items, whatever control the item is.
class iComicsItem
{
public:
    virtual ~iComicsItem() {}

    // Starts the item: shown, enabled, fading in when it has a fade-in.
    virtual void fadeIn() = 0;
    virtual ruk::Bool isStarted() const = 0;
    // The moment on the scene clock at which the item starts.
    virtual ruk::Float getTimeShow() const = 0;
    // After loading: the countdown to the start of its fade-out.
    virtual ruk::Float getTimeShowing() const = 0;
    // Where its layout put it; the camera places pictures relative to it.
    virtual const ruk::Vector2& getBasePosition() const = 0;
    virtual ruk::cControl* getControl() = 0;
};
