#include "support/cTestApplication.h"
#include "core/cApplication.h"
#include "core/cEngine.h"
#include "sound/cSoundManager.h"
#include "support/cGameDataCheck.h"
#include <OgreRenderWindow.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <cstdlib>
#include <thread>

namespace
{
// A program that starts the engine checks first that the engine will find its data.
::testing::Environment* const g_dataCheck = ::testing::AddGlobalTestEnvironment(new cGameDataCheck());
}

void cTestDelegate::onInit()
{
    if (onInitHook)
        onInitHook();
}

ruk::Bool cTestDelegate::onClose()
{
    ++closeRequests;
    ruk::cApplication::getSingletonPtr()->quit();
    return false;
}

void cTestDelegate::onShutdown()
{
    if (onShutdownHook)
        onShutdownHook();
}

const ruk::String& cTestDelegate::getDataDirName()
{
    static const ruk::String name = "Data";
    return name;
}

ruk::tStringVectorPtr cTestDelegate::getResourceArchives()
{
    // The tests' own media lie in "TestData" beside the game-data folder.
    return std::make_shared<ruk::tStringVector>(ruk::tStringVector{"data.pack", "../TestData"});
}

const ruk::String& cTestDelegate::getApplicationId()
{
    static const ruk::String id = "RukTests";
    return id;
}

cTestApplication::cTestApplication(bool debugMode, Ogre::NameValuePairList params, eStart when)
    : m_delegate(debugMode), m_params(std::move(params))
{
    m_params["sharedDir"] = m_folder.path();
    if (when != START_NOW)
        return;
    // A constructor that throws runs no destructor: a failed start is stopped here.
    try
    {
        start();
    }
    catch (...)
    {
        stop();
        throw;
    }
}

cTestApplication::~cTestApplication() { stop(); }

void cTestApplication::start()
{
    m_application.reset(new ruk::cApplication(&m_delegate));
    m_application->start(&m_params, false);
    // The game tries the audio device after its first frame; a test tries it at once, so that
    // a machine without one says so before the test looks at what is logged.
    engine()->mSoundManager->openDevice();
}

void cTestApplication::writeSettings(const std::string& text)
{
    const std::string folder = m_folder.path() + "/common";
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/settings.xml") << text;
}

void cTestApplication::stop()
{
    if (!m_application)
        return;
    std::unique_ptr<ruk::cApplication> application = std::move(m_application);
    application->stop();
}

bool cTestApplication::frames(int count)
{
    bool running = true;
    for (int i = 0; i < count && running; ++i)
        running = m_application->processFrame(1.0f / 60);
    return running;
}

bool cTestApplication::runUntil(const std::function<bool()>& done, double seconds)
{
    // The time is the game's as well as the clock's: on busy cores a frame takes longer
    // than the 1/60 s it stands for, and what the game does in its time must still happen.
    const int gameFrames = int(seconds * 60);
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (int frame = 0; !done(); ++frame)
    {
        if ((frame >= gameFrames && std::chrono::steady_clock::now() > end) || !frames())
            return done();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

ruk::cEngine* cTestApplication::engine() { return ruk::cEngine::getSingletonPtr(); }

unsigned long cTestApplication::windowId()
{
    unsigned long id = 0;
    engine()->mWindow->getCustomAttribute("WINDOW", &id);
    return id;
}

bool cTestApplication::xdotool(const std::string& arguments)
{
    return std::system(("xdotool " + arguments).c_str()) == 0;
}

// Xlib defines Bool as a macro, so it comes after every use of ruk::Bool.
#include <X11/Xlib.h>

std::pair<int, int> cTestApplication::movePointer(int x, int y)
{
    const unsigned long window = windowId();
    if (!xdotool("mousemove --sync --window " + std::to_string(window) + " " + std::to_string(x) + " " +
                 std::to_string(y)))
        return {-1, -1};
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return {-1, -1};
    Window root, child;
    int rootX, rootY, windowX = -1, windowY = -1;
    unsigned int buttons;
    XQueryPointer(display, Window(window), &root, &child, &rootX, &rootY, &windowX, &windowY, &buttons);
    XCloseDisplay(display);
    return {windowX, windowY};
}
