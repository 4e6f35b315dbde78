/*
 * Answers the engine's platform needs on an X11 desktop: data folders come from the environment,
 * links go to xdg-open, window matters go to x11Window, and messages go to a box or standard
 * error. The only state kept is one replaceable message box function. showErrorMessage goes
 * through tellPlayer, and that through showMessageBox, so a replacement sees the messages of all
 * three.
 */
#include "core/platform.h"
#include "core/cEngine.h"
#include "core/iStringManager.h"
#include "core/sdlMessageBox.h"
#include "ogre/x11Window.h"
#include <OgreException.h>
#include "core/log.h"
#include <OgreRenderWindow.h>
#include <OgreStringConverter.h>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <pwd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace ruk
{
String getResourceRoot() { return "."; }

UTFString getWritableDir()
{
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && dataHome[0] == '/')
        return String(dataHome);
    const char* home = std::getenv("HOME");
    // An unset or relative HOME gives way to the account's entry in the user database. That entry
    // can be absent as well, hence the second check below.
    if (!home || home[0] != '/')
    {
        const passwd* entry = getpwuid(getuid());
        home = entry ? entry->pw_dir : nullptr;
    }
    if (!home || home[0] != '/')
        OGRE_EXCEPT(Ogre::Exception::ERR_INVALID_STATE,
                    "Can't find the user's data folder: neither XDG_DATA_HOME nor HOME names one",
                    "UTFString getWritableDir()");
    return String(home) + "/.local/share";
}

String makeWritableDir(const String& sharedDir)
{
    // With the data folder "/home/u/.local/share", the name "Game\Saves" becomes
    // "/home/u/.local/share/Game/Saves/" and "/tmp/x" becomes "/tmp/x/". Only the text is made
    // here; the folder isn't created.
    String dir = sharedDir.size() && sharedDir[0] == '/' ? sharedDir
                                                           : String(getWritableDir().asUTF8()) + "/" + sharedDir;
    dir = Ogre::StringUtil::replaceAll(dir, "\\", "/");
    if (dir.empty() || dir.back() != '/')
        dir += "/";
    return dir;
}

Float getContentScale() { return 1; }

Int getDeviceOrientation() { return 0; }

void sleep(Int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

void setIdleAllowed(Bool) {}

void openUrl(const UTFString& target)
{
    const String url = target.asUTF8();
    if (!Ogre::StringUtil::startsWith(url, "http://") && !Ogre::StringUtil::startsWith(url, "https://"))
    {
        logWarning("refused to open '" + url + "': only http and https links are opened");
        return;
    }
    // No shell: the address is handed to xdg-open as one argument.
    pid_t pid = 0;
    char* argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(url.c_str()), nullptr};
    // posix_spawnp returns an error number and not -1, so every non-zero result is a failure.
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0)
        logWarning("can't run xdg-open for '" + url + "'");
}

Vector2 adjustWindowSize(const Vector2& client)
{
    // Fractions are cut off first. A client area of 800x600 in a frame of 1 left, 1 right, 30 top
    // and 1 bottom gives 802x631.
    const int width = int(client.x), height = int(client.y);
    const x11Window::sFrame frame = x11Window::frameExtents();
    return Vector2(Float(width + frame.left + frame.right), Float(height + frame.top + frame.bottom));
}

Vector2 getMonitorSize()
{
    Vector2 size;
    if (x11Window::monitorSize(size))
        return size;
    // Without a monitor size the engine's window size stands in, and before the engine exists a
    // fixed size does.
    cEngine* engine = cEngine::getSingletonPtr();
    return engine ? engine->mWindowSize : Vector2(1024, 768);
}

void setWindowIcon(Int iconId) { x11Window::setIcon(iconId); }

void setWindowTitle(const UTFString& title) { x11Window::setTitle(title.asUTF8()); }

namespace
{
fMessageBox g_messageBox = nullptr;
}

void replaceMessageBox(fMessageBox messageBox) { g_messageBox = messageBox; }

void showMessageBox(const UTFString& caption, const UTFString& text)
{
    if (g_messageBox)
        return g_messageBox(caption, text);
    const String captionText = caption.asUTF8(), messageText = text.asUTF8();
    // Without a display (or when the box can't be made) the message goes to standard error.
    const char* display = std::getenv("DISPLAY");
    // The order matters: the box is tried only when DISPLAY has a value.
    if (!display || !*display || !showSdlMessageBox(captionText, messageText))
        std::cerr << captionText << ": " << messageText << std::endl;
}

void showErrorMessage(const String& text, Bool details)
{
    tellPlayer(UTFString("Error"), details ? UTFString(text) : UTFString("Restart application please"));
}

void tellPlayer(const UTFString& caption, const UTFString& text)
{
    iStringManager* strings = iStringManager::getSingletonPtr();
    // Before the string manager exists, or after it is gone, the texts are shown untranslated, so
    // start-up errors can still be told.
    showMessageBox(strings ? strings->getString(caption) : caption, strings ? strings->getString(text) : text);
}

String getWindowClassName(const String& applicationId) { return "Korvath_" + applicationId; }

Bool findRunningInstance(const String& applicationId)
{
    return x11Window::raiseWindowOfClass(getWindowClassName(applicationId));
}
}
