#pragma once
#include "core/rukTypes.h"
#include <map>
#include <vector>

// Names numbered 0, 1, 2, ... in the order they were first added. Names are compared
// byte by byte; a name's id never changes.
class cDictionary
{
public:
    // The id of name; a new name is added with the next id.
    ruk::Int idOf(const ruk::String& name);
    // The id of a known name; an unknown one throws the engine's item-not-found
    // exception naming it as a what.
    ruk::Int require(const ruk::String& name, const char* what) const;
    // The id of a known name, -1 for an unknown one.
    ruk::Int find(const ruk::String& name) const;
    // The name with that id, or the empty String.
    const ruk::String& nameOf(ruk::Int id) const;

private:
    std::map<ruk::String, ruk::Int> m_ids;
    // Names by id, so the reverse lookup is an index.
    std::vector<const ruk::String*> m_names;
};
