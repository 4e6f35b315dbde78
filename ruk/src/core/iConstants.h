/*
 * Declares typed lookups of values by section and name, with no way to write them, reached through
 * the singleton base.
 */
#pragma once
#include "core/rukTypes.h"
#include "utils/cSingleton.h"

namespace ruk
{
// The game's read-only tuning values: sections of named values.
class iConstants : public cSingleton<iConstants>
{
public:
    // The type of the variable passed as value picks the overload. Because it is a non-const
    // reference, numbers are not converted: a Float variable reaches the Float version, while a
    // double doesn't compile. An implementation has to provide every overload.
    virtual Bool getPropertyT(const String& section, const String& name, Color& value) = 0;
    virtual Bool getPropertyT(const String& section, const String& name, UTFString& value) = 0;
    virtual Bool getPropertyT(const String& section, const String& name, String& value) = 0;
    virtual Bool getPropertyT(const String& section, const String& name, Vector3& value) = 0;
    virtual Bool getPropertyT(const String& section, const String& name, Vector2& value) = 0;
    virtual Bool getPropertyT(const String& section, const String& name, Float& value) = 0;
    virtual Bool getPropertyT(const String& section, const String& name, ULong& value) = 0;
    virtual Bool getPropertyT(const String& section, const String& name, Long& value) = 0;
    virtual Bool getPropertyT(const String& section, const String& name, UInt& value) = 0;
    virtual Bool getPropertyT(const String& section, const String& name, Int& value) = 0;
    virtual Bool getPropertyT(const String& section, const String& name, Bool& value) = 0;
};
}
