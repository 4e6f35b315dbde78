#pragma once
// The leak checker and the death callback belong to the sanitizer runtime; a plain build has
// neither, so there these do nothing (and a crashing input is not written out).
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#include <sanitizer/lsan_interface.h>
#endif

inline void pauseLeakChecks(bool paused)
{
#if defined(__SANITIZE_ADDRESS__)
    if (paused)
        __lsan_disable();
    else
        __lsan_enable();
#else
    (void)paused;
#endif
}

inline void onSanitizerDeath(void (*callback)())
{
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_set_death_callback(callback);
#else
    (void)callback;
#endif
}
