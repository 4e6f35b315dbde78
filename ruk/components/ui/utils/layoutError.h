#pragma once
#include "core/rukTypes.h"

namespace ruk
{
class iXml;

// Logs that a layout element's attribute holds a value the UI refuses, naming the file:
// "Error: Layout 'file': attribute "name" <problem>".
void logLayoutError(iXml* xml, const String& attribute, const String& problem);
}
