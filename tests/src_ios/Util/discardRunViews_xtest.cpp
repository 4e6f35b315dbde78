#include "Awards/AwardManager.h"
#include "Config/cGameConfig.h"
#include "UI/Hud/cGameUI.h"
#include "core/cProfile.h"
#include "support/cUiTestEngine.h"
#include <gtest/gtest.h>
#include <memory>

// The views a level or an award makes for the rest of the run hold that engine's textures:
// they go with it, and the next engine of the process makes its own.
TEST(RunViews, GoWithTheEngineThatMadeThem)
{
    for (int run = 0; run < 2; ++run)
    {
        cUiTestEngine engine{"common", "mainmenu", "awards"};
        new ruk::cProfile(ruk::UTFString("Tess"));
        std::unique_ptr<cGameConfig> config(new cGameConfig());
        ASSERT_EQ(cAwardManager::getSingletonPtr(), nullptr) << "run " << run;
        ASSERT_EQ(cGameUI::getSingletonPtr(), nullptr) << "run " << run;
        ASSERT_NE(cAwardManager::getInstance(), nullptr);
        new cGameUI();
        EXPECT_TRUE(engine.app().frames(2));
        delete ruk::cProfile::getSingletonPtr();
        ruk::cProfile::clearProperties();
    }
    EXPECT_EQ(cAwardManager::getSingletonPtr(), nullptr);
    EXPECT_EQ(cGameUI::getSingletonPtr(), nullptr);
}
