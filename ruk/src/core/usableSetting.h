#pragma once
#include "core/iSettings.h"
#include "core/log.h"
#include "utils/toString.h"

namespace ruk
{
namespace usableSettingDetail
{
// A value unlike the given one in every component: a text that parses into the same
// value from both starting points is a text that parses at all.
inline Bool unlike(Bool value) { return !value; }
inline UInt unlike(UInt value) { return value + 1; }
inline Vector2 unlike(const Vector2& value) { return value + Vector2(1, 1); }
}

// Reads a setting the engine must be able to use. A missing value keeps the default and
// reports false (the caller logs it the start-up's way). A text that does not parse, or
// a value `usable` refuses, is named in one warning line and replaced in the store by the
// default, so what shut-down saves is a usable value.
template <class T, class Usable>
Bool readUsableSetting(iSettings& settings, const String& section, const String& name, T& value, Usable usable)
{
    String text;
    if (!settings.getPropertyT(section, name, text))
        return false;
    T read = value, check = usableSettingDetail::unlike(value);
    settings.getPropertyT(section, name, read);
    settings.getPropertyT(section, name, check);
    if (read == check && usable(read))
    {
        value = read;
        return true;
    }
    logWarning("the setting '" + name + "' of section '" + section + "' is '" + text +
               "', which can't be used; it is set to " + toString(value));
    settings.setPropertyT(section, name, value);
    return true;
}
}
