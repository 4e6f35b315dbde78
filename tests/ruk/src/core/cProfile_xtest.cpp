// A profile made while the engine runs is there, with its properties, when the
// program starts again: each run is a process of its own with the whole engine,
// sharing one writable folder.
#include "core/cApplication.h"
#include "core/cEngine.h"
#include "core/cProfile.h"
#include "support/cTempDir.h"
#include <gtest/gtest.h>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
using ruk::cProfile;
using ruk::UTFString;

// The game's folders and archives; the profile object goes at shut-down, which saves
// it, as the game does.
class cProfileDelegate : public ruk::iApplicationDelegate
{
public:
    void onInit() override {}
    ruk::Bool onClose() override { return true; }
    void onShutdown() override { delete cProfile::getSingletonPtr(); }
    void onFocusChanged(ruk::Bool) override {}
    void onBackgroundChange(ruk::Bool) override {}
    void onTerminate() override {}
    const ruk::String& getDataDirName() override
    {
        static const ruk::String name = "Data";
        return name;
    }
    ruk::tStringVectorPtr getResourceArchives() override
    {
        return std::make_shared<ruk::tStringVector>(ruk::tStringVector{"data.pack"});
    }
    const ruk::String& getApplicationId() override
    {
        static const ruk::String id = "Korvath/ProfileTest";
        return id;
    }
    ruk::Bool isDebugMode() override { return false; }
};

// Runs the engine in a child process, calls the step once it is up and a few frames
// later shuts it down; the child's exit status tells whether the step held.
int runProgram(const std::string& sharedDir, const std::function<void()>& step)
{
    const pid_t child = fork();
    if (child == 0)
    {
        int status = 1;
        try
        {
            cProfileDelegate delegate;
            ruk::cApplication application(&delegate);
            const Ogre::NameValuePairList params{{"sharedDir", sharedDir}};
            application.start(&params, false);
            step();
            for (int frame = 0; frame < 3; ++frame)
                application.processFrame(0.016f);
            application.stop();
            status = ::testing::Test::HasFailure() ? 2 : 0;
        }
        catch (...)
        {
            status = 3;
        }
        _exit(status);
    }
    int status = -1;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

TEST(ProfileRestart, AProfileMadeInOneRunIsCurrentWithItsPropertiesInTheNext)
{
    cTempDir dir;
    const std::string name = "Anna & \"Bob\"";
    ASSERT_EQ(runProgram(dir.path(), [&] {
                  EXPECT_FALSE(cProfile::hasCurrentUser());
                  new cProfile(UTFString(name));
                  cProfile::setInt("MaxLaunchedLvl", 4);
                  cProfile::setUTFString("Title", UTFString("Mayor"));
              }),
              0);
    ASSERT_EQ(runProgram(dir.path(), [&] {
                  ASSERT_TRUE(cProfile::hasCurrentUser());
                  EXPECT_EQ(cProfile::readCurrentUser(), UTFString(name));
                  cProfile* profile = new cProfile(cProfile::readCurrentUser());
                  EXPECT_EQ(profile->getProfileID(), "00000001");
                  EXPECT_EQ(cProfile::getInt("MaxLaunchedLvl"), 4);
                  EXPECT_EQ(cProfile::getUTFString("Title"), UTFString("Mayor"));
              }),
              0);
}
}
