#include "Level/sLevelInfo.h"
#include "UI/Loading/cPreloader.h"
#include "support/cLogCapture.h"
#include "support/cUiTestEngine.h"
#include "support/shippedData.h"
#include "support/xmlText.h"
#include "ui/views/core/cPicture.h"
#include "utils/fromString.h"
#include <OgreImage.h>
#include <gtest/gtest.h>
#include <cmath>

// The shipped loading screen in a live engine: a level's screen shows the morning and the
// night of the level's district.
namespace
{
using namespace ruk;

const char* const MEADOWS = "textures/preloader/meadows_dawn.png";
const char* const MEADOWS_NIGHT = "textures/preloader/meadows_night.png";
const char* const RIDGE = "textures/preloader/ridge_dawn.png";
const char* const RIDGE_NIGHT = "textures/preloader/ridge_night.png";

TEST(LoadingScreenInAWindow, ShowsTheMorningAndTheNightOfTheLevelsDistrict)
{
    cLogCapture log;
    cUiTestEngine engine{"common"};
    // Only what the screens log counts: the engine's start may miss an audio device.
    log.clear();
    struct
    {
        Int district, level;
        const char* scene;
        const char* night;
    } cases[] = {
        {0, 2, MEADOWS, MEADOWS_NIGHT},
        {1, 8, RIDGE, RIDGE_NIGHT},
        // A district the screen has no pictures for (a damaged save) gets the first one's.
        {6, 8, MEADOWS, MEADOWS_NIGHT},
        {-1, 8, MEADOWS, MEADOWS_NIGHT},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.district);
        sLevelInfo info;
        info.district = c.district;
        info.level = c.level;
        cPreloader* screen = new cPreloader(info);
        EXPECT_EQ(screen->getScene()->getTextureName(), c.scene);
        EXPECT_EQ(screen->getNightBack()->getTextureName(), c.night);
        delete screen;
    }
    EXPECT_EQ(log.problems(), "");
}

// A light of the night falls on a window pane of the morning, which the night fades into:
// every lit pixel has a pane (warm in the meadows, glass on the ridge) within two pixels
// (the panes' outlines lie between).
TEST(LoadingScreenInAWindow, TheNightsLitWindowsAreTheMorningsWindows)
{
    cUiTestEngine engine{"common"};
    const auto near = [](const Ogre::ColourValue& c, int r, int g, int b) {
        return std::abs(c.r * 255 - r) < 10 && std::abs(c.g * 255 - g) < 10 && std::abs(c.b * 255 - b) < 10;
    };
    const auto pane = [&](const Ogre::ColourValue& c) {
        return near(c, 0xff, 0xf3, 0xb0) || near(c, 0xbf, 0xe6, 0xf7);
    };
    for (const auto& [night_name, morning_name] :
         {std::make_pair(MEADOWS_NIGHT, MEADOWS), std::make_pair(RIDGE_NIGHT, RIDGE)})
    {
        SCOPED_TRACE(night_name);
        Ogre::Image night, morning;
        night.load(night_name, RESOURCE_GROUP_GAME_DATA);
        morning.load(morning_name, RESOURCE_GROUP_GAME_DATA);
        ASSERT_EQ(night.getWidth(), morning.getWidth());
        ASSERT_EQ(night.getHeight(), morning.getHeight());
        const int width = int(night.getWidth()), height = int(night.getHeight());
        int lit = 0, astray = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                // Honey, the lit windows' colour.
                if (!near(night.getColourAt(x, y, 0), 0xf2, 0xb6, 0x32))
                    continue;
                ++lit;
                bool under = false;
                for (int dy = -2; dy <= 2 && !under; ++dy)
                    for (int dx = -2; dx <= 2 && !under; ++dx)
                        under = x + dx >= 0 && x + dx < width && y + dy >= 0 && y + dy < height &&
                                pane(morning.getColourAt(x + dx, y + dy, 0));
                if (!under && astray++ < 5)
                    ADD_FAILURE() << "the light at " << x << " " << y << " is no window of the morning";
            }
        EXPECT_GT(lit, 0);
        EXPECT_EQ(astray, 0);
    }
}

// The sun rises from behind the land: it lies under each district's scene, whose hills
// hide the whole sun where it starts and whose open sky shows it where it ends.
TEST(LoadingScreenInAWindow, TheSunRisesFromBehindTheLandOfEveryDistrict)
{
    cUiTestEngine engine{"common"};
    for (const Int district : {0, 1})
    {
        SCOPED_TRACE(district);
        sLevelInfo info;
        info.district = district;
        info.level = 1;
        cPreloader* screen = new cPreloader(info);
        cPicture* sun = screen->getSun();
        cPicture* scene = screen->getScene();
        EXPECT_LT(sun->getDeep(), scene->getDeep()) << "the sun is drawn over the land";
        Ogre::Image land;
        land.load(scene->getTextureName(), RESOURCE_GROUP_GAME_DATA);
        const Vector2 origin = scene->getPosition() - scene->getSize() / 2;
        const Float sx = Float(land.getWidth()) / scene->getSize().x, sy = Float(land.getHeight()) / scene->getSize().y;
        const auto alphaAt = [&](const Vector2& point) {
            return land.getColourAt(size_t((point.x - origin.x) * sx), size_t((point.y - origin.y) * sy), 0).a;
        };
        // The sun's disc (its picture's inscribed circle) at the start of the rise: all land.
        const Vector2 start = sun->getPosition();
        const Float radius = sun->getSize().x / 2;
        int open = 0;
        for (Float dy = -radius; dy <= radius; dy += 4)
            for (Float dx = -radius; dx <= radius; dx += 4)
                if (dx * dx + dy * dy <= radius * radius && alphaAt(start + Vector2(dx, dy)) < 0.99f)
                    ++open;
        EXPECT_EQ(open, 0) << "the sun shows before it rises";
        // Its end of the rise: open sky.
        const auto layout = xmlDocument(shippedData("UI/Preloader.xml"), "UI/Preloader.xml");
        Vector2 end(0, 0);
        fromString(end, layout->getAttribute("DstPos"));
        EXPECT_LT(alphaAt(end), 0.01f) << "the risen sun stands behind the land";
        delete screen;
    }
}
}
