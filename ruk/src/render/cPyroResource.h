#pragma once
#include "core/rukTypes.h"
#include "render/pyro/pyro.h"
#include <OgreDataStream.h>
#include <OgreResource.h>

namespace ruk
{
// One loaded ".pyro" effect file; the particle kit reads it through this object.
class cPyroResource : public Ogre::Resource, public PyroParticles::IPyroFileIO
{
public:
    cPyroResource(Ogre::ResourceManager* creator, const String& name, Ogre::ResourceHandle handle,
                  const String& group, bool isManual = false, Ogre::ManualResourceLoader* loader = nullptr);
    ~cPyroResource() override;

    // A new emitter of the file's first emitter; the caller owns it. It stays valid
    // while the resource stays loaded.
    PyroParticles::IPyroParticleEmitter* createEmitter();

    int Read(void* buffer, int size) override;
    int Write(const void* buffer, int size) override { return 0; }
    int Seek(int offset, int origin) override;
    int Tell() override;

protected:
    void loadImpl() override;
    void unloadImpl() override;
    size_t calculateSize() const override;

private:
    Ogre::DataStreamPtr m_stream;
    PyroParticles::IPyroFile* m_file;
};

typedef Ogre::SharedPtr<cPyroResource> cPyroResourcePtr;
}
