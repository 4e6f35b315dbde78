#pragma once
#include "core/rukTypes.h"
#include <cstddef>
#include <cstdint>

namespace ruk
{
// A RAW picture and a mask start alike: four bytes naming the file's kind, then the width
// and the height as little-endian 16-bit numbers.
const size_t PICTURE_HEADER_SIZE = 8;

inline UInt readUInt16(const std::uint8_t* bytes) { return UInt(bytes[0] | (bytes[1] << 8)); }
}
