#pragma once
#include "core/rukTypes.h"

namespace ruk
{
// Opens the log file as OGRE's default log, before OGRE's root exists. The file keeps
// every line; the terminal (standard error) shows only warnings and errors. Does
// nothing when a log manager exists already (a host that logs its own way).
void openLog(const String& path);
// Closes what openLog opened, after OGRE's root is gone.
void closeLog();
// Whether a log line is a warning or an error, by OGRE's level or our own prefixes.
Bool isWarningOrError(const String& text, Int ogreLevel);

// Lines for "ruk.log"; before the log exists they go to standard error.
void logMessage(const String& text);
// Writes "Error: " + text.
void logError(const String& text);
// Writes "Warning: " + text.
void logWarning(const String& text);
}
