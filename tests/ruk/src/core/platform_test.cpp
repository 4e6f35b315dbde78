/*
 * Checks where the writable folder lies for given environment variables, which links openUrl
 * refuses and which texts reach the player through a replaced message box. The folder cases change
 * the environment through scoped objects, so later tests find it as it was.
 */
#include "core/platform.h"
#include "support/cLogCapture.h"
#include <gtest/gtest.h>
#include <cstdlib>
#include <string>

namespace
{
// Sets an environment variable for the life of the object and restores it afterwards.
class cEnvironment
{
public:
    cEnvironment(const char* name, const char* value) : m_name(name)
    {
        const char* old = std::getenv(name);
        // An unset variable differs from an empty one: without this flag the destructor would
        // leave an empty variable where there was none.
        m_had = old != nullptr;
        // Copied, because the pointer from getenv may no longer show the old text once setenv has
        // run.
        if (old)
            m_old = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~cEnvironment()
    {
        if (m_had)
            ::setenv(m_name.c_str(), m_old.c_str(), 1);
        else
            ::unsetenv(m_name.c_str());
    }

private:
    std::string m_name, m_old;
    bool m_had;
};

TEST(WritableFolder, FollowsXdgDataHomeOnlyWhenItIsAbsolute)
{
    cEnvironment home("HOME", "/home/player");
    {
        cEnvironment data("XDG_DATA_HOME", "/data/home");
        EXPECT_EQ(ruk::getWritableDir().asUTF8(), "/data/home");
        EXPECT_EQ(ruk::makeWritableDir("Korvath/PlumvaleRidge"), "/data/home/Korvath/PlumvaleRidge/");
    }
    {
        // A relative folder would depend on where the game was started from.
        cEnvironment data("XDG_DATA_HOME", "relative/data");
        EXPECT_EQ(ruk::getWritableDir().asUTF8(), "/home/player/.local/share");
    }
}

TEST(WritableFolder, AnAbsoluteSharedFolderIsTheFolderItself)
{
    cEnvironment data("XDG_DATA_HOME", "/data/home");
    EXPECT_EQ(ruk::makeWritableDir("/srv/player"), "/srv/player/");
    EXPECT_EQ(ruk::makeWritableDir("/srv/player/"), "/srv/player/");
    EXPECT_EQ(ruk::makeWritableDir("Korvath\\Plumvale"), "/data/home/Korvath/Plumvale/");
}

TEST(OpenUrl, RefusesAllButHttpAndHttps)
{
    cLogCapture log;
    // The link after "-e" is of an allowed kind, but the text does not start with it, and
    // "HTTP//example.org" lacks the colon.
    for (const char* target : {"file:///etc/passwd", "javascript:alert(1)", "ftp://example.org", "/bin/sh",
                               "-e http://example.org", "HTTP//example.org", ""})
    {
        SCOPED_TRACE(target);
        log.clear();
        ruk::openUrl(ruk::UTFString(target));
        EXPECT_EQ(log.count("Warning: refused to open '" + std::string(target) +
                            "': only http and https links are opened"),
                  1u);
    }
}

// The replacement message box captures nothing, so it collects its texts here.
std::vector<std::string> g_shown;

TEST(MessageBox, TellPlayerShowsItsTextsThroughTheReplacement)
{
    g_shown.clear();
    ruk::replaceMessageBox([](const ruk::UTFString& caption, const ruk::UTFString& text) {
        g_shown.push_back(caption.asUTF8() + "|" + text.asUTF8());
    });
    // With false the player gets a fixed text instead of the trace, with true the trace itself.
    ruk::showErrorMessage("trace\nline", false);
    ruk::showErrorMessage("trace\nline", true);
    ruk::tellPlayer(ruk::UTFString("Profiles"), ruk::UTFString("Restored"));
    ruk::replaceMessageBox(nullptr);
    EXPECT_EQ(g_shown, (std::vector<std::string>{"Error|Restart application please", "Error|trace\nline",
                                                 "Profiles|Restored"}));
}
}
