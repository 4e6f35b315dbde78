/*
 * Puts one layout error together for the log: a null xml or empty document name reads as
 * "(unnamed)", and an empty element name drops the "of element" part.
 */
#include "ui/utils/layoutError.h"
#include "core/iXml.h"
#include "core/log.h"

namespace ruk
{
void logLayoutError(iXml* xml, const String& attribute, const String& problem)
{
    const String document = xml ? xml->getDocumentName() : String();
    const String element = xml ? xml->getElementName() : String();
    logError("Layout '" + (document.empty() ? String("(unnamed)") : document) + "': attribute \"" + attribute +
             "\" " + (element.empty() ? String() : "of element \"" + element + "\" ") + problem);
}
}
