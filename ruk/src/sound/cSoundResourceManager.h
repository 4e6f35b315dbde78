#pragma once
#include "sound/cSoundResourceManagerBase.h"

namespace ruk
{
// Resources of the type "Sound": sounds played from memory.
class cSoundResourceManager : public cSoundResourceManagerBase<cSoundResourceManager>
{
public:
    cSoundResourceManager() : cSoundResourceManagerBase("Sound", false) {}
};
}
