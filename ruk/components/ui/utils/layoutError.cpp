#include "ui/utils/layoutError.h"
#include "core/iXml.h"
#include "core/log.h"

namespace ruk
{
void logLayoutError(iXml* xml, const String& attribute, const String& problem)
{
    const String document = xml ? xml->getDocumentName() : String();
    logError("Layout '" + (document.empty() ? String("(unnamed)") : document) + "': attribute \"" + attribute +
             "\" " + problem);
}
}
