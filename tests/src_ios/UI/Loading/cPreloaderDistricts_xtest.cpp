#include "Level/sLevelInfo.h"
#include "UI/Loading/cPreloader.h"
#include "support/cLogCapture.h"
#include "support/cUiTestEngine.h"
#include "ui/views/core/cPicture.h"
#include <gtest/gtest.h>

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
}
