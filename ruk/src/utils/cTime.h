/*
 * Scales each frame's duration by a settable speed, sums the results, and offers calendar
 * conversions around one shared date record.
 */
#pragma once
#include "utils/iTime.h"

namespace ruk
{
class cTime : public iTime
{
public:
    cTime();

    // Called first in every frame with the unscaled frame time in seconds.
    void update(Float dt);

    Float getTimeSpeed() override;
    void setTimeSpeed(Float speed) override;
    Float getLastFrameTime() override;
    Float getRealFrameTime() override;
    Float getTotalTime() override;
    const sDate& getCurrentDate() override;
    const int64_t& getTime() override;
    sDate dateFromTime(const int64_t& time) override;
    int64_t timeFromDate(const sDate& date) override;
    void normalizeDate(sDate& date) override;
    void fillDate(sDate& date) override;
    double difftime(const int64_t& a, const int64_t& b) override;

private:
    Float mTimeSpeed;
    Float mLastFrameTime;
    Float mRealFrameTime;
    Float mTotalTime;
    // getCurrentDate and getTime return references into this record, so a caller that needs the
    // value after another calendar call must copy it.
    sDate mDate;
};
}
