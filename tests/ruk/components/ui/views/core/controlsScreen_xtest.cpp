#include "support/cControlsScreenTest.h"
#include "ui/utils/cUI.h"
#include "ui/views/core/cAlphaBack.h"
#include "ui/views/core/cPicture.h"
#include <gtest/gtest.h>
#include <cmath>
#include <set>

// The shipped controls test screen in a 1024 x 768 window, where one virtual-screen
// unit is one pixel: known pixels of every decoration, its fades and its animation.
namespace
{
using namespace ruk;

struct sProbe
{
    const char* what;
    int x, y;
    int r, g, b;
};

class ControlsScreen : public cControlsScreenTest
{
protected:
    // The decoration view placed at that position.
    cPicture* item(const Vector2& position)
    {
        for (cView* view : m_screen->getBacks())
        {
            cPicture* picture = static_cast<cPicture*>(view);
            if (picture->getPosition() == position)
                return picture;
        }
        ADD_FAILURE() << "no decoration at " << position;
        return nullptr;
    }

    static void expectPixels(const cScreenshot& s, const std::vector<sProbe>& probes, float scale = 1)
    {
        for (const sProbe& p : probes)
        {
            const cScreenshot::sPixel pixel = s.at(p.x, p.y);
            EXPECT_TRUE(near(pixel, int(std::lround(p.r * scale)), int(std::lround(p.g * scale)),
                             int(std::lround(p.b * scale)), 6))
                << p.what << " at (" << p.x << ", " << p.y << ") is " << toString(pixel);
        }
    }

};

TEST_F(ControlsScreen, EveryDecorationDrawsItsKnownPixels)
{
    showFully();
    // Stops the animation, so that the frame drawn is the frame it stands at.
    cPicture* animated = item(Vector2(500, 450));
    animated->setPlayAnimation(false);
    animated->setAnimFrame(2);
    ms_app->frames(2);
    const cScreenshot s = shot();
    ASSERT_TRUE(s.ok());

    std::vector<sProbe> probes = {
        // Nine-slice border, x 82..318, y 70..230.
        {"border top-left corner", 86, 74, 255, 0, 0},
        {"border top-right corner", 314, 74, 0, 255, 0},
        {"border bottom-left corner", 86, 226, 0, 0, 255},
        {"border bottom-right corner", 314, 226, 255, 255, 0},
        {"border left edge", 86, 150, 128, 128, 128},
        {"border right edge", 314, 150, 128, 128, 128},
        {"border centre", 200, 150, 255, 255, 255},
        // The bottom edge is stretched: one wide magenta half, one wide cyan half.
        {"stretched edge, left half", 120, 226, 255, 0, 255},
        {"stretched edge, right half", 280, 226, 0, 255, 255},
        {"outside the border", 78, 150, 0, 0, 0},
        // Picture drawn as nine parts and mirrored top to bottom, x 790..910, y 110..190.
        {"mirrored slices, top-left", 794, 114, 0, 0, 255},
        {"mirrored slices, top-right", 906, 114, 255, 255, 0},
        {"mirrored slices, bottom-left", 794, 186, 255, 0, 0},
        {"mirrored slices, bottom-right", 906, 186, 0, 255, 0},
        {"mirrored slices, top edge", 820, 114, 255, 0, 255},
        {"mirrored slices, centre", 850, 150, 255, 255, 255},
        // Quadrants red, blue / green, white, mirrored left to right, then top to bottom.
        {"mirrored x, top-left", 468, 134, 0, 0, 255},
        {"mirrored x, top-right", 532, 134, 255, 0, 0},
        {"mirrored x, bottom-left", 468, 166, 255, 255, 255},
        {"mirrored x, bottom-right", 532, 166, 0, 255, 0},
        {"mirrored y, top-left", 668, 134, 0, 255, 0},
        {"mirrored y, top-right", 732, 134, 255, 255, 255},
        {"mirrored y, bottom-left", 668, 166, 255, 0, 0},
        {"mirrored y, bottom-right", 732, 166, 0, 0, 255},
        // The bar turned by 90 degrees: its left (orange) half below the centre.
        {"turned bar, lower half", 200, 500, 255, 128, 0},
        {"turned bar, upper half", 200, 400, 128, 0, 255},
        {"beside the turned bar", 150, 450, 0, 0, 0},
        // The animated picture at its third frame (blue).
        {"animated picture", 500, 450, 0, 0, 255},
        // Atlas members: the star, and the trimmed plate with its empty margins.
        {"atlas star", 700, 450, 230, 200, 40},
        {"atlas plate, upper half", 850, 440, 210, 100, 90},
        {"atlas plate, lower half", 850, 456, 170, 60, 50},
        {"atlas plate, trimmed left margin", 822, 450, 0, 0, 0},
        {"atlas plate, trimmed bottom margin", 850, 464, 0, 0, 0},
        {"empty screen", 400, 300, 0, 0, 0},
    };
    // The top edge is tiled: 8-pixel tiles from x 90, magenta then cyan, the last one
    // cut to its magenta half before the corner at x 310.
    for (int x = 90; x < 310; x += 8)
    {
        probes.push_back({"tiled edge, magenta stripe", x + 1, 74, 255, 0, 255});
        if (x + 4 < 310)
            probes.push_back({"tiled edge, cyan stripe", x + 5, 74, 0, 255, 255});
    }
    expectPixels(s, probes);

    // Hit tests agree with what is drawn.
    cPicture* bar = item(Vector2(200, 450));
    EXPECT_TRUE(bar->pointInRect(Vector2(200, 500)));
    EXPECT_FALSE(bar->pointInRect(Vector2(150, 450)));
}

TEST_F(ControlsScreen, AnimatedPictureShowsTheFrameOfItsTime)
{
    showFully();
    cPicture* animated = item(Vector2(500, 450));
    const sProbe frames[4] = {{"red frame", 500, 450, 255, 0, 0},
                              {"green frame", 500, 450, 0, 255, 0},
                              {"blue frame", 500, 450, 0, 0, 255},
                              {"white frame", 500, 450, 255, 255, 255}};
    std::set<UInt> seen;
    // 0.1 s per frame at 60 frames a second: every frame comes within 30 frames.
    for (int step = 0; step < 5; ++step)
    {
        ms_app->frames(7);
        animated->setPlayAnimation(false);
        ms_app->frames(2);
        const UInt frame = animated->getCurrentFrame();
        ASSERT_LT(frame, 4u);
        seen.insert(frame);
        const cScreenshot s = shot();
        ASSERT_TRUE(s.ok());
        expectPixels(s, {frames[frame]});
        animated->setPlayAnimation(true);
    }
    EXPECT_GE(seen.size(), 3u) << "the animation moves on while it plays";
}

TEST_F(ControlsScreen, HalfwayFadeDrawsTheContentAtItsAlphaAndDiscardClearsTheScreen)
{
    m_screen->hide();
    m_screen->alphaShow();
    ms_app->frames(15);
    m_screen->alphaNone();
    const float alpha = m_screen->getCurrentAlpha();
    EXPECT_NEAR(alpha, 0.5f, 0.05f);
    ms_app->frames(2);
    const std::vector<sProbe> probes = {{"border centre", 200, 150, 255, 255, 255},
                                        {"border top-left corner", 86, 74, 255, 0, 0},
                                        {"mirrored x, top-left", 468, 134, 0, 0, 255}};
    cScreenshot half = shot();
    ASSERT_TRUE(half.ok());
    expectPixels(half, probes, alpha);

    // A discard fades out over the hide time (30 frames) and deletes the screen.
    m_screen->alphaDiscard();
    ms_app->frames(20);
    EXPECT_TRUE(cUI::isAlive(m_screen));
    ms_app->frames(12);
    EXPECT_FALSE(cUI::isAlive(m_screen));
    ms_app->frames(2);
    cScreenshot gone = shot();
    ASSERT_TRUE(gone.ok());
    expectPixels(gone, probes, 0);
}
}
