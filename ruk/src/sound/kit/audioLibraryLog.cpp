#include "sound/kit/audioLibraryLog.h"
#include "core/log.h"
#include <alsa/asoundlib.h>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace ruk
{
namespace kit
{
namespace
{
// OGRE's log takes no lock: a line that ALSA reports on another thread (OpenAL's mixer)
// is dropped rather than written beside the main thread's.
std::thread::id g_logThread;

void logAlsaError(const char* file, int line, const char* function, int error, const char* format, ...)
{
    if (std::this_thread::get_id() != g_logThread)
        return;
    char text[512];
    va_list arguments;
    va_start(arguments, format);
    vsnprintf(text, sizeof(text), format, arguments);
    va_end(arguments);
    String message = String("ALSA: ") + file + ":" + std::to_string(line) + " (" + function + ") " + text;
    if (error)
        message += String(": ") + snd_strerror(error);
    logMessage(message);
}
}

void routeAudioLibraryLog()
{
    // OpenAL Soft reads its log level when the first device is opened.
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    g_logThread = std::this_thread::get_id();
    snd_lib_error_set_handler(logAlsaError);
}
}
}
