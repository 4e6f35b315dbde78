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

// For a harness that gives its input to a loader in one of count roles (as one file or
// another): the role chosen by the input's first byte, its value modulo count, which is then
// taken off the input, so that the fuzzer steers the role as it steers the rest. A seed
// begins with its role's digit: '0' is 48, a multiple of two and of three, so that with
// up to three roles '0', '1' and '2' choose roles 0, 1 and 2. An empty input plays role 0.
inline size_t takeRole(const uint8_t*& data, size_t& size, size_t count)
{
    if (size == 0)
        return 0;
    const size_t role = data[0] % count;
    ++data;
    --size;
    return role;
}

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
