/*
 * Listens to OGRE's default log and stores each message for tests to search. Messages arrive
 * through messageLogged on whichever thread logs, and the queries read the same list under the
 * same mutex.
 */
#include "support/cLogCapture.h"
#include <OgreLogManager.h>

cLogCapture::cLogCapture()
{
    Ogre::LogManager* manager = Ogre::LogManager::getSingletonPtr();
    // The destructor does not delete this manager, so later users such as cHeadlessRoot find it in
    // place.
    if (!manager)
        manager = new Ogre::LogManager();
    if (!manager->getDefaultLog())
        manager->createLog("test.log", true, false, true);
    manager->getDefaultLog()->addListener(this);
}

cLogCapture::~cLogCapture()
{
    // The manager or its log may be gone by now, so both are looked up again.
    if (Ogre::LogManager* manager = Ogre::LogManager::getSingletonPtr())
        if (Ogre::Log* log = manager->getDefaultLog())
            log->removeListener(this);
}

void cLogCapture::messageLogged(const Ogre::String& message, Ogre::LogMessageLevel, bool, const Ogre::String&,
                                bool&)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_lines.push_back(message);
}

std::vector<std::string> cLogCapture::lines() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_lines;
}

void cLogCapture::clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_lines.clear();
}

// Takes no lock itself: count() locks the mutex, and locking it twice on one thread is not
// allowed.
bool cLogCapture::contains(const std::string& text) const { return count(text) > 0; }

size_t cLogCapture::count(const std::string& text) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    size_t found = 0;
    // Counts lines, not occurrences: a line with the text twice adds one.
    for (const std::string& line : m_lines)
        if (line.find(text) != std::string::npos)
            ++found;
    return found;
}

std::string cLogCapture::problems() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::string found;
    for (const std::string& line : m_lines)
        if (line.find("Error: ") != std::string::npos || line.find("Warning: ") != std::string::npos)
            found += line + "\n";
    return found;
}
