#pragma once
#include <cstddef>
#include <cstdint>

// A harness gives one input to a loader: RUK_FUZZ_TARGET(name) { ... data, size ... }.
// In the libFuzzer build each harness is its own program and the body is its
// LLVMFuzzerTestOneInput; in the replay program of the test build every harness is
// registered under its name.
typedef void (*fFuzzTarget)(const uint8_t* data, size_t size);
bool registerFuzzTarget(const char* name, fFuzzTarget target);

#ifdef RUK_LIBFUZZER
#define RUK_FUZZ_TARGET(name)                                                                                  \
    static void name##Input(const uint8_t* data, size_t size);                                                 \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)                                    \
    {                                                                                                          \
        name##Input(data, size);                                                                               \
        return 0;                                                                                              \
    }                                                                                                          \
    static void name##Input(const uint8_t* data, size_t size)
#else
#define RUK_FUZZ_TARGET(name)                                                                                  \
    static void name##Input(const uint8_t* data, size_t size);                                                 \
    static const bool name##Registered = registerFuzzTarget(#name, name##Input);                               \
    static void name##Input(const uint8_t* data, size_t size)
#endif

// Runs a call whose refusal (an exception of any kind) is an answer of the loader, not a fault;
// false when it refused.
template <class tCall>
bool allowRefusal(tCall call)
{
    try
    {
        call();
        return true;
    }
    catch (...)
    {
        return false;
    }
}
