// Masks: the input as a mask file and as a RAW picture that a mask is generated from; a
// loaded mask answers for pixels inside and outside.
#include "resources/cMask.h"
#include "resources/cMaskResourceManager.h"
#include "support/cFuzzEnvironment.h"
#include "support/fuzzTarget.h"

namespace
{
void loadMask(const char* name)
{
    try
    {
        ruk::MaskPtr mask = Ogre::static_pointer_cast<ruk::cMask>(
            ruk::cMaskResourceManager::getSingletonPtr()->createOrRetrieve(name, ruk::RESOURCE_GROUP_GAME_DATA).first);
        mask->load();
        const ruk::UInt width = mask->getWidth(), height = mask->getHeight();
        for (ruk::UInt y = 0; y <= height && y < 64; ++y)
            for (ruk::UInt x = 0; x <= width && x < 64; ++x)
                mask->isOpaque(x, y);
        mask->isOpaque(width ? width - 1 : 0, height ? height - 1 : 0);
        mask->isOpaque(0xFFFFFFFFu, 0xFFFFFFFFu);
    }
    catch (...)
    {
    }
}
}

RUK_FUZZ_TARGET(mask)
{
    cFuzzEnvironment& environment = cFuzzEnvironment::get();
    environment.replace("Fuzz/picture.mask", data, size);
    environment.replace("Fuzz/picture.rawimage", data, size);
    loadMask("Fuzz/picture.mask");
    loadMask("Fuzz/picture.rawimage");
    environment.reset();
}
