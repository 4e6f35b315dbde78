/*
 * Builds both file kinds through withSize(), which writes four magic bytes, the two sizes and then
 * the body unchanged.
 */
#include "support/mediaFiles.h"

namespace mediaFiles
{
namespace
{
tBytes withSize(const char* magic, unsigned width, unsigned height, const tBytes& body)
{
    tBytes file(magic, magic + 4);
    // Low byte first: 300 is written as 2C 01. Bits above the lower 16 are dropped, so 65536 would
    // become 0.
    for (unsigned value : {width, height})
    {
        file.push_back((unsigned char)(value & 0xFF));
        file.push_back((unsigned char)((value >> 8) & 0xFF));
    }
    for (unsigned char byte : body)
        file.push_back(byte);
    return file;
}
}

tBytes rawImage(unsigned char code, unsigned width, unsigned height, const tBytes& pixels)
{
    const char magic[4] = {'R', 'A', 'W', char(code)};
    return withSize(magic, width, height, pixels);
}

tBytes mask(unsigned width, unsigned height, const tBytes& bits) { return withSize("MASK", width, height, bits); }
}
