/*
 * Starts and stops the particle kit. initialize() needs OGRE's root with a render system already
 * chosen, and effects can load only between it and shutdown().
 */
#include "render/cPyroRoot.h"
#include "core/log.h"
#include "render/cGraphicsDevice_Ogre.h"
#include "render/cPyroResourceManager.h"
#include <OgreRoot.h>

namespace ruk
{
cPyroRoot::cPyroRoot() : m_library(nullptr), m_device(nullptr), m_resourceManager(nullptr) {}

cPyroRoot::~cPyroRoot() { shutdown(); }

void cPyroRoot::initialize()
{
    logMessage("-*- Initialize Pyro -*-");
    m_resourceManager = new cPyroResourceManager();
    m_library = PyroParticles::CreateParticleLibrary(PyroParticles::PYRO_SDK_VERSION,
                                                     PyroParticles::PYRO_OPTION_EXTERNAL_IMAGES);
    // Made after the library, which tells how many quads a batch may hold.
    m_device = new PyroParticles::CGraphicsDevice_Ogre(Ogre::Root::getSingleton().getRenderSystem(),
                                                       m_library->GetParticleBatchSize());
    m_library->Init(m_device, 0);
}

void cPyroRoot::shutdown()
{
    // The destructor calls this too, so a second call after an explicit shutdown ends here.
    if (!m_resourceManager && !m_library && !m_device)
        return;
    logMessage("-*- Shutdown Pyro -*-");
    if (m_library)
    {
        // The library was initialised with the device, so it finishes before the device is
        // deleted.
        m_library->Done();
        PyroParticles::DestroyParticleLibrary(m_library);
        m_library = nullptr;
    }
    delete m_device;
    m_device = nullptr;
    delete m_resourceManager;
    m_resourceManager = nullptr;
}
}
