/*
 * Keeps the engine's own record of resource groups and atlas pictures and leaves the loading
 * itself to OGRE's resource managers. initAtlases fills the atlas table that getAtlasName,
 * getTextureInfo and loadResourceGroupFromXml read, so atlas members are resolved only once it has
 * run. Declared resources go into m_groups; loadResourceGroup and unloadResourceGroup walk a
 * group's list there and set its flag in m_loadedGroups. A group's listener is found by the
 * group's name and told before and after the walk.
 */
#pragma once
#include "resources/iResourceManager.h"
#include "resources/sTextureInfo.h"
#include <OgreWorkQueue.h>
#include <map>

namespace ruk
{
class cMaskResourceManager;
class cMusicResourceManager;
class cSoundResourceManager;

// The engine's resource manager. Engine resource groups are lists kept here, not
// groups of OGRE: every resource lives in OGRE's group "GameData".
class cResourceManager : public iResourceManager,
                         public Ogre::WorkQueue::RequestHandler,
                         public Ogre::WorkQueue::ResponseHandler
{
public:
    cResourceManager();
    ~cResourceManager() override;

    Bool isAtlas(const String& name) const override;
    const String& getAtlasName(const String& name) const override;
    const sTextureInfo& getTextureInfo(const String& name) const override;
    Ogre::TexturePtr getTexture(const String& name) override;
    MaskPtr getMask(const String& name) override;
    Ogre::FontPtr getFont(const String& name) override;
    Ogre::MeshPtr getMesh(const String& name) override;
    Ogre::SkeletonPtr getSkeleton(const String& name) override;
    cXmlResourcePtr getXml(const String& name) override;
    Bool resourceExists(const String& name) override;
    Bool resourceExistsInGroup(const String& name, const String& groupName) override;
    void loadResourceGroupFromXml(const String& xmlPath) override;
    void createResourceGroup(const String& groupName) override;
    void reservedGroupOperation(const String& argument) override {}
    void unloadResourceGroupIfLoaded(const String& groupName) override;
    void declareResource(const String& resName, eResourceType resType, const String& groupName) override;
    void declareResources(const tResourceList& resources, const String& groupName) override;
    void loadResourceGroup(const String& groupName) override;
    void unloadResourceGroup(const String& groupName) override;
    Bool isResourceGroupLoaded(const String& groupName) override;
    tResourceNamesPtr getResourceNames() override;
    void unloadUnusedTextures() override;
    void returnFreeHeap() override;
    void registerListener(const String& groupName, iResourceGroupListener* listener) override;
    void unregisterListener(iResourceGroupListener* listener) override;
    void unregisterListener(const String& groupName) override;

    void initialize();
    void update(Float dt) {}
    void shutdown();
    void initAtlases();
    iResourceGroupListener* findListener(const String& groupName) const;

    // Group loading is synchronous: nothing is ever posted on the channel.
    Ogre::WorkQueue::Response* handleRequest(const Ogre::WorkQueue::Request* request,
                                             const Ogre::WorkQueue* queue) override;
    void handleResponse(const Ogre::WorkQueue::Response* response, const Ogre::WorkQueue* queue) override {}

    const String& getTypeName(eResourceType type) const;

private:
    // Name to type, so one group can hold a given name under one type only.
    typedef std::map<String, eResourceType> tGroupResources;

    // Throws when there is no such group; signature names the caller in the exception. The
    // reference stays valid while other groups are added, as map nodes do not move.
    tGroupResources& findGroup(const String& groupName, const char* signature);
    Bool isHeldByAnotherLoadedGroup(const String& resName, eResourceType resType, const String& groupName) const;
    Ogre::ResourceManager& resourceManagerOf(eResourceType type) const;

    // Keyed by the lower-cased picture name, so look-ups must lower-case theirs too.
    std::map<String, sTextureInfo> m_textureInfos;
    // At most one listener per group, held as a plain pointer: it must be unregistered before it
    // is destroyed.
    std::map<String, iResourceGroupListener*> m_listeners;
    std::map<String, tGroupResources> m_groups;
    // A group without an entry counts as not loaded.
    std::map<String, Bool> m_loadedGroups;
    // The name under which OGRE knows the manager of each type; resourceManagerOf depends on it.
    std::map<eResourceType, String> m_typeNames;
    // Turns the type attribute of group XML into the enum.
    std::map<String, eResourceType> m_resourceTypes;
    Ogre::uint16 m_channel;
    cMaskResourceManager* m_maskManager;
    cMusicResourceManager* m_musicManager;
    cSoundResourceManager* m_soundManager;
};
}
