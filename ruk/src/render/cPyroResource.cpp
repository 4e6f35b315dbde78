/*
 * Loads an effect file through the particle kit, with this object serving as the kit's file
 * reader. loadImpl() opens the stream and hands itself to the library, which calls back into
 * Read(), Seek() and Tell(). The stream stays open until the resource unloads, and without one
 * these three answer 0.
 */
#include "render/cPyroResource.h"
#include "core/log.h"
#include "render/cPyroRoot.h"
#include <OgreResourceGroupManager.h>
#include <algorithm>

namespace ruk
{
cPyroResource::cPyroResource(Ogre::ResourceManager* creator, const String& name, Ogre::ResourceHandle handle,
                             const String& group, bool isManual, Ogre::ManualResourceLoader* loader)
    : Ogre::Resource(creator, name, handle, group, isManual, loader), m_file(nullptr)
{
}

// Unloads here because the base destructor can no longer reach this class's unloadImpl().
cPyroResource::~cPyroResource() { unload(); }

void cPyroResource::loadImpl()
{
    logMessage("Load pyro from file: " + mName);
    // Looked up in "GameData" whatever the resource's own group, then in every group.
    Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
    const String& group =
        groups.resourceExists(RESOURCE_GROUP_GAME_DATA, mName) ? RESOURCE_GROUP_GAME_DATA : Ogre::RGN_AUTODETECT;
    m_stream = groups.openResource(mName, group, this);
    Seek(0, 0);
    PyroParticles::IPyroFile* file = nullptr;
    try
    {
        cPyroRoot* root = cPyroRoot::getSingletonPtr();
        if (!root || !root->getLibrary())
            OGRE_EXCEPT(Ogre::Exception::ERR_INVALID_STATE, "The particle kit is not initialised",
                        "void cPyroResource::loadImpl()");
        // The file stays in a local until its textures exist, so m_file is only set by a complete
        // load and a failed one leaves nothing for createEmitter() to use.
        file = root->getLibrary()->LoadPyroFile(this);
        file->CreateTextures();
    }
    catch (...)
    {
        if (file)
            file->Delete();
        m_stream.reset();
        throw;
    }
    m_file = file;
}

void cPyroResource::unloadImpl()
{
    m_stream.reset();
    if (m_file)
    {
        m_file->DestroyTextures();
        m_file->Delete();
        m_file = nullptr;
    }
}

// The size of the file on disk or in its archive, not of the textures made from it.
size_t cPyroResource::calculateSize() const { return m_stream ? m_stream->size() : 0; }

PyroParticles::IPyroParticleEmitter* cPyroResource::createEmitter()
{
    if (!m_file)
        OGRE_EXCEPT(Ogre::Exception::ERR_INVALID_STATE, "Effect '" + mName + "' is not loaded",
                    "PyroParticles::IPyroParticleEmitter *cPyroResource::createEmitter()");
    // Emitters are created by name, so the first one is looked up only to learn its name.
    PyroParticles::IPyroParticleEmitter* first = m_file->GetEmitter(0);
    return m_file->CreateEmitter(first->GetName());
}

int cPyroResource::Read(void* buffer, int size)
{
    // A negative size would turn into a huge one in the cast to size_t.
    if (!m_stream || size <= 0)
        return 0;
    return int(m_stream->read(buffer, size_t(size)));
}

int cPyroResource::Seek(int offset, int origin)
{
    if (!m_stream)
        return 0;
    const long size = long(m_stream->size());
    long position;
    switch (origin)
    {
    case 0:
        position = offset;
        break;
    case 1:
        position = long(m_stream->tell()) + offset;
        break;
    case 2:
        // A positive offset counts back from the end.
        position = size - offset;
        break;
    default:
        position = 0;
        break;
    }
    // The kit never reaches outside the file.
    position = std::min(std::max(position, 0L), size);
    m_stream->seek(size_t(position));
    return int(position);
}

int cPyroResource::Tell() { return m_stream ? int(m_stream->tell()) : 0; }
}
