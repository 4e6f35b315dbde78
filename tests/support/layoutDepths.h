#pragma once
#include "support/shippedData.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <regex>
#include <string>

// The lowest and the highest depth ("Deep") of the views of a shipped layout.
struct sLayoutDepths
{
    float lowest = 1e9f;
    float highest = -1e9f;
};

// The depths of every view of the shipped layout, leaving out the element named (one that
// never shows at the moment the caller looks at).
inline sLayoutDepths layoutDepths(const std::string& name, const std::string& left_out = "")
{
    std::string text = shippedData(name);
    EXPECT_FALSE(text.empty()) << name;
    if (!left_out.empty())
    {
        const size_t begin = text.find("<" + left_out);
        const size_t end = text.find("</" + left_out + ">");
        EXPECT_TRUE(begin != std::string::npos && end != std::string::npos) << left_out;
        text.erase(begin, end - begin);
    }
    sLayoutDepths depths;
    const std::regex deep(" Deep=\"(-?[0-9.]+)\"");
    for (std::sregex_iterator it(text.begin(), text.end(), deep), end; it != end; ++it)
    {
        const float value = std::stof((*it)[1].str());
        depths.lowest = std::min(depths.lowest, value);
        depths.highest = std::max(depths.highest, value);
    }
    EXPECT_LE(depths.lowest, depths.highest) << name << " gives its views depths";
    return depths;
}
