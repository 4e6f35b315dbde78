#pragma once
#include "core/rukTypes.h"

namespace ruk
{
// To be called only from inside a catch handler: the first line of the failure's
// description, for a one-line log entry.
String describeCurrentException();
}
