#include "core/sdlMessageBox.h"
#include <SDL2/SDL.h>
#include <dlfcn.h>

namespace ruk
{
namespace
{
const char* const SDL_LIBRARY = "libSDL2-2.0.so.0";
}

Bool showSdlMessageBox(const String& caption, const String& text)
{
    // Kept open once opened: SDL may still hold state of the box after the call.
    static void* const library = dlopen(SDL_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return false;
    auto show = reinterpret_cast<decltype(&SDL_ShowSimpleMessageBox)>(dlsym(library, "SDL_ShowSimpleMessageBox"));
    return show && show(0, caption.c_str(), text.c_str(), nullptr) == 0;
}
}
