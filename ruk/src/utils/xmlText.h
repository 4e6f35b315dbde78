#pragma once
// Helpers of every writer that builds XML text itself.
#include "core/rukTypes.h"

namespace ruk
{
// The text as XML attribute value or element text: the markup characters and every
// control character become references, so the parser gives back exactly this text.
String escapeXml(const String& text);
// True when the text can stand as an element or attribute name.
Bool isXmlName(const String& name);
}
