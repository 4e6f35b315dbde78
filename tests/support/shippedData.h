#pragma once
#include <fstream>
#include <sstream>
#include <string>

// The text of a file of the game's shipped data ("data/game/" + name), or an empty text when
// there is none.
inline std::string shippedData(const std::string& name)
{
    std::ifstream file(std::string(RUK_TEST_SOURCE_DIR) + "/data/game/" + name, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}
