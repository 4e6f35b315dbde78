// Watches the screen for a while, faster than a screenshot tool can: takes the root window
// every INTERVAL milliseconds for SECONDS and prints, for each frame taken, its number and
// the percentage of its pixels that are near black (every channel below 16); each frame is
// also written into FOLDER as frame-NNN.ppm at a quarter of the screen's width and height.
// Usage: x11_frames SECONDS INTERVAL FOLDER
// Exit status 0 when every frame was taken, 1 when the display or a frame failed, 2 on bad
// usage.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include "support/xChannel.h"
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace
{
const int SHRINK = 4;
const unsigned long NEAR_BLACK = 16;

// The frame's share of near-black pixels in percent; the shrunken picture into `path`.
bool takeFrame(Display* display, const std::string& path, int& dark_percent)
{
    const Window root = DefaultRootWindow(display);
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, root, &attributes))
        return false;
    XImage* image = XGetImage(display, root, 0, 0, unsigned(attributes.width), unsigned(attributes.height),
                              AllPlanes, ZPixmap);
    if (!image)
        return false;
    const int width = attributes.width / SHRINK, height = attributes.height / SHRINK;
    std::vector<unsigned char> small(size_t(width) * height * 3);
    const sXChannel red(image->red_mask), green(image->green_mask), blue(image->blue_mask);
    long dark = 0;
    for (int y = 0; y < attributes.height; ++y)
        for (int x = 0; x < attributes.width; ++x)
        {
            const unsigned long pixel = XGetPixel(image, x, y);
            const unsigned long rgb[] = {red(pixel), green(pixel), blue(pixel)};
            dark += rgb[0] < NEAR_BLACK && rgb[1] < NEAR_BLACK && rgb[2] < NEAR_BLACK;
            if (x % SHRINK == 0 && y % SHRINK == 0 && x / SHRINK < width && y / SHRINK < height)
                for (int c = 0; c < 3; ++c)
                    small[(size_t(y / SHRINK) * width + x / SHRINK) * 3 + c] = static_cast<unsigned char>(rgb[c]);
        }
    XDestroyImage(image);
    dark_percent = int(dark * 100 / (long(attributes.width) * attributes.height));
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    std::fprintf(file, "P6\n%d %d\n255\n", width, height);
    const bool written = std::fwrite(small.data(), 1, small.size(), file) == small.size();
    return std::fclose(file) == 0 && written;
}
}

int main(int argc, char** argv)
{
    if (argc != 4 || std::atof(argv[1]) <= 0 || std::atoi(argv[2]) <= 0)
    {
        std::fprintf(stderr, "usage: x11_frames SECONDS INTERVAL FOLDER\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return 1;
    const auto interval = std::chrono::milliseconds(std::atoi(argv[2]));
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(long(std::atof(argv[1]) * 1000));
    int status = 0;
    for (int frame = 0; std::chrono::steady_clock::now() < end; ++frame)
    {
        const auto next = std::chrono::steady_clock::now() + interval;
        char name[32];
        std::snprintf(name, sizeof(name), "/frame-%03d.ppm", frame);
        int dark_percent = 0;
        if (!takeFrame(display, argv[3] + std::string(name), dark_percent))
        {
            status = 1;
            break;
        }
        std::printf("%d %d\n", frame, dark_percent);
        std::fflush(stdout);
        std::this_thread::sleep_until(next);
    }
    XCloseDisplay(display);
    return status;
}
