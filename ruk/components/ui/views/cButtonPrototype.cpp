#include "ui/views/cButtonPrototype.h"

namespace ruk
{
// No button caches anything yet.
void cButtonPrototype::resetTopDeepButton() {}
}
