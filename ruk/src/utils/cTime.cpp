/*
 * Accumulates scaled frame time and converts between calendar fields and epoch seconds in the
 * local time zone of the C library. update feeds the frame time getters and has to run once per
 * frame for them to be current. The calendar side shares mDate, which getCurrentDate, getTime,
 * dateFromTime and timeFromDate overwrite, while normalizeDate and fillDate touch only the
 * caller's date.
 */
#include "utils/cTime.h"
#include <ctime>

namespace ruk
{
namespace
{
// The week day and year day are not copied, because mktime ignores them on input.
std::tm toTm(const sDate& date)
{
    std::tm t{};
    t.tm_sec = date.seconds;
    t.tm_min = date.minutes;
    t.tm_hour = date.hours;
    t.tm_mday = date.day;
    t.tm_mon = date.month;
    t.tm_year = date.year - 1900;
    t.tm_isdst = -1; // let the runtime decide on daylight saving
    return t;
}

void fromTime(sDate& date)
{
    std::time_t time = static_cast<std::time_t>(date.time);
    std::tm t{};
    localtime_r(&time, &t);
    date.seconds = t.tm_sec;
    date.minutes = t.tm_min;
    date.hours = t.tm_hour;
    date.day = t.tm_mday;
    date.month = t.tm_mon;
    date.year = t.tm_year + 1900;
    date.weekDay = t.tm_wday;
    date.yearDay = t.tm_yday;
}
}

cTime::cTime() : mTimeSpeed(1), mLastFrameTime(0), mRealFrameTime(0), mTotalTime(0) {}

void cTime::update(Float dt)
{
    mRealFrameTime = dt;
    mLastFrameTime = mTimeSpeed * dt;
    mTotalTime += mLastFrameTime;
}

Float cTime::getTimeSpeed() { return mTimeSpeed; }

void cTime::setTimeSpeed(Float speed)
{
    if (speed < 0)
        OGRE_EXCEPT(Ogre::Exception::ERR_INVALIDPARAMS, "Time speed must be >= 0",
                    "void cTime::setTimeSpeed(Float speed)");
    mTimeSpeed = speed;
}

Float cTime::getLastFrameTime() { return mLastFrameTime; }

Float cTime::getRealFrameTime() { return mRealFrameTime; }

Float cTime::getTotalTime() { return mTotalTime; }

const sDate& cTime::getCurrentDate()
{
    mDate.time = static_cast<int64_t>(std::time(nullptr));
    fromTime(mDate);
    return mDate;
}

const int64_t& cTime::getTime()
{
    // Only the seconds are refreshed here; the calendar fields of mDate stay as an earlier call
    // left them.
    mDate.time = static_cast<int64_t>(std::time(nullptr));
    return mDate.time;
}

sDate cTime::dateFromTime(const int64_t& time)
{
    mDate.time = time;
    fromTime(mDate);
    return mDate;
}

int64_t cTime::timeFromDate(const sDate& date)
{
    mDate = date;
    std::tm t = toTm(date);
    mDate.time = static_cast<int64_t>(std::mktime(&t));
    return mDate.time;
}

void cTime::normalizeDate(sDate& date)
{
    // mktime accepts fields out of range, so day 32 of month 0 yields the time of 1 February, and
    // fromTime then rewrites the fields to match.
    std::tm t = toTm(date);
    date.time = static_cast<int64_t>(std::mktime(&t));
    fromTime(date);
}

void cTime::fillDate(sDate& date) { fromTime(date); }

double cTime::difftime(const int64_t& a, const int64_t& b)
{
    return std::difftime(static_cast<std::time_t>(a), static_cast<std::time_t>(b));
}
}
