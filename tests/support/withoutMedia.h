#pragma once
#include <regex>
#include <string>

// A shipped text without its pictures, fonts and string lookups, as the game reads it where
// there is no renderer and no string table.
inline std::string withoutMedia(const std::string& text)
{
    const std::string bare = std::regex_replace(
        text, std::regex(" (Picture|PyroFile|Font|Texture(Ok|Bad)|water_tile|[A-Za-z]+Icon)=\"[^\"]*\""), "");
    return std::regex_replace(bare, std::regex("Localized=\"true\""), "Localized=\"false\"");
}
