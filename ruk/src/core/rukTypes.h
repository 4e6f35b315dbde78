#pragma once
// The engine's basic types.
#include <OgrePrerequisites.h>
#include <OgreString.h>
#include <OgreVector.h>
#include <OgreColourValue.h>
#include <OgreCommon.h>
#include <Overlay/OgreUTFString.h>
#include <cstdint>
#include <string>

namespace ruk
{
typedef Ogre::String String;
typedef Ogre::UTFString UTFString;
typedef std::wstring WString;
typedef float Float;
typedef int Int;
typedef unsigned int UInt;
typedef unsigned short UInt16;
typedef long Long;
typedef unsigned long ULong;
typedef bool Bool;
typedef Ogre::Vector2 Vector2;
typedef Ogre::Vector3 Vector3;
typedef Ogre::ColourValue Color;

// The resource group of every game archive, of the writable folder and of every
// resource the engine and the game look up.
extern const String RESOURCE_GROUP_GAME_DATA;
}
