/*
 * Declares typed reading and writing of values by section and name, plus a call that saves them.
 * Getters and setters come in matching sets of eleven types, so a new type needs one of each, and
 * every implementation has to follow.
 */
#pragma once
#include "core/rukTypes.h"
#include "utils/cSingleton.h"

namespace ruk
{
// The player's machine-wide choices: sections of named values, saved at shut-down.
class iSettings : public cSingleton<iSettings>
{
public:
    // The result comes back through the reference, whose type picks the overload; the variable
    // must have exactly the listed type, as numbers are not converted here.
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

    // Setters take const references, so unlike the getters they also accept literals and converted
    // values. The argument's own type then picks the overload: a double such as 0.5 fits several
    // of them equally well and doesn't compile, so cast it to Float first.
    virtual void setPropertyT(const String& section, const String& name, const Color& value) = 0;
    virtual void setPropertyT(const String& section, const String& name, const UTFString& value) = 0;
    virtual void setPropertyT(const String& section, const String& name, const String& value) = 0;
    virtual void setPropertyT(const String& section, const String& name, const Vector3& value) = 0;
    virtual void setPropertyT(const String& section, const String& name, const Vector2& value) = 0;
    virtual void setPropertyT(const String& section, const String& name, const Float& value) = 0;
    virtual void setPropertyT(const String& section, const String& name, const ULong& value) = 0;
    virtual void setPropertyT(const String& section, const String& name, const Long& value) = 0;
    virtual void setPropertyT(const String& section, const String& name, const UInt& value) = 0;
    virtual void setPropertyT(const String& section, const String& name, const Int& value) = 0;
    virtual void setPropertyT(const String& section, const String& name, const Bool& value) = 0;

    // Returns nothing, so a caller can't tell from a result whether saving worked.
    virtual void save() = 0;
};
}
