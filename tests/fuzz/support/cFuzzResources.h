#pragma once
#include "core/cXmlManager.h"
#include "resources/cMaskResourceManager.h"
#include "resources/iResourceManager.h"
#include "resources/sTextureInfo.h"

// The resources a view asks for without a render system: documents and masks of the group
// "GameData", no textures, fonts or models, no atlases; group requests do nothing. The
// masks the build renders are not among the data sources: a view that names one, or any
// mask while no mask manager is made, gets none and keeps its rectangle.
class cFuzzResources : public ruk::iResourceManager
{
public:
    ruk::Bool isAtlas(const ruk::String&) const override { return false; }
    const ruk::String& getAtlasName(const ruk::String& name) const override { return name; }
    const ruk::sTextureInfo& getTextureInfo(const ruk::String&) const override { return m_info; }
    Ogre::TexturePtr getTexture(const ruk::String&) override { return Ogre::TexturePtr(); }
    ruk::MaskPtr getMask(const ruk::String& name) override
    {
        ruk::cMaskResourceManager* masks = ruk::cMaskResourceManager::getSingletonPtr();
        if (!masks || !Ogre::ResourceGroupManager::getSingleton().resourceExists(ruk::RESOURCE_GROUP_GAME_DATA, name))
            return ruk::MaskPtr();
        ruk::MaskPtr mask = Ogre::static_pointer_cast<ruk::cMask>(
            masks->createOrRetrieve(name, ruk::RESOURCE_GROUP_GAME_DATA).first);
        mask->load();
        return mask;
    }
    Ogre::FontPtr getFont(const ruk::String&) override { return Ogre::FontPtr(); }
    Ogre::MeshPtr getMesh(const ruk::String&) override { return Ogre::MeshPtr(); }
    Ogre::SkeletonPtr getSkeleton(const ruk::String&) override { return Ogre::SkeletonPtr(); }
    ruk::cXmlResourcePtr getXml(const ruk::String& name) override
    {
        return ruk::cXmlManager::getSingletonPtr()->getXml(name);
    }
    ruk::Bool resourceExists(const ruk::String&) override { return false; }
    ruk::Bool resourceExistsInGroup(const ruk::String&, const ruk::String&) override { return false; }
    void loadResourceGroupFromXml(const ruk::String&) override {}
    void createResourceGroup(const ruk::String&) override {}
    void reservedGroupOperation(const ruk::String&) override {}
    void unloadResourceGroupIfLoaded(const ruk::String&) override {}
    void declareResource(const ruk::String&, ruk::eResourceType, const ruk::String&) override {}
    void declareResources(const ruk::tResourceList&, const ruk::String&) override {}
    void loadResourceGroup(const ruk::String&) override {}
    void unloadResourceGroup(const ruk::String&) override {}
    ruk::Bool isResourceGroupLoaded(const ruk::String&) override { return true; }
    ruk::tResourceNamesPtr getResourceNames() override { return std::make_shared<std::vector<ruk::String>>(); }
    void unloadUnusedTextures() override {}
    void returnFreeHeap() override {}
    void registerListener(const ruk::String&, ruk::iResourceGroupListener*) override {}
    void unregisterListener(ruk::iResourceGroupListener*) override {}
    void unregisterListener(const ruk::String&) override {}

private:
    ruk::sTextureInfo m_info;
};
