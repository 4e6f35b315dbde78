// The ranges that number properties read from a profile file keep to.
#include "core/cProfile.h"
#include <cctype>

namespace ruk
{
namespace
{
// By type and name; by type and prefix for the numbered ones. Empty and not made until
// the engine's own ranges are in.
struct sRangeTable
{
    std::map<std::pair<String, String>, cProfile::sRange> named, numbered;
    Bool made = false;
};

sRangeTable& ranges()
{
    static sRangeTable table;
    return table;
}
}

void cProfile::setRanges(const tRanges& gameRanges)
{
    sRangeTable table;
    tRanges all = soundRanges();
    all.insert(all.end(), gameRanges.begin(), gameRanges.end());
    for (const sRange& range : all)
        (range.numbered ? table.numbered : table.named)[std::make_pair(range.type, range.name)] = range;
    table.made = true;
    ranges() = table;
}

const cProfile::sRange* cProfile::findRange(const String& type, const String& name)
{
    // The engine's own ranges hold before the game sets any.
    if (!ranges().made)
        setRanges({});
    const sRangeTable& table = ranges();
    const auto named = table.named.find(std::make_pair(type, name));
    if (named != table.named.end())
        return &named->second;
    size_t digits = name.size();
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(name[digits - 1])))
        --digits;
    if (digits == name.size())
        return nullptr;
    const auto numbered = table.numbered.find(std::make_pair(type, name.substr(0, digits)));
    return numbered == table.numbered.end() ? nullptr : &numbered->second;
}
}
