#pragma once
#include "core/iStringManager.h"
#include <map>
#include <string>

// A localisation table held in memory: a text without an entry is its own translation.
class cFakeStrings : public ruk::iStringManager
{
public:
    ruk::UTFString getString(const ruk::UTFString& text) override
    {
        auto found = table.find(text.asUTF8());
        return found == table.end() ? text : ruk::UTFString(found->second);
    }
    std::map<std::string, std::string> table;
};
