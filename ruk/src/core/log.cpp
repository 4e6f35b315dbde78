#include "core/log.h"
#include <OgreLogManager.h>
#include <iostream>

namespace ruk
{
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
