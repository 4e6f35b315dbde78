#pragma once
#include "utils/sDate.h"
#include "utils/cSingleton.h"

namespace ruk
{
// The game's time: frame times scaled by the time speed, plus calendar helpers.
class iTime : public cSingleton<iTime>
{
public:
    virtual Float getTimeSpeed() = 0;
    virtual void setTimeSpeed(Float speed) = 0;
    virtual Float getLastFrameTime() = 0;
    // The last frame's time unscaled by the time speed.
    virtual Float getRealFrameTime() = 0;
    virtual Float getTotalTime() = 0;
    virtual const sDate& getCurrentDate() = 0;
    virtual const int64_t& getTime() = 0;
    virtual sDate dateFromTime(const int64_t& time) = 0;
    virtual int64_t timeFromDate(const sDate& date) = 0;
    virtual void normalizeDate(sDate& date) = 0;
    virtual void fillDate(sDate& date) = 0;
    virtual double difftime(const int64_t& a, const int64_t& b) = 0;
};
}
