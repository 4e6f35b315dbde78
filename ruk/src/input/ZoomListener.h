#pragma once

namespace ruk
{
// Receiver of zoom gestures. Registered and kept by the input manager; no device
// on the desktop produces zoom events.
class ZoomListener
{
public:
    virtual ~ZoomListener() {}
};
}
