#pragma once
// Pieces of the profile files' XML text.
#include "core/rukTypes.h"
#include "utils/xmlText.h"

namespace ruk
{
const String PROFILE_XML_DECLARATION = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
// The root of a property file; its attribute Name keeps the profile's name, so that a lost
// registry can list the profile again.
const String PROPERTIES_ROOT = "Props";

// name="value" followed by one space, the value escaped.
inline String profileAttribute(const String& name, const String& value)
{
    return name + "=\"" + escapeXml(value) + "\" ";
}
}
