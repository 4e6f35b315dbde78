#pragma once
#include "core/cEngine.h"
#include "core/cFileManager.h"
#include "core/cProfile.h"
#include "core/platform.h"
#include "support/cLogCapture.h"
#include "support/cTempDir.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <sstream>

// The first line of a profile file.
inline const std::string PROFILE_DECLARATION = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

// An engine with a temporary writable folder and its file manager, without a window;
// the profile object, when a test made one, goes before them.
class cProfileFixture : public ::testing::Test
{
protected:
    cProfileFixture()
    {
        m_engine.mWritableDir = m_dir.path();
        ruk::cProfile::clearProperties();
        ruk::cProfile::m_onProfileCreated = nullptr;
        ruk::cProfile::setRanges({});
        told().clear();
        ruk::replaceMessageBox([](const ruk::UTFString& caption, const ruk::UTFString& text) {
            told().push_back(caption.asUTF8() + ": " + text.asUTF8());
        });
    }
    ~cProfileFixture() override
    {
        ruk::replaceMessageBox(nullptr);
        delete ruk::cProfile::getSingletonPtr();
        ruk::cProfile::clearProperties();
        ruk::cProfile::m_onProfileCreated = nullptr;
        ruk::cProfile::setRanges({});
    }

    // Deletes the current profile object (which saves it) and makes another.
    static ruk::cProfile* open(const std::string& name)
    {
        delete ruk::cProfile::getSingletonPtr();
        return new ruk::cProfile(ruk::UTFString(name));
    }
    static void close() { delete ruk::cProfile::getSingletonPtr(); }

    // What the player was told in message boxes, "caption: text".
    static std::vector<std::string>& told()
    {
        static std::vector<std::string> messages;
        return messages;
    }
    std::string profilesDir() const { return m_dir.path() + "profiles/"; }
    bool exists(const std::string& name) const { return std::filesystem::exists(profilesDir() + name); }
    std::string read(const std::string& name) const
    {
        std::ifstream file(profilesDir() + name, std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    void write(const std::string& name, const std::string& text) const
    {
        std::filesystem::create_directories(profilesDir());
        std::ofstream(profilesDir() + name, std::ios::binary) << text;
    }
    bool loggedError() const
    {
        for (const std::string& line : m_log.lines())
            if (line.rfind("Error: ", 0) == 0)
                return true;
        return false;
    }

    cLogCapture m_log;
    cTempDir m_dir;
    ruk::cFileManager m_files;
    ruk::cEngine m_engine;
};

// The registry text of one current profile and its rows, as the engine writes it.
inline std::string registryText(unsigned long nextId, const std::string& current, bool nowPlaying,
                                const std::vector<std::pair<std::string, unsigned long>>& rows)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Profiles NextID=\"" + std::to_string(nextId) +
                       "\" CurrentUser=\"" + current + "\" NowPlaying=\"" + (nowPlaying ? "1" : "0") + "\" >\n";
    for (const auto& row : rows)
        text += "<Profile Name=\"" + row.first + "\" ID=\"" + std::to_string(row.second) + "\" />\n";
    return text + "</Profiles>";
}
