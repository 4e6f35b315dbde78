#pragma once
#include "core/iXml.h"
#include "utils/fromString.h"

namespace ruk
{
// Reads the element's attribute into the value; a missing attribute, or one that does not
// parse, leaves the value as it was.
template <class T>
void readAttribute(iXml* xml, const String& name, T& value)
{
    fromString(value, xml->getAttribute(name));
}
}
