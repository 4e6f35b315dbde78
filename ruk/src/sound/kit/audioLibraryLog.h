#pragma once

namespace ruk
{
namespace kit
{
// Keeps the audio libraries' own complaints off the terminal before the first device is
// opened: ALSA's go to the log, line by line; OpenAL Soft's are turned off unless the user
// set ALSOFT_LOGLEVEL. The kit reports a device it could not open itself.
void routeAudioLibraryLog();
}
}
