// The shipped loading screen in full screen (ctest runs the program under a 16:9 and a 4:3
// screen): the sun rises from behind the land of the level's district.
#include "src_ios/cFullScreenLevelFixture.h"
#include "UI/Loading/cPreloader.h"
#include "support/cScreenshot.h"
#include "support/windowCases.h"
#include "ui/views/core/cPicture.h"
#include <OgreImage.h>
#include <gtest/gtest.h>
#include <cstdlib>
#include <string>

namespace
{
using namespace ruk;

struct sDistrict
{
    const char* name;
    Int district, level;
};
void PrintTo(const sDistrict& c, std::ostream* out) { *out << c.name; }

class SunriseOnScreen : public cFullScreenLevelFixture, public ::testing::WithParamInterface<sDistrict>
{
protected:
    ~SunriseOnScreen() override
    {
        delete m_screen;
        m_engine.app().frames(2);
    }
    // The window's picture once two frames in a row show the same.
    cScreenshot settled()
    {
        // The frame drawn before the change may still be on the screen.
        m_engine.app().frames(2);
        cScreenshot last = shotAtItsSize(m_engine.app());
        m_engine.app().runUntil(
            [&] {
                const cScreenshot next = shotAtItsSize(m_engine.app());
                const bool same = differingPixels(last, next, 1, 0) == 0;
                last = next;
                return same;
            },
            10);
        return last;
    }
    cPreloader* m_screen = nullptr;
};

// Once the screen is ready (the night gone), the sun put at each step of its rise shows
// only where the district's scene leaves its sky open: the hills or the ridge hide it where
// it starts, and risen it stands whole in the sky.
TEST_P(SunriseOnScreen, TheSunShowsOnlyThroughTheOpenSky)
{
    ASSERT_TRUE(goFullScreen());
    SCOPED_TRACE(screenName());
    sLevelInfo info;
    info.district = GetParam().district;
    info.level = GetParam().level;
    m_screen = new cPreloader(info);
    cPicture* sun = m_screen->getSun();
    const Vector2 start = sun->getPosition();
    m_screen->alphaShow();
    const std::string ready = "cPreloader: level " + std::to_string(info.level) + " is ready";
    ASSERT_TRUE(m_engine.app().runUntil([&] { return m_log.count(ready) > 0; }, 30));
    const Vector2 risen = sun->getPosition();
    ASSERT_LT(risen.y, start.y) << "the sun rose";

    sun->hide();
    const cScreenshot land = settled();
    ASSERT_TRUE(land.ok());
    const cPicture* scene = m_screen->getScene();
    Ogre::Image picture;
    picture.load(scene->getTextureName(), RESOURCE_GROUP_GAME_DATA);
    const Vector2 origin = scene->getPosition() - scene->getSize() / 2;
    const Vector2 texels(Float(picture.getWidth()) / scene->getSize().x, Float(picture.getHeight()) / scene->getSize().y);
    // Whether the scene is land at the window pixel and all around it.
    const auto landAt = [&](int x, int y) {
        const Vector2 at = (ui(Vector2(Float(x), Float(y))) - origin) * texels;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
            {
                const int tx = int(at.x) + dx, ty = int(at.y) + dy;
                if (tx < 0 || ty < 0 || tx >= int(picture.getWidth()) || ty >= int(picture.getHeight()) ||
                    picture.getColourAt(size_t(tx), size_t(ty), 0).a < 0.99f)
                    return false;
            }
        return true;
    };

    const cSpriteManager& sprites = *cSpriteManager::getSingletonPtr();
    const int half = int(sun->getSize().x * sprites.getViewportScale().x / 2);
    const int STEPS = 12;
    int shown_at_first = -1, shown_risen = 0;
    sun->show();
    for (int step = 0; step <= STEPS; ++step)
    {
        const Vector2 place = start + (risen - start) * (Float(step) / STEPS);
        sun->setPosition(place);
        m_engine.app().frames(3);
        const cScreenshot shot = shotAtItsSize(m_engine.app());
        ASSERT_TRUE(shot.ok());
        const Vector2 middle = pixelOf(place);
        int shown = 0, over_land = 0;
        for (int y = int(middle.y) - half; y <= int(middle.y) + half; ++y)
            for (int x = int(middle.x) - half; x <= int(middle.x) + half; ++x)
            {
                if (x < 0 || y < 0 || x >= shot.width() || y >= shot.height())
                    continue;
                const cScreenshot::sPixel a = shot.at(x, y), b = land.at(x, y);
                if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) <= 30)
                    continue;
                ++shown;
                over_land += landAt(x, y);
            }
        EXPECT_EQ(over_land, 0) << "the sun at " << place.y << " shows in front of the land";
        if (shown > 0 && shown_at_first < 0)
            shown_at_first = step;
        if (step == STEPS)
            shown_risen = shown;
    }
    EXPECT_GT(shown_at_first, 0) << "the sun shows where it starts";
    EXPECT_GT(shown_risen, half * half) << "the risen sun does not show";
}

INSTANTIATE_TEST_SUITE_P(Districts, SunriseOnScreen,
                         ::testing::Values(sDistrict{"Meadows", 0, 1}, sDistrict{"Ridge", 1, 8}),
                         [](const ::testing::TestParamInfo<sDistrict>& info) { return info.param.name; });
} // namespace
