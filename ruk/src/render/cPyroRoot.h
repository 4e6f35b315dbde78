#pragma once
#include "core/rukTypes.h"
#include "render/pyro/pyro.h"
#include "utils/cSingleton.h"

namespace PyroParticles { class CGraphicsDevice_Ogre; }

namespace ruk
{
class cPyroResourceManager;

// Joins the particle kit to OGRE: owns the kit's library, its graphics device and the
// manager of the "Pyro" resources.
class cPyroRoot : public cSingleton<cPyroRoot>
{
public:
    cPyroRoot();
    ~cPyroRoot() override;

    void initialize();
    void shutdown();
    PyroParticles::IPyroParticleLibrary* getLibrary() const { return m_library; }
    PyroParticles::CGraphicsDevice_Ogre* getDevice() const { return m_device; }

private:
    PyroParticles::IPyroParticleLibrary* m_library;
    PyroParticles::CGraphicsDevice_Ogre* m_device;
    cPyroResourceManager* m_resourceManager;
};
}
