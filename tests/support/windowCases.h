#pragma once
// The screens the window tests of the game take a level to: full screen under a window
// manager (the test's own screen, 16:9 where ctest runs the wide-screen cases) and a 4:3
// window of 1024 x 768.
#include "core/cEngine.h"
#include "support/cScreenshot.h"
#include "support/cTestApplication.h"
#include "support/cWindowManager.h"
#include <OgreRenderWindow.h>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

struct sWindowCase
{
    const char* name;
    // The player's settings file.
    const char* settings;
};
inline void PrintTo(const sWindowCase& windowCase, std::ostream* out) { *out << windowCase.name; }

inline auto playersWindows()
{
    return ::testing::Values(
        sWindowCase{"FullScreen", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><main><graph fsaa=\"0\" full_screen=\"1\" "
                                  "resolution=\"1366 768\" vsync=\"0\" /></main>"},
        sWindowCase{"Window1024x768", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><main><graph fsaa=\"0\" "
                                      "full_screen=\"0\" resolution=\"1024 768\" vsync=\"0\" /></main>"});
}
inline std::string windowCaseName(const ::testing::TestParamInfo<sWindowCase>& info)
{
    return info.param.name;
}

// Started before the engine, so that its window is managed from the first.
class cWithWindowManager
{
protected:
    cWindowManager m_windowManager;
};

// The window's picture once it is at the size the engine knows: under a window manager
// a full-screen window can be between two sizes for a few frames on a loaded machine.
inline cScreenshot shotAtItsSize(cTestApplication& app)
{
    Ogre::RenderWindow* window = app.engine()->mWindow;
    cScreenshot picture(window);
    if (!picture.ok())
        app.runUntil([&] { return (picture = cScreenshot(window)).ok(); }, 5);
    return picture;
}
