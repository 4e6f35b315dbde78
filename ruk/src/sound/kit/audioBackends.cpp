#include "sound/kit/audioBackends.h"
#include <cstdlib>

namespace ruk
{
namespace kit
{
void chooseAudioBackends()
{
    // The leading '-' drops a backend; the trailing comma keeps the others, in OpenAL
    // Soft's own order.
    setenv("ALSOFT_DRIVERS", "-jack,", 0);
}
}
}
