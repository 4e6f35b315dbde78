#pragma once
#include "core/rukTypes.h"
#include <OgreCommon.h>
#include <functional>

namespace ruk
{
// Dash-prefixed keys with plain or double-quoted values; a later pair wins.
Ogre::NameValuePairList parseCommandLine(const String& text);
// The command-line text of argv[1..]: joined by single spaces, arguments with white
// space in double quotes.
String joinArguments(int argc, const char* const* argv);
// Runs the application singleton: start, main loop, stop. Reports a failure and
// returns 1 then; 0 otherwise.
int runApplication(const String& commandLine);
// Runs the work; a failure of any kind is logged after "Call stack: " with the trace,
// handed to the application's error report, and gives 1; 0 otherwise.
int runReported(const std::function<void()>& work);
// Hands the trace to the application's error report.
void showFatalError(const String& text);
}
