#pragma once

namespace ruk
{
// The kinds of resources the engine hands out. Each has OGRE's resource type name,
// which is also the "type" attribute of resource-group XML.
enum eResourceType
{
    RT_TEXTURE = 0,
    RT_MASK = 1,
    RT_XML = 2,
    RT_FONT = 3,
    RT_MUSIC = 4,
    RT_SOUND = 5,
    RT_MESH = 6,
    RT_SKELETON = 7
};
}
