#pragma once
#include "core/rukTypes.h"

// The first line, trimmed, of a link file that the game's own data ships in the resource
// group "GameData"; empty when only the writable folder holds such a file (anyone may write
// there) or when the line is empty.
ruk::String readShippedLink(const ruk::String& name, const ruk::String& writableDir);
