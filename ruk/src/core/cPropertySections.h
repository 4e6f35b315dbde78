#pragma once
#include "core/rukTypes.h"
#include "utils/fromString.h"
#include <map>

namespace ruk
{
class cXml;

// Named values grouped into sections, kept as texts; the type is chosen by the reader.
// The file form: every child element of the root is a section named after the element,
// every attribute of it a key with its value.
class cPropertySections
{
public:
    typedef std::map<String, UTFString> tValues;
    typedef std::map<String, tValues> tSections;

    // Adds the sections of a document; a key read again takes the later value.
    void read(cXml& root);

    // False (value unchanged) when the section or the key is missing; true otherwise,
    // also when the text does not parse (the value then keeps its default).
    template <class T>
    Bool get(const String& section, const String& name, T& value) const
    {
        const UTFString* text = find(section, name);
        if (!text)
            return false;
        fromString(value, *text);
        return true;
    }
    void set(const String& section, const String& name, const UTFString& text);
    const tSections& getSections() const { return m_sections; }
    void clear() { m_sections.clear(); }

private:
    const UTFString* find(const String& section, const String& name) const;

    tSections m_sections;
};
}

namespace ruk
{
// The typed getters of the constants' and the settings' interface over one store.
template <class tInterface>
class cPropertyGetters : public tInterface
{
public:
    Bool getPropertyT(const String& section, const String& name, Color& value) override
    {
        return m_sections.get(section, name, value);
    }
    Bool getPropertyT(const String& section, const String& name, UTFString& value) override
    {
        return m_sections.get(section, name, value);
    }
    Bool getPropertyT(const String& section, const String& name, String& value) override
    {
        return m_sections.get(section, name, value);
    }
    Bool getPropertyT(const String& section, const String& name, Vector3& value) override
    {
        return m_sections.get(section, name, value);
    }
    Bool getPropertyT(const String& section, const String& name, Vector2& value) override
    {
        return m_sections.get(section, name, value);
    }
    Bool getPropertyT(const String& section, const String& name, Float& value) override
    {
        return m_sections.get(section, name, value);
    }
    Bool getPropertyT(const String& section, const String& name, ULong& value) override
    {
        return m_sections.get(section, name, value);
    }
    Bool getPropertyT(const String& section, const String& name, Long& value) override
    {
        return m_sections.get(section, name, value);
    }
    Bool getPropertyT(const String& section, const String& name, UInt& value) override
    {
        return m_sections.get(section, name, value);
    }
    Bool getPropertyT(const String& section, const String& name, Int& value) override
    {
        return m_sections.get(section, name, value);
    }
    Bool getPropertyT(const String& section, const String& name, Bool& value) override
    {
        return m_sections.get(section, name, value);
    }

protected:
    cPropertySections m_sections;
};
}
