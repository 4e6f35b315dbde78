/*
 * Turns the path of a unit picture into that of its mask by swapping folder and extension, then
 * loads the mask only if the game data holds it.
 */
#include "Units/unitPictureMask.h"
#include "resources/iResourceManager.h"

using namespace ruk;

namespace
{
const String PICTURES = "textures/units/", PICTURE_END = ".png";
const String MASKS = "masks/units/", MASK_END = ".mask";
}

MaskPtr unitPictureMask(const String& picture)
{
    iResourceManager* resources = iResourceManager::getSingletonPtr();
    // The length test comes first because a path shorter than the extension would make the
    // unsigned start position below wrap around.
    if (!resources || picture.size() <= PICTURES.size() + PICTURE_END.size() ||
        picture.compare(0, PICTURES.size(), PICTURES) != 0 ||
        picture.compare(picture.size() - PICTURE_END.size(), PICTURE_END.size(), PICTURE_END) != 0)
        return MaskPtr();
    const String mask = MASKS +
                        picture.substr(PICTURES.size(), picture.size() - PICTURES.size() - PICTURE_END.size()) +
                        MASK_END;
    if (!resources->resourceExistsInGroup(mask, RESOURCE_GROUP_GAME_DATA))
        return MaskPtr();
    return resources->getMask(mask);
}
