#include "resources/textureLimit.h"
#include "core/log.h"
#include <dlfcn.h>
#include <string>

namespace ruk
{
namespace
{
UInt g_largestSide = 8192;

// OpenGL's query for the longest texture side, GL_MAX_TEXTURE_SIZE.
const unsigned int MAX_TEXTURE_SIZE_QUERY = 0x0D33;
typedef void (*fGetIntegerv)(unsigned int name, int* value);
}

UInt getLargestTextureSide() { return g_largestSide; }

void setLargestTextureSide(UInt side) { g_largestSide = side; }

void readLargestTextureSide()
{
    // The render system brought OpenGL in; the engine itself does not link it.
    auto getIntegerv = reinterpret_cast<fGetIntegerv>(dlsym(RTLD_DEFAULT, "glGetIntegerv"));
    int side = 0;
    if (getIntegerv)
        getIntegerv(MAX_TEXTURE_SIZE_QUERY, &side);
    if (side > 0)
        g_largestSide = UInt(side);
    logMessage("Largest texture: " + std::to_string(g_largestSide) + " pixels a side");
}

Bool fitsTexture(UInt width, UInt height) { return width <= g_largestSide && height <= g_largestSide; }
}
