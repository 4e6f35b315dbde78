#pragma once
#include "sound/kit/iKitDecoder.h"

namespace ruk
{
namespace kit
{
// The OpenAL format of 8- or 16-bit PCM with one or two channels; false for others.
Bool makeKitFormat(Int channels, Int bits, Int rate, sKitFormat& format);
// Throws the kit's bad-data error for the file.
[[noreturn]] void throwBadSound(const String& file, const String& reason);
}
}
