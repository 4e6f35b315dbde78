/*
 * Lets a test switch boolean game settings by filling a map. Each lookup reads the map afresh, so
 * a flag changed between two levels counts from the next lookup on.
 */
#pragma once
#include "core/iConstants.h"
#include <map>

// Engine constants that answer only the flags of the section "game" set in m_flags.
class cGameConstants : public ruk::iConstants
{
public:
    std::map<ruk::String, ruk::Bool> m_flags;

    // A result of false with the value untouched means the flag is not set, which differs from a
    // flag set to false: with "traffic" at false, the call writes false and returns true.
    ruk::Bool getPropertyT(const ruk::String& section, const ruk::String& name, ruk::Bool& value) override
    {
        auto found = m_flags.find(name);
        if (section != "game" || found == m_flags.end())
            return false;
        value = found->second;
        return true;
    }
    // Lookups of the other types find nothing, even for a name held in m_flags.
    ruk::Bool getPropertyT(const ruk::String&, const ruk::String&, ruk::Color&) override { return false; }
    ruk::Bool getPropertyT(const ruk::String&, const ruk::String&, ruk::UTFString&) override { return false; }
    ruk::Bool getPropertyT(const ruk::String&, const ruk::String&, ruk::String&) override { return false; }
    ruk::Bool getPropertyT(const ruk::String&, const ruk::String&, ruk::Vector3&) override { return false; }
    ruk::Bool getPropertyT(const ruk::String&, const ruk::String&, ruk::Vector2&) override { return false; }
    ruk::Bool getPropertyT(const ruk::String&, const ruk::String&, ruk::Float&) override { return false; }
    ruk::Bool getPropertyT(const ruk::String&, const ruk::String&, ruk::ULong&) override { return false; }
    ruk::Bool getPropertyT(const ruk::String&, const ruk::String&, ruk::Long&) override { return false; }
    ruk::Bool getPropertyT(const ruk::String&, const ruk::String&, ruk::UInt&) override { return false; }
    ruk::Bool getPropertyT(const ruk::String&, const ruk::String&, ruk::Int&) override { return false; }
};
