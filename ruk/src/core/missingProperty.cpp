// Apart from the rest of the engine object: the readers of constants and settings are
// templates that every subsystem (the sound kit's tests among them) links without it.
#include "core/cEngine.h"
#include "core/log.h"

namespace ruk
{
void cEngine::logMissingProperty(const String& section, const String& name)
{
    logMessage("Can't get property '" + name + "' from section '" + section + "' set it to default");
}
}
