#pragma once
#include <OgreLog.h>
#include <string>
#include <vector>

// Collects the lines written to OGRE's default log while it exists; makes a quiet
// log manager when there is none yet.
class cLogCapture : public Ogre::LogListener
{
public:
    cLogCapture();
    ~cLogCapture() override;

    void messageLogged(const Ogre::String& message, Ogre::LogMessageLevel level, bool maskDebug,
                       const Ogre::String& logName, bool& skipThisMessage) override;

    const std::vector<std::string>& lines() const { return m_lines; }
    bool contains(const std::string& text) const;
    size_t count(const std::string& text) const;
    // The error and warning lines, each followed by a line break; empty when there are none.
    std::string problems() const;
    void clear() { m_lines.clear(); }

private:
    std::vector<std::string> m_lines;
};
