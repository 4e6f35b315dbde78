#pragma once
#include "core/rukTypes.h"

namespace ruk
{
// Resource names are found without regard to case: the data set spells some folders in
// more than one way ("ui/..." and "UI/..."), while the archives index names exactly.
//
// The name as the group's archives index it: the name itself when it is indexed so,
// else the one indexed name equal to it ignoring case (the first in location order),
// else the name unchanged (the lookup then fails as for any missing file).
String findResourceName(const String& group, const String& name);
}
