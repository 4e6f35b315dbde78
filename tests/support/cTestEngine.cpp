/*
 * Acts as the delegate of the application it creates: start() passes this object to a new
 * cApplication, whose callbacks then reach the hooks a test has set. The engine advances only when
 * runUntil() or runFrames() calls processFrame, each time with a step of 0.016, and both need a
 * started application. The pointer helpers work from outside the engine, through xdotool and a
 * separate X connection.
 */
#include "support/cTestEngine.h"
#include "core/cApplication.h"
#include "core/cEngine.h"
#include <OgreRenderWindow.h>
#include <X11/Xlib.h>
#include <chrono>
#include <cstdlib>
#include <thread>

cTestEngine::cTestEngine(bool debugMode) : m_debugMode(debugMode) {}

cTestEngine::~cTestEngine() { stop(); }

void cTestEngine::start()
{
    m_application.reset(new ruk::cApplication(this));
    Ogre::NameValuePairList params;
    params["sharedDir"] = m_dir.path();
    m_application->start(&params, false);
}

void cTestEngine::stop()
{
    // Moving the pointer out first leaves m_application null while the application stops, so a
    // repeated call, such as the destructor's after an explicit stop(), returns at once.
    if (!m_application)
        return;
    std::unique_ptr<ruk::cApplication> application = std::move(m_application);
    application->stop();
}

bool cTestEngine::runUntil(const std::function<bool()>& done, double seconds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done())
    {
        // The limit is real time, not game time. The condition is tested before this check, so one
        // that already holds renders no frame.
        if (std::chrono::steady_clock::now() > end)
            return false;
        m_application->processFrame(0.016f);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

void cTestEngine::runFrames(int count)
{
    for (int i = 0; i < count; ++i)
        m_application->processFrame(0.016f);
}

unsigned long cTestEngine::windowId()
{
    unsigned long id = 0;
    ruk::cEngine::getSingletonPtr()->mWindow->getCustomAttribute("WINDOW", &id);
    return id;
}

bool cTestEngine::xdotool(const std::string& arguments)
{
    return std::system(("xdotool " + arguments).c_str()) == 0;
}

std::pair<int, int> cTestEngine::movePointer(int x, int y)
{
    const unsigned long window = windowId();
    // A failed move and a display that can't be opened both answer {-1, -1}.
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

void cTestEngine::onInit()
{
    if (onInitHook)
        onInitHook();
}

void cTestEngine::onShutdown()
{
    if (onShutdownHook)
        onShutdownHook();
}

const ruk::String& cTestEngine::getDataDirName()
{
    // Static because the caller gets a reference that must outlive the call.
    static const ruk::String name = "Data";
    return name;
}

ruk::tStringVectorPtr cTestEngine::getResourceArchives()
{
    return std::make_shared<ruk::tStringVector>(ruk::tStringVector{"data.pack"});
}

const ruk::String& cTestEngine::getApplicationId()
{
    static const ruk::String id = "Korvath/RukTests";
    return id;
}
