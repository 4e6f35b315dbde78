#pragma once
#include "core/rukTypes.h"

namespace ruk
{
// A moment as broken-down local time and as seconds since 1970-01-01 00:00:00 UTC.
struct sDate
{
    Int seconds = 0;
    Int minutes = 0;
    Int hours = 0;
    Int day = 0;
    Int month = 0; // 0 is January
    Int year = 0;  // the full year
    Int weekDay = 0; // 0 is Sunday
    Int yearDay = 0;
    int64_t time = 0;
};
}
