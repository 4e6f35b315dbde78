#pragma once
#include "core/rukTypes.h"

namespace ruk
{
// Lines for "ruk.log"; before the log exists they go to standard error.
void logMessage(const String& text);
// Writes "Error: " + text.
void logError(const String& text);
// Writes "Warning: " + text.
void logWarning(const String& text);
}
