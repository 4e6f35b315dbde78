// The engine's resource groups and their listeners.
#include "resources/cResourceManager.h"
#include "core/cXmlResource.h"
#include "core/log.h"
#include "resources/iResourceGroupListener.h"
#include <OgreResourceGroupManager.h>
#include <OgreResourceManager.h>

namespace ruk
{
// Only declares what the XML lists; loading waits for loadResourceGroup. A group name already in
// use or an unknown resource type throws, and whatever was declared before that stays declared.
void cResourceManager::loadResourceGroupFromXml(const String& xmlPath)
{
    iXml* root = getXml(xmlPath)->getXml();
    tXmlList groups;
    root->getChildren("Group", groups);
    for (iXml* group : groups)
    {
        const String groupName = group->getAttribute("name");
        createResourceGroup(groupName);
        tXmlList resources;
        group->getChildren("Resource", resources);
        for (iXml* resource : resources)
        {
            String path = resource->getAttribute("path");
            const String& typeName = resource->getAttribute("type");
            auto type = m_resourceTypes.find(typeName);
            if (type == m_resourceTypes.end())
                OGRE_EXCEPT(Ogre::Exception::ERR_ITEM_NOT_FOUND, "Unknown resource type: " + typeName,
                            "void cResourceManager::loadResourceGroupFromXml(const String &xmlPath)");
            // An atlas member is declared as its atlas texture.
            if (type->second == RT_TEXTURE)
                path = getAtlasName(path);
            // Tested after the atlas lookup, so it is the atlas texture that has to exist, not the
            // picture packed in it. A missing resource costs a warning instead of failing the
            // whole group.
            if (!resourceExists(path))
            {
                logWarning("Resource '" + path + "' of group '" + groupName + "' is in no location, skipped");
                continue;
            }
            // Pictures can share an atlas. If a.png and b.png both lie in ui.png, the first
            // declares ui.png and the second finds it here; without this test declareResource
            // would throw.
            if (!m_groups[groupName].count(path))
                declareResource(path, type->second, groupName);
        }
    }
}

void cResourceManager::createResourceGroup(const String& groupName)
{
    if (m_groups.count(groupName))
        OGRE_EXCEPT(Ogre::Exception::ERR_DUPLICATE_ITEM, "Resource group with name " + groupName + " already exists",
                    "void cResourceManager::createResourceGroup(const String &groupName)");
    m_groups[groupName];
}

void cResourceManager::declareResource(const String& resName, eResourceType resType, const String& groupName)
{
    const char* signature =
        "void cResourceManager::declareResource(const String &resName, eResourceType resType, const String &groupName)";
    // A loaded group's list is frozen until the group is unloaded, so that unloadResourceGroup
    // walks the same resources that were loaded. Reading through [] also adds a false entry for a
    // new group, which means the same as no entry.
    if (m_loadedGroups[groupName])
        OGRE_EXCEPT(Ogre::Exception::ERR_INVALID_STATE,
                    "You are trying to declare resources in loaded resource group " + groupName, signature);
    // Creates the group if createResourceGroup was not called; a later createResourceGroup for
    // that name would then throw.
    tGroupResources& resources = m_groups[groupName];
    if (resources.count(resName))
        OGRE_EXCEPT(Ogre::Exception::ERR_DUPLICATE_ITEM,
                    "Resource '" + resName + "' already exist in group '" + groupName + "'", signature);
    resources[resName] = resType;
}

void cResourceManager::declareResources(const tResourceList& resources, const String& groupName)
{
    for (const auto& resource : resources)
        declareResource(resource.first, resource.second, groupName);
}

cResourceManager::tGroupResources& cResourceManager::findGroup(const String& groupName, const char* signature)
{
    auto group = m_groups.find(groupName);
    if (group == m_groups.end())
        OGRE_EXCEPT(Ogre::Exception::ERR_ITEM_NOT_FOUND, "There is no resource group " + groupName, signature);
    return group->second;
}

// Goes from the enum through its type name to the manager registered with OGRE under that name.
Ogre::ResourceManager& cResourceManager::resourceManagerOf(eResourceType type) const
{
    return *Ogre::ResourceGroupManager::getSingleton()._getResourceManager(getTypeName(type));
}

void cResourceManager::loadResourceGroup(const String& groupName)
{
    const tGroupResources& resources = findGroup(groupName, "void cResourceManager::loadResourceGroup(const String &groupName)");
    logMessage("Load: Resource group " + groupName);
    iResourceGroupListener* listener = findListener(groupName);
    if (listener)
        listener->resourceGroupLoadStarted(groupName, UInt(resources.size()));
    for (const auto& resource : resources)
        resourceManagerOf(resource.second).load(resource.first, RESOURCE_GROUP_GAME_DATA);
    if (listener)
        listener->resourceGroupLoadEnded(groupName);
    // Set last, so during resourceGroupLoadEnded a first load still reads as not loaded, and a
    // load that throws does not mark the group.
    m_loadedGroups[groupName] = true;
}

Bool cResourceManager::isHeldByAnotherLoadedGroup(const String& resName, eResourceType resType,
                                                  const String& groupName) const
{
    for (const auto& loaded : m_loadedGroups)
    {
        // The group's own flag is still true while it is being unloaded, so without this skip it
        // would count as its own holder if asked about itself.
        if (!loaded.second || loaded.first == groupName)
            continue;
        auto group = m_groups.find(loaded.first);
        if (group == m_groups.end())
            continue;
        auto resource = group->second.find(resName);
        // The type must match too: the same name under another type belongs to another OGRE
        // manager and is a different resource.
        if (resource != group->second.end() && resource->second == resType)
            return true;
    }
    return false;
}

// Say the groups menu and level both hold ui.png and both are loaded. Unloading level leaves
// ui.png alone; unloading menu afterwards finds no other loaded holder and unloads it. The count
// given to the listener covers the whole list, including resources that stay.
void cResourceManager::unloadResourceGroup(const String& groupName)
{
    const tGroupResources& resources =
        findGroup(groupName, "void cResourceManager::unloadResourceGroup(const String &groupName)");
    logMessage("Unload: Resource group " + groupName);
    iResourceGroupListener* listener = findListener(groupName);
    if (listener)
        listener->resourceGroupUnloadStarted(groupName, UInt(resources.size()));
    // A resource that a loaded group still holds stays loaded.
    for (const auto& resource : resources)
        if (!isHeldByAnotherLoadedGroup(resource.first, resource.second, groupName))
            resourceManagerOf(resource.second).unload(resource.first, RESOURCE_GROUP_GAME_DATA);
    if (listener)
        listener->resourceGroupUnloadEnded(groupName);
    m_loadedGroups[groupName] = false;
}

// Unlike unloadResourceGroup, this accepts a group that was never declared: its flag reads false
// and nothing happens.
void cResourceManager::unloadResourceGroupIfLoaded(const String& groupName)
{
    if (m_loadedGroups[groupName])
        unloadResourceGroup(groupName);
}

// Looks with find, so that asking adds no entry.
Bool cResourceManager::isResourceGroupLoaded(const String& groupName)
{
    auto loaded = m_loadedGroups.find(groupName);
    return loaded != m_loadedGroups.end() && loaded->second;
}

void cResourceManager::registerListener(const String& groupName, iResourceGroupListener* listener)
{
    if (m_listeners.count(groupName))
        OGRE_EXCEPT(Ogre::Exception::ERR_DUPLICATE_ITEM, "Listener for group " + groupName + "already registered",
                    "void cResourceManager::registerListener(const String &groupName, cResourceGroupListener *listener)");
    m_listeners[groupName] = listener;
}

// Compares pointers and drops one registration per call, the first in group-name order. The return
// must follow the erase, which leaves the iterator unusable for the loop's next step.
void cResourceManager::unregisterListener(iResourceGroupListener* listener)
{
    for (auto entry = m_listeners.begin(); entry != m_listeners.end(); ++entry)
        if (entry->second == listener)
        {
            m_listeners.erase(entry);
            return;
        }
    OGRE_EXCEPT(Ogre::Exception::ERR_ITEM_NOT_FOUND, "There are no registered listener",
                "void cResourceManager::unregisterListener(cResourceGroupListener *listener)");
}

void cResourceManager::unregisterListener(const String& groupName)
{
    // erase returns the number of entries removed, which is 0 for a group without a listener.
    if (!m_listeners.erase(groupName))
        OGRE_EXCEPT(Ogre::Exception::ERR_ITEM_NOT_FOUND, "There are no registered listener for group " + groupName,
                    "void cResourceManager::unregisterListener(const String &groupName)");
}

iResourceGroupListener* cResourceManager::findListener(const String& groupName) const
{
    auto found = m_listeners.find(groupName);
    return found == m_listeners.end() ? nullptr : found->second;
}
}
