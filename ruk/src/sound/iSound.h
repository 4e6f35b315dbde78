#pragma once
#include "core/rukTypes.h"

namespace ruk
{
// One sound the game can play, pause, stop, loop and turn up or down.
class iSound
{
public:
    virtual ~iSound() {}
    virtual void play() = 0;
    virtual void stop() = 0;
    virtual void pause() = 0;
    virtual Bool isPlaying() = 0;
    virtual Bool isPaused() = 0;
    virtual void setLoop(Bool loop) = 0;
    virtual Bool getLoop() = 0;
    virtual void setVolume(Float volume) = 0;
    virtual Float getVolume() = 0;
    virtual Bool isStream() = 0;
    virtual void setPlayPosition(Float seconds) = 0;
    virtual Float getPlayPosition() = 0;
};
}
