// Prints a checksum of a box of a window's pixels, read straight from the X server: the
// tests' wait for a screen to settle asks for one a few times a second, which a screenshot
// through ImageMagick (a PNG written and read again) made the largest cost of a test.
// Usage: window_box WINDOW_ID X Y WIDTH HEIGHT (X Y the box's top-left, in window pixels;
// the box is clipped to the window). Exit status 0 with the checksum printed, 1 when the
// window or the box is gone, 2 on bad usage.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>

namespace
{
int onError(Display*, XErrorEvent*) { return 0; }
}

int main(int argc, char** argv)
{
    if (argc != 6)
    {
        std::fprintf(stderr, "usage: window_box WINDOW_ID X Y WIDTH HEIGHT\n");
        return 2;
    }
    const Window window = std::strtoul(argv[1], nullptr, 0);
    int x = std::atoi(argv[2]), y = std::atoi(argv[3]);
    int width = std::atoi(argv[4]), height = std::atoi(argv[5]);
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return 1;
    XSetErrorHandler(onError);
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, window, &attributes))
        return 1;
    const int right = std::min(x + width, attributes.width), bottom = std::min(y + height, attributes.height);
    x = std::max(x, 0);
    y = std::max(y, 0);
    if (right <= x || bottom <= y)
        return 1;
    XImage* image = XGetImage(display, window, x, y, right - x, bottom - y, AllPlanes, ZPixmap);
    if (!image)
        return 1;
    // FNV-1a over the pixels' values, row by row.
    std::uint64_t hash = 14695981039346656037ull;
    for (int row = 0; row < image->height; ++row)
        for (int column = 0; column < image->width; ++column)
        {
            unsigned long pixel = XGetPixel(image, column, row);
            for (int byte = 0; byte < 4; ++byte, pixel >>= 8)
                hash = (hash ^ (pixel & 0xff)) * 1099511628211ull;
        }
    XDestroyImage(image);
    XCloseDisplay(display);
    std::printf("%016" PRIx64 "\n", hash);
    return 0;
}
