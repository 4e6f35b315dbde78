/*
 * Maps a requested resource name to the spelling its group indexes, through a lower-case table
 * kept per group for the life of the program. An exact match never touches the table.
 */
#include "core/resourceNames.h"
#include "utils/fromString.h"
#include <OgreResourceGroupManager.h>
#include <unordered_map>

namespace ruk
{
namespace
{
typedef std::unordered_map<String, String> tNamesByLowerCase;

// Per group, the indexed names by their lower-case form; rebuilt when a name is missed,
// since locations may have been added since.
std::unordered_map<String, tNamesByLowerCase>& namesByGroup()
{
    static std::unordered_map<String, tNamesByLowerCase> names;
    return names;
}

const String* lookUp(const tNamesByLowerCase& names, const String& lower)
{
    auto found = names.find(lower);
    return found == names.end() ? nullptr : &found->second;
}
}

String findResourceName(const String& group, const String& name)
{
    Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
    if (!groups.resourceGroupExists(group) || groups.resourceExists(group, name))
        return name;
    const String lower = lowerCase(name);
    tNamesByLowerCase& names = namesByGroup()[group];
    if (const String* found = lookUp(names, lower))
        return *found;
    // A miss may only mean that the table is old, so it is refilled and searched once more. A name
    // that doesn't exist therefore costs a full listing on each call.
    names.clear();
    const Ogre::StringVectorPtr indexedNames = groups.listResourceNames(group);
    // emplace keeps the first entry: of "UI/a.png" and "ui/a.png" the one listed first wins.
    for (const String& indexed : *indexedNames)
        names.emplace(lowerCase(indexed), indexed);
    const String* found = lookUp(names, lower);
    return found ? *found : name;
}
}
