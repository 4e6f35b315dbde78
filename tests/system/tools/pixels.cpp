// Prints the pixels of a PNG screenshot that the whole-program tests look for, in the lines
// of ImageMagick's "txt:" enumeration ("X,Y: (R,G,B)", after one heading line), so that the
// scripts' awk programs read them as they read ImageMagick's. ImageMagick writes a line of
// text for every pixel of the screen, some ten seconds of a core for one screenshot, where
// the scripts want a few hundred pixels of a colour.
// Usage: pixels FILE [--crop WxH+X+Y] [--keep RMIN RMAX GMIN GMAX BMIN BMAX]...
// --crop limits the pixels to a box and numbers them from its top-left within the picture
// (as "-crop ... +repage" does); each --keep adds a range of colours a printed pixel may have (without
// any, every pixel is printed). Exit status 0, 1 when the file can't be read, 2 on bad usage.
#include <png.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{
struct sRange
{
    int low[3], high[3];
    bool holds(const unsigned char* rgb) const
    {
        for (int c = 0; c < 3; ++c)
            if (rgb[c] < low[c] || rgb[c] > high[c])
                return false;
        return true;
    }
};

int usage()
{
    std::fprintf(stderr, "usage: pixels FILE [--crop WxH+X+Y] [--keep RMIN RMAX GMIN GMAX BMIN BMAX]...\n");
    return 2;
}

bool number(const char* text, int& value)
{
    char* end = nullptr;
    const long read = std::strtol(text, &end, 10);
    if (end == text || *end)
        return false;
    value = int(read);
    return true;
}
}

int main(int argc, char** argv)
{
    if (argc < 2)
        return usage();
    int cropX = 0, cropY = 0, cropWidth = -1, cropHeight = -1;
    std::vector<sRange> keep;
    for (int i = 2; i < argc; ++i)
    {
        if (!std::strcmp(argv[i], "--crop") && i + 1 < argc)
        {
            if (std::sscanf(argv[++i], "%dx%d+%d+%d", &cropWidth, &cropHeight, &cropX, &cropY) != 4)
                return usage();
        }
        else if (!std::strcmp(argv[i], "--keep") && i + 6 < argc)
        {
            sRange range{};
            for (int c = 0; c < 3; ++c)
                if (!number(argv[++i], range.low[c]) || !number(argv[++i], range.high[c]))
                    return usage();
            keep.push_back(range);
        }
        else
            return usage();
    }

    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, argv[1]))
    {
        std::fprintf(stderr, "pixels: %s: %s\n", argv[1], image.message);
        return 1;
    }
    image.format = PNG_FORMAT_RGB;
    std::vector<unsigned char> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr))
    {
        std::fprintf(stderr, "pixels: %s: %s\n", argv[1], image.message);
        return 1;
    }
    const int width = int(image.width), height = int(image.height);
    if (cropWidth < 0)
    {
        cropWidth = width;
        cropHeight = height;
    }
    const int left = std::max(cropX, 0), top = std::max(cropY, 0);
    const int right = std::min(cropX + cropWidth, width), bottom = std::min(cropY + cropHeight, height);

    std::printf("# pixels of %s: %d x %d\n", argv[1], std::max(right - left, 0), std::max(bottom - top, 0));
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
        {
            const unsigned char* pixel = &rgb[(std::size_t(y) * width + x) * 3];
            bool kept = keep.empty();
            for (std::size_t k = 0; k < keep.size() && !kept; ++k)
                kept = keep[k].holds(pixel);
            if (kept)
                std::printf("%d,%d: (%d,%d,%d)\n", x - left, y - top, pixel[0], pixel[1], pixel[2]);
        }
    return 0;
}
