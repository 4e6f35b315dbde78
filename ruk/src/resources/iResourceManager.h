/*
 * Gives the rest of the engine one abstract interface to resources, reached through cSingleton, so
 * that callers need not include the implementing class. Single resources are asked for by name.
 * Groups have an order of calls: declare the resources, by hand or from XML, register a listener
 * if one is wanted, then load, and unload again before declaring more.
 */
#pragma once
#include "core/rukTypes.h"
#include "resources/cMask.h"
#include "resources/eResourceType.h"
#include "utils/cSingleton.h"
#include <OgreFont.h>
#include <OgreMesh.h>
#include <OgreSkeleton.h>
#include <OgreTexture.h>
#include <list>
#include <memory>
#include <utility>
#include <vector>

namespace ruk
{
class iResourceGroupListener;
struct sTextureInfo;
class cXmlResource;
typedef Ogre::SharedPtr<cXmlResource> cXmlResourcePtr;

// Pairs of resource name and type, as declareResources takes them.
typedef std::list<std::pair<String, eResourceType>> tResourceList;
typedef std::shared_ptr<std::vector<String>> tResourceNamesPtr;

// The engine's single entry to resources: textures (atlas-aware), masks, fonts, meshes,
// skeletons and XML documents by name, and the engine's resource groups.
class iResourceManager : public cSingleton<iResourceManager>
{
public:
    ~iResourceManager() override {}

    virtual Bool isAtlas(const String& name) const = 0;
    // Gives back the name itself when it is in no atlas, so it can be called for any texture.
    virtual const String& getAtlasName(const String& name) const = 0;
    // Throws for a picture in no atlas; the reference points into the manager's table.
    virtual const sTextureInfo& getTextureInfo(const String& name) const = 0;
    virtual Ogre::TexturePtr getTexture(const String& name) = 0;
    virtual MaskPtr getMask(const String& name) = 0;
    virtual Ogre::FontPtr getFont(const String& name) = 0;
    virtual Ogre::MeshPtr getMesh(const String& name) = 0;
    virtual Ogre::SkeletonPtr getSkeleton(const String& name) = 0;
    virtual cXmlResourcePtr getXml(const String& name) = 0;
    virtual Bool resourceExists(const String& name) = 0;
    virtual Bool resourceExistsInGroup(const String& name, const String& groupName) = 0;
    virtual void loadResourceGroupFromXml(const String& xmlPath) = 0;
    virtual void createResourceGroup(const String& groupName) = 0;
    virtual void reservedGroupOperation(const String& argument) = 0;
    virtual void unloadResourceGroupIfLoaded(const String& groupName) = 0;
    // Throws when the group is loaded or already has a resource of this name, whatever its type.
    virtual void declareResource(const String& resName, eResourceType resType, const String& groupName) = 0;
    virtual void declareResources(const tResourceList& resources, const String& groupName) = 0;
    virtual void loadResourceGroup(const String& groupName) = 0;
    virtual void unloadResourceGroup(const String& groupName) = 0;
    virtual Bool isResourceGroupLoaded(const String& groupName) = 0;
    virtual tResourceNamesPtr getResourceNames() = 0;
    virtual void unloadUnusedTextures() = 0;
    // Gives the heap freed by a screen or level taken down back to the system.
    virtual void returnFreeHeap() = 0;
    // A second listener for the same group is refused with an exception; unregister the first one
    // before.
    virtual void registerListener(const String& groupName, iResourceGroupListener* listener) = 0;
    virtual void unregisterListener(iResourceGroupListener* listener) = 0;
    virtual void unregisterListener(const String& groupName) = 0;
};
}
