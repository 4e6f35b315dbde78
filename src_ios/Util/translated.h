#pragma once
#include "core/rukTypes.h"

// The text of that key of the localisation table; the key itself without a table.
ruk::UTFString translated(const ruk::UTFString& key);
