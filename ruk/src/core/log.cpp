/*
 * Sends the program's messages to OGRE's default log and echoes the serious ones to standard
 * error. The listener sits on the log itself, so OGRE's own warnings are echoed as well as those
 * written through logMessage.
 */
#include "core/log.h"
#include <OgreLogManager.h>
#include <cstring>
#include <iostream>

namespace ruk
{
namespace
{
// Echoes warnings and errors to standard error, plain: no colour codes, which a
// terminal may show but a file or a pipe would keep as noise.
class cTerminalEcho : public Ogre::LogListener
{
public:
    void messageLogged(const Ogre::String& message, Ogre::LogMessageLevel level, bool, const Ogre::String&,
                       bool&) override
    {
        if (isWarningOrError(message, Int(level)))
            std::cerr << message << std::endl;
    }
};

Ogre::LogManager* g_logManager = nullptr;
cTerminalEcho g_terminalEcho;

bool startsWith(const String& text, const char* prefix) { return text.compare(0, strlen(prefix), prefix) == 0; }
}

void openLog(const String& path)
{
    // An existing log manager is used as it is; g_logManager then stays null and closeLog deletes
    // nothing.
    if (Ogre::LogManager::getSingletonPtr())
        return;
    g_logManager = new Ogre::LogManager();
    // The last argument turns off OGRE's own console output, which would otherwise print messages
    // a second time beside the echo.
    g_logManager->createLog(path, true, false)->addListener(&g_terminalEcho);
}

void closeLog()
{
    delete g_logManager;
    g_logManager = nullptr;
}

Bool isWarningOrError(const String& text, Int ogreLevel)
{
    // The prefixes matter because logMessage passes no level, so its texts arrive as normal ones.
    return ogreLevel >= Int(Ogre::LML_WARNING) || startsWith(text, "Error") || startsWith(text, "Warning") ||
           startsWith(text, "WARNING") || startsWith(text, "ERROR") || startsWith(text, "Call stack");
}

void logMessage(const String& text)
{
    if (Ogre::LogManager* log = Ogre::LogManager::getSingletonPtr())
        log->logMessage(text);
    else
        std::cerr << text << std::endl;
}

void logError(const String& text) { logMessage("Error: " + text); }

void logWarning(const String& text) { logMessage("Warning: " + text); }
}
