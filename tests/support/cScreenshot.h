#pragma once
#include <string>
#include <vector>

namespace Ogre { class RenderWindow; }

// The window's pixels as the X server shows them.
class cScreenshot
{
public:
    struct sPixel
    {
        int r, g, b;
    };

    // Takes the picture of the window; ok() is false when the X server gave none.
    explicit cScreenshot(Ogre::RenderWindow* window);

    bool ok() const { return !m_rgb.empty(); }
    int width() const { return m_width; }
    int height() const { return m_height; }
    sPixel at(int x, int y) const;

private:
    int m_width = 0, m_height = 0;
    std::vector<unsigned char> m_rgb;
};

// "(r, g, b)" for messages.
std::string toString(const cScreenshot::sPixel& pixel);
// Every channel within the tolerance of the expected value.
bool near(const cScreenshot::sPixel& pixel, int r, int g, int b, int tolerance = 3);
// The number of pixels, every step-th in both directions over the whole of a, whose
// channels differ between the two pictures by more than the tolerance.
int differingPixels(const cScreenshot& a, const cScreenshot& b, int step, int tolerance);
// The number of pixels in the box of half sizes half_w, half_h around (cx, cy) whose
// colours differ between the two pictures by more than 30 over the three channels.
int changedPixels(const cScreenshot& a, const cScreenshot& b, int cx, int cy, int half_w, int half_h);
