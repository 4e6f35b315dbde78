#pragma once
#include <OgreLog.h>
#include <mutex>
#include <string>
#include <vector>

// Collects the lines written to OGRE's default log while it exists; makes a quiet
// log manager when there is none yet. Other threads (the sound kit's, OGRE's workers)
// log too, so every access to the lines is locked.
class cLogCapture : public Ogre::LogListener
{
public:
    cLogCapture();
    ~cLogCapture() override;

    void messageLogged(const Ogre::String& message, Ogre::LogMessageLevel level, bool maskDebug,
                       const Ogre::String& logName, bool& skipThisMessage) override;

    // A copy: the list can grow on another thread while the caller reads it.
    std::vector<std::string> lines() const;
    bool contains(const std::string& text) const;
    size_t count(const std::string& text) const;
    // The error and warning lines, each followed by a line break; empty when there are none.
    std::string problems() const;
    void clear();

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_lines;
};
