#pragma once
#include <OgreException.h>
#include <functional>
#include <string>

// The description of the OGRE exception the call throws; empty when it throws none.
inline std::string thrownDescription(const std::function<void()>& call)
{
    try
    {
        call();
    }
    catch (const Ogre::Exception& e)
    {
        return e.getDescription();
    }
    return "";
}
