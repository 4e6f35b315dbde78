#include "support/cScreenshot.h"
#include "support/cTempDir.h"
#include <OgreRenderWindow.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

cScreenshot::cScreenshot(Ogre::RenderWindow* window)
{
    unsigned long id = 0;
    window->getCustomAttribute("WINDOW", &id);
    m_width = int(window->getWidth());
    m_height = int(window->getHeight());
    cTempDir folder;
    const std::string file = folder.file("shot.rgb");
    const std::string command = "import -window " + std::to_string(id) + " -depth 8 rgb:" + file + " 2>/dev/null";
    if (std::system(command.c_str()) != 0)
        return;
    std::ifstream stream(file, std::ios::binary);
    m_rgb.assign(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
    if (m_rgb.size() != size_t(m_width) * size_t(m_height) * 3)
        m_rgb.clear();
}

cScreenshot::sPixel cScreenshot::at(int x, int y) const
{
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
            const cScreenshot::sPixel p = b.at(x, y);
            count += !near(a.at(x, y), p.r, p.g, p.b, tolerance);
        }
    return count;
}

int changedPixels(const cScreenshot& a, const cScreenshot& b, int cx, int cy, int half_w, int half_h)
{
    int count = 0;
    for (int y = cy - half_h; y < cy + half_h; ++y)
        for (int x = cx - half_w; x < cx + half_w; ++x)
        {
            const cScreenshot::sPixel p = a.at(x, y), q = b.at(x, y);
            if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 30)
                ++count;
        }
    return count;
}
