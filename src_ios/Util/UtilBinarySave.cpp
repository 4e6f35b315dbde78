// The level save of the current profile.
#include "Util/Util.h"
#include "core/cProfile.h"
#include "core/callStack.h"
#include "core/iFileManager.h"
#include "core/log.h"
#include <OgreException.h>
#include <OgreString.h>

using namespace ruk;

String getBinarySaveName()
{
    RUK_TRY
    const cProfile* profile = cProfile::getSingletonPtr();
    if (!profile)
        OGRE_EXCEPT(Ogre::Exception::ERR_INVALID_STATE, "There is no current profile and so no level save",
                    "getBinarySaveName");
    // The save lies in the profiles folder itself, so it goes with the profile's other
    // files whatever the case of the folder's name.
    String name = profile->getProfileID() + ".save";
    Ogre::StringUtil::toLowerCase(name);
    return cProfile::getProfilesDir() + name;
    RUK_CATCH("ruk::String getBinarySaveName()")
}

Bool hasBinarySave()
{
    RUK_TRY
    return iFileManager::getSingletonPtr()->fileExists(getBinarySaveName());
    RUK_CATCH("ruk::Bool hasBinarySave()")
}

void deleteBinarySave()
{
    RUK_TRY
    const String name = getBinarySaveName();
    iFileManager* files = iFileManager::getSingletonPtr();
    if (files->fileExists(name) && !files->removeFile(name))
        logError("Can't remove the level save " + name);
    RUK_CATCH("void deleteBinarySave()")
}
