#pragma once
#include <string>

// A fresh folder below the system's temporary folder, removed with its content at the end.
class cTempDir
{
public:
    cTempDir();
    ~cTempDir();
    cTempDir(const cTempDir&) = delete;
    cTempDir& operator=(const cTempDir&) = delete;

    // The folder's path with a trailing slash.
    const std::string& path() const { return m_path; }
    std::string file(const std::string& name) const { return m_path + name; }

private:
    std::string m_path;
};

// The whole content of a file; empty when it can't be read.
std::string readFile(const std::string& path);
