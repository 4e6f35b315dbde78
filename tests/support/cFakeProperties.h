/*
 * Keeps settings and constants in memory as text, keyed by section and name, and converts them
 * when they are read or written. The two fakes implement the engine's interfaces by forwarding
 * each typed call to their public cPropertyTable, which a test can also fill or inspect directly.
 * The macros generate those forwarding methods, one for each value type.
 */
#pragma once
#include "core/iConstants.h"
#include "core/iSettings.h"
#include <OgreStringConverter.h>
#include <map>
#include <utility>

// Named values by section for tests that need settings or constants without their files.
class cPropertyTable
{
public:
    void put(const ruk::String& section, const ruk::String& name, const ruk::String& text)
    {
        m_values[{section, name}] = text;
    }
    bool has(const ruk::String& section, const ruk::String& name) const
    {
        return m_values.count({section, name}) > 0;
    }
    const ruk::String& text(const ruk::String& section, const ruk::String& name) const
    {
        // Throws std::out_of_range when there is no such entry, so ask has() first if it may be
        // missing.
        return m_values.at({section, name});
    }

    template <class T>
    bool get(const ruk::String& section, const ruk::String& name, T& value) const
    {
        auto found = m_values.find({section, name});
        // A missing entry returns false and leaves value as it was, so a default the caller put
        // there survives.
        return found != m_values.end() && parse(found->second, value);
    }
    template <class T>
    void set(const ruk::String& section, const ruk::String& name, const T& value)
    {
        put(section, name, Ogre::StringConverter::toString(value));
    }
    // The overloads for UTFString, String and Long are chosen over the template when the type
    // matches exactly; other types are written by OGRE's converter.
    void set(const ruk::String& section, const ruk::String& name, const ruk::UTFString& value)
    {
        put(section, name, value.asUTF8());
    }
    void set(const ruk::String& section, const ruk::String& name, const ruk::String& value) { put(section, name, value); }
    void set(const ruk::String& section, const ruk::String& name, const ruk::Long& value)
    {
        put(section, name, std::to_string(value));
    }

private:
    // get() picks the parser by the type of value: the overloads below take String, Long and
    // UTFString, and this one the rest.
    template <class T>
    static bool parse(const ruk::String& text, T& value)
    {
        return Ogre::StringConverter::parse(text, value);
    }
    static bool parse(const ruk::String& text, ruk::String& value)
    {
        value = text;
        return true;
    }
    static bool parse(const ruk::String& text, ruk::Long& value)
    {
        Ogre::int64 wide = 0;
        if (!Ogre::StringConverter::parse(text, wide))
            return false;
        // The number is read into 64 bits first and then converted to Long; text that does not
        // parse returns above with value unchanged.
        value = ruk::Long(wide);
        return true;
    }
    static bool parse(const ruk::String& text, ruk::UTFString& value)
    {
        value = text;
        return true;
    }

    std::map<std::pair<ruk::String, ruk::String>, ruk::String> m_values;
};

// A virtual method cannot be a template, so each type needs an override of its own that calls the
// table's template.
#define RUK_FAKE_GETTER(Type)                                                                  \
    ruk::Bool getPropertyT(const ruk::String& section, const ruk::String& name, Type& value) override \
    {                                                                                          \
        return table.get(section, name, value);                                                \
    }
#define RUK_FAKE_SETTER(Type)                                                                        \
    void setPropertyT(const ruk::String& section, const ruk::String& name, const Type& value) override \
    {                                                                                                \
        table.set(section, name, value);                                                             \
    }
// X is the name of one of the macros above: with RUK_FAKE_GETTER, X(ruk::Int) becomes the
// getPropertyT override for ruk::Int.
#define RUK_FAKE_FOR_EACH_TYPE(X)                                                                       \
    X(ruk::Color) X(ruk::UTFString) X(ruk::String) X(ruk::Vector3) X(ruk::Vector2) X(ruk::Float) X(ruk::ULong) \
        X(ruk::Long) X(ruk::UInt) X(ruk::Int) X(ruk::Bool)

class cFakeConstants : public ruk::iConstants
{
public:
    RUK_FAKE_FOR_EACH_TYPE(RUK_FAKE_GETTER)
    cPropertyTable table;
};

class cFakeSettings : public ruk::iSettings
{
public:
    // Getters and setters share one table, so a value set through the interface is read back from
    // it.
    RUK_FAKE_FOR_EACH_TYPE(RUK_FAKE_GETTER)
    RUK_FAKE_FOR_EACH_TYPE(RUK_FAKE_SETTER)
    void save() override { ++saves; }
    cPropertyTable table;
    int saves = 0;
};

#undef RUK_FAKE_GETTER
#undef RUK_FAKE_SETTER
#undef RUK_FAKE_FOR_EACH_TYPE
