#pragma once
#include <vector>

// The bytes of the engine's own media files, built in memory for tests.
namespace mediaFiles
{
typedef std::vector<unsigned char> tBytes;

// A RAW image: "RAW", the pixel-format code, 16-bit width and height, the pixels.
tBytes rawImage(unsigned char code, unsigned width, unsigned height, const tBytes& pixels);
// A mask file: "MASK", 16-bit width and height, the bits.
tBytes mask(unsigned width, unsigned height, const tBytes& bits);
}
