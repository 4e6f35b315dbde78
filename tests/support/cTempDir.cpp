/*
 * Makes a uniquely named folder, deletes it with its owner, and reads whole files back for tests.
 */
#include "support/cTempDir.h"
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

cTempDir::cTempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "ruk-test-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    // mkdtemp replaces the X's in place, so it needs a writable, null-terminated buffer.
    if (!mkdtemp(buffer.data()))
        throw std::runtime_error("can't create a temporary folder");
    m_path = std::string(buffer.data()) + "/";
}

cTempDir::~cTempDir()
{
    std::error_code error;
    // The overload with an error code doesn't throw on a failed removal, which would end the
    // program in a destructor.
    std::filesystem::remove_all(m_path, error);
}

std::string readFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}
