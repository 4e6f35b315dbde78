#pragma once
#include <OgreException.h>
#include <functional>
#include <string>

// The description of the OGRE exception the call throws, or the error trace the engine
// throws as a text once a failure passed one of its guarded methods; empty when it throws
// none.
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
    catch (const std::string& trace)
    {
        return trace;
    }
    return "";
}
