/*
 * Pins what an application built with a null delegate answers: fixed fallback values from its
 * getters, and a stop or a frame asked for before any start that leaves it not running.
 */
#include "core/cApplication.h"
#include <gtest/gtest.h>

namespace
{
TEST(ApplicationWithoutDelegate, UsesTheEngineDefaults)
{
    ruk::cApplication application(nullptr);
    EXPECT_EQ(application.getGameDataDir(), "");
    EXPECT_EQ(application.getSharedDir(), "rukApplication");
    EXPECT_EQ(application.getIconId(), -1);
    EXPECT_TRUE(application.isDebugMode());
    EXPECT_TRUE(application.getArchives()->empty());
    EXPECT_TRUE(application.onClose());
}

TEST(ApplicationWithoutDelegate, StopBeforeStartAndFramesBeforeStartDoNothing)
{
    ruk::cApplication application(nullptr);
    application.stop();
    EXPECT_FALSE(application.isRunning());
    EXPECT_FALSE(application.processFrame(0.016f));
}
}
