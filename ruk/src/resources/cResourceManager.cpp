/*
 * Gives the game one place to fetch resources by name, passing each request to the OGRE or engine
 * manager of its type. Initialization creates the mask, music and sound managers, registers the
 * raw image codec and joins OGRE's work queue; shutdown takes all this down again. Both need a
 * living Ogre::Root, and masks can be fetched only between them. Most getters look in the game
 * data group and load on demand. Two further methods release what nothing holds any more.
 */
#include "resources/cResourceManager.h"
#include "core/callStack.h"
#include "core/cXmlManager.h"
#include "core/freeHeap.h"
#include "resources/cMaskResourceManager.h"
#include "resources/cRAWImageCodec.h"
#include "resources/iResourceGroupListener.h"
#include "resources/unloadUnheld.h"
#include "sound/cMusicResourceManager.h"
#include "sound/cSoundResourceManager.h"
#include <OgreMeshManager.h>
#include <OgreResourceGroupManager.h>
#include <OgreRoot.h>
#include <OgreSkeletonManager.h>
#include <OgreTextureManager.h>
#include <Overlay/OgreFontManager.h>

namespace ruk
{
namespace
{
const char* const CHANNEL_NAME = "RUK/ResourceManager";

// The cast is unchecked: T must be the class that the given manager creates.
template <class T>
Ogre::SharedPtr<T> loadAs(Ogre::ResourceManager& manager, const String& name)
{
    return Ogre::static_pointer_cast<T>(manager.load(name, RESOURCE_GROUP_GAME_DATA));
}
}

cResourceManager::cResourceManager()
    : m_channel(0), m_maskManager(nullptr), m_musicManager(nullptr), m_soundManager(nullptr)
{
    const std::pair<eResourceType, const char*> types[] = {
        {RT_TEXTURE, "Texture"}, {RT_MASK, "Mask"},   {RT_XML, "Xml"},   {RT_FONT, "Font"},
        {RT_MUSIC, "Music"},     {RT_SOUND, "Sound"}, {RT_MESH, "Mesh"}, {RT_SKELETON, "Skeleton"}};
    // Fills both directions from one table, so that name and type lookups can't disagree.
    for (const auto& type : types)
    {
        m_typeNames[type.first] = type.second;
        m_resourceTypes[type.second] = type.first;
    }
}

cResourceManager::~cResourceManager() {}

void cResourceManager::initialize()
{
    m_maskManager = new cMaskResourceManager();
    m_musicManager = new cMusicResourceManager();
    m_soundManager = new cSoundResourceManager();
    cRAWImageCodec::startup();
    Ogre::WorkQueue* queue = Ogre::Root::getSingleton().getWorkQueue();
    m_channel = queue->getChannel(CHANNEL_NAME);
    // The channel number must be fetched first, since both handlers are registered under it and
    // shutdown uses it to remove them.
    queue->addResponseHandler(m_channel, this);
    queue->addRequestHandler(m_channel, this);
    // Comes last, when the managers, the codec and the queue handlers are in place.
    initAtlases();
}

void cResourceManager::shutdown()
{
    Ogre::WorkQueue* queue = Ogre::Root::getSingleton().getWorkQueue();
    // Pending requests are dropped while the handlers are still registered; afterwards the queue
    // must not keep a pointer to this object.
    queue->abortRequestsByChannel(m_channel);
    queue->removeRequestHandler(m_channel, this);
    queue->removeResponseHandler(m_channel, this);
    cRAWImageCodec::shutdown();
    // Deleting a manager runs its destructor, which for masks unregisters the type from OGRE's
    // resource groups, so those must still exist here.
    delete m_maskManager;
    m_maskManager = nullptr;
    delete m_musicManager;
    m_musicManager = nullptr;
    delete m_soundManager;
    m_soundManager = nullptr;
}

// Does no work on the request: it answers at once with success and an empty result, leaving any
// effect to the response side. The queue takes over the returned object.
Ogre::WorkQueue::Response* cResourceManager::handleRequest(const Ogre::WorkQueue::Request* request,
                                                           const Ogre::WorkQueue*)
{
    return OGRE_NEW Ogre::WorkQueue::Response(request, true, Ogre::Any());
}

// Throws std::out_of_range for a type that the constructor's table doesn't list.
const String& cResourceManager::getTypeName(eResourceType type) const { return m_typeNames.at(type); }

Ogre::TexturePtr cResourceManager::getTexture(const String& name)
{
    // The name is first translated by getAtlasName, so the texture returned may bear another name
    // than the one asked for. It is loaded without extra mipmaps or gamma change, and PF_UNKNOWN
    // keeps the picture's own pixel format.
    return Ogre::TextureManager::getSingleton().load(getAtlasName(name), RESOURCE_GROUP_GAME_DATA, Ogre::TEX_TYPE_2D,
                                                     0, 1.0f, Ogre::PF_UNKNOWN, false);
}

MaskPtr cResourceManager::getMask(const String& name)
{
    // Dereferences the singleton unchecked, so the mask manager must already have been created by
    // initialize.
    return loadAs<cMask>(*cMaskResourceManager::getSingletonPtr(), name);
}

Ogre::FontPtr cResourceManager::getFont(const String& name)
{
    return loadAs<Ogre::Font>(Ogre::FontManager::getSingleton(), name);
}

Ogre::MeshPtr cResourceManager::getMesh(const String& name)
{
    // The buffers are static and write-only for the hardware; the two true arguments ask for
    // shadow copies, from which the vertex and index data can still be read back.
    return Ogre::MeshManager::getSingleton().load(name, RESOURCE_GROUP_GAME_DATA,
                                                  Ogre::HardwareBuffer::HBU_STATIC_WRITE_ONLY,
                                                  Ogre::HardwareBuffer::HBU_STATIC_WRITE_ONLY, true, true);
}

Ogre::SkeletonPtr cResourceManager::getSkeleton(const String& name)
{
    return loadAs<Ogre::Skeleton>(Ogre::SkeletonManager::getSingleton(), name);
}

cXmlResourcePtr cResourceManager::getXml(const String& name) { return cXmlManager::getSingletonPtr()->getXml(name); }

Bool cResourceManager::resourceExists(const String& name)
{
    return Ogre::ResourceGroupManager::getSingleton().resourceExistsInAnyGroup(name);
}

Bool cResourceManager::resourceExistsInGroup(const String& name, const String& groupName)
{
    // OGRE takes the group before the name, the reverse of this method's order.
    return Ogre::ResourceGroupManager::getSingleton().resourceExists(groupName, name);
}

tResourceNamesPtr cResourceManager::getResourceNames()
{
    // The false asks for files rather than directories.
    Ogre::StringVectorPtr names =
        Ogre::ResourceGroupManager::getSingleton().listResourceNames(RESOURCE_GROUP_GAME_DATA, false);
    // Copies the names into a list of the caller's own, which changes to the group don't affect.
    return std::make_shared<std::vector<String>>(names->begin(), names->end());
}

void cResourceManager::unloadUnusedTextures()
{
    // Without a render system there are no textures to unload.
    if (Ogre::TextureManager* textures = Ogre::TextureManager::getSingletonPtr())
        unloadUnheld(*textures);
}

void cResourceManager::returnFreeHeap()
{
    // The documents a left screen or level read and nothing holds go first: every document
    // once read stayed parsed for the rest of the game.
    if (cXmlManager* documents = cXmlManager::getSingletonPtr())
        unloadUnheld(*documents);
    // The qualifier is needed: without it the name would mean this method, which would call itself
    // forever.
    ruk::returnFreeHeap();
}
}
