#pragma once
#include "core/rukTypes.h"

namespace ruk
{
class cControl;
class iXml;
}

// The wait and the fade of a tip and everything under it, on the engine's frame time
// scaled by the time speed.
struct sTipFade
{
    // "ShowDelay" and "ShowTime" (the time of a whole fade between 0 and 1) of the
    // element; absent values keep the current ones.
    void loadXML(ruk::iXml* xml_doc);
    // Shows the tip fading in; one that was hidden waits the whole delay at alpha 0.
    void start(ruk::cControl* tip);
    // One frame: while the delay runs it only counts down; then the tip moves one step
    // in its direction (fading out only when fades_out), which becomes 0 at the end. A
    // fade of no time ends in its first step, even in a frame of no time.
    void frame(ruk::cControl* tip, ruk::Bool fades_out);

    ruk::Float show_delay = 0;
    ruk::Float show_time = 0;
    // Time left before the fade.
    ruk::Float delay = 0;
    // +1 fading in, -1 fading out, 0 still.
    ruk::Float direction = 0;
};
