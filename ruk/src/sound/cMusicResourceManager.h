#pragma once
#include "sound/cSoundResourceManagerBase.h"

namespace ruk
{
// Resources of the type "Music": streamed sounds.
class cMusicResourceManager : public cSoundResourceManagerBase<cMusicResourceManager>
{
public:
    cMusicResourceManager() : cSoundResourceManagerBase("Music", true) {}
};
}
