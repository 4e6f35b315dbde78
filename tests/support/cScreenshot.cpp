/*
 * Reads a window's pixels from the X server into a packed RGB array and compares such pictures.
 * The constructor fills the array only when every step succeeds, so an empty array means there is
 * no picture. The free functions read through at(), which checks no bounds, so they need pictures
 * that are ok() and coordinates inside them.
 */
#include "support/cScreenshot.h"
#include "support/xChannel.h"
#include <OgreRenderWindow.h>
#include <cstdlib>
#include "ogre/x11.h"

// Straight from the X server on the engine's own connection: a test takes hundreds of
// pictures, and ImageMagick's import cost a process and a file each.
cScreenshot::cScreenshot(Ogre::RenderWindow* window)
{
    const sX11Native x = nativeWindow(window);
    if (!x.display || !x.window)
        return;
    // The size is set before the checks below, so it can be non-zero without a picture; ask ok(),
    // not width().
    m_width = int(window->getWidth());
    m_height = int(window->getHeight());
    // A window between two sizes gives no picture, rather than a part of one.
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(x.display, x.window, &attributes) || attributes.width != m_width ||
        attributes.height != m_height || attributes.map_state != IsViewable)
        return;
    XImage* image = XGetImage(x.display, x.window, 0, 0, unsigned(m_width), unsigned(m_height), AllPlanes, ZPixmap);
    if (!image)
        return;
    // The masks tell where each channel lies in a pixel value, so no fixed byte order is assumed.
    const sXChannel red(image->red_mask), green(image->green_mask), blue(image->blue_mask);
    m_rgb.resize(size_t(m_width) * size_t(m_height) * 3);
    unsigned char* out = m_rgb.data();
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x)
        {
            const unsigned long pixel = XGetPixel(image, x, y);
            *out++ = red(pixel);
            *out++ = green(pixel);
            *out++ = blue(pixel);
        }
    XDestroyImage(image);
}

cScreenshot::sPixel cScreenshot::at(int x, int y) const
{
    // Rows follow each other without padding, three bytes a pixel: with a width of 100, (2, 1)
    // starts at (100 + 2) * 3 = 306.
    const size_t index = (size_t(y) * size_t(m_width) + size_t(x)) * 3;
    return sPixel{m_rgb[index], m_rgb[index + 1], m_rgb[index + 2]};
}

std::string toString(const cScreenshot::sPixel& pixel)
{
    return "(" + std::to_string(pixel.r) + ", " + std::to_string(pixel.g) + ", " + std::to_string(pixel.b) + ")";
}

bool near(const cScreenshot::sPixel& pixel, int r, int g, int b, int tolerance)
{
    return std::abs(pixel.r - r) <= tolerance && std::abs(pixel.g - g) <= tolerance &&
           std::abs(pixel.b - b) <= tolerance;
}

int differingPixels(const cScreenshot& a, const cScreenshot& b, int step, int tolerance)
{
    int count = 0;
    for (int y = 0; y < a.height(); y += step)
        for (int x = 0; x < a.width(); x += step)
        {
            // The loops follow the size of a, so b must be at least as large, and step must be
            // positive or the loops never end.
            const cScreenshot::sPixel p = b.at(x, y);
            count += !near(a.at(x, y), p.r, p.g, p.b, tolerance);
        }
    return count;
}

int changedPixels(const cScreenshot& a, const cScreenshot& b, int cx, int cy, int half_w, int half_h)
{
    int count = 0;
    // The far edges are excluded: cx = 50 and half_w = 10 cover columns 40 to 59. The box must lie
    // inside both pictures.
    for (int y = cy - half_h; y < cy + half_h; ++y)
        for (int x = cx - half_w; x < cx + half_w; ++x)
        {
            const cScreenshot::sPixel p = a.at(x, y), q = b.at(x, y);
            // The differences are summed: 10 in each channel makes 30 and doesn't count, 31 does.
            if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 30)
                ++count;
        }
    return count;
}
