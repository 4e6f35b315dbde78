#pragma once
#include "core/iXml.h"
#include "core/rukTypes.h"
#include "utils/fromString.h"
#include "utils/toString.h"

namespace ruk
{
// Logs that a layout element's attribute holds a value the UI refuses, naming the file:
// "Error: Layout 'file': attribute "name" of element "tag" <problem>".
void logLayoutError(iXml* xml, const String& attribute, const String& problem);

// Reads a number that drives a loop, a division or an allocation. A text that does not
// parse keeps the value; a number outside low to high is brought to the nearer end, and a
// number that is none (NaN) keeps the value; both are logged with logLayoutError.
template <class T>
void readLayoutNumber(iXml* xml, const String& attribute, T& value, T low, T high)
{
    T read = value;
    fromString(read, xml->getAttribute(attribute));
    if (read >= low && read <= high)
    {
        value = read;
        return;
    }
    const T used = read < low ? low : read > high ? high : value;
    logLayoutError(xml, attribute,
                   "is " + toString(read) + ", outside " + toString(low) + " to " + toString(high) + "; " +
                       toString(used) + " is used");
    value = used;
}
}
