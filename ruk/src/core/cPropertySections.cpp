/*
 * Keeps texts in a map of sections, each a map of keys. read fills it from an element tree, set
 * writes one value, and the header's typed get parses what find returns.
 */
#include "core/cPropertySections.h"
#include "core/cXml.h"
#include "utils/utf8.h"

namespace ruk
{
void cPropertySections::read(cXml& root)
{
    for (auto section = root.childrenBegin(); section != root.childrenEnd(); ++section)
    {
        // Sections with the same element name share one map, so their keys merge.
        tValues& values = m_sections[section->first];
        cXml& element = *section->second;
        for (auto value = element.attributesBegin(); value != element.attributesEnd(); ++value)
            values[value->first] = decodeUtf8(value->second);
    }
}

void cPropertySections::set(const String& section, const String& name, const UTFString& text)
{
    m_sections[section][name] = text;
}

const UTFString* cPropertySections::find(const String& section, const String& name) const
{
    auto values = m_sections.find(section);
    if (values == m_sections.end())
        return nullptr;
    auto value = values->second.find(name);
    return value == values->second.end() ? nullptr : &value->second;
}
}
