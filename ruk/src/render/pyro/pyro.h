#pragma once
// The particle kit: a library that loads ".pyro" effect files, whose emitters simulate
// particles and draw them through the application's graphics device.
#include "render/pyro/pyroGraphics.h"
#include <cstdint>

namespace PyroParticles
{
const uint32_t PYRO_SDK_VERSION = 0x1010F;
// The library decodes effect images through DecodeImage and draws 24-byte vertices.
const int PYRO_OPTION_EXTERNAL_IMAGES = 2;

// How the library reads an effect file.
class IPyroFileIO
{
public:
    // Returns the number of bytes read.
    virtual int Read(void* buffer, int size) = 0;
    virtual int Write(const void* buffer, int size) = 0;
    // origin 0: from the start; 1: from the current position; 2: offset bytes back from the end.
    virtual int Seek(int offset, int origin) = 0;
    virtual int Tell() = 0;

protected:
    ~IPyroFileIO() = default;
};

class IPyroParticleEmitter
{
public:
    virtual ~IPyroParticleEmitter() = default;
    virtual const char* GetName() const = 0;
    virtual void Update(float dt) = 0;
    virtual void Render() = 0;
    // Forgets every particle and the emitter's age.
    virtual void Restart() = 0;
    // Particles live in the emitter's own space; Place and Scale map that space to the
    // screen: a point p is drawn at the place + the scale × p.
    // Emits count particles at once at the point.
    virtual void Emit(float x, float y, int count) = 0;
    // Where Update emits its particles.
    virtual void Move(float x, float y) = 0;
    virtual void Place(float x, float y) = 0;
    virtual void Scale(float factor) = 0;
    // Whether the emitter keeps making particles in Update.
    virtual void SetEmitting(bool emitting) = 0;
    virtual int GetParticleCount() const = 0;
    virtual float GetAge() const = 0;
    // The screen rectangle Render fills; false without particles.
    virtual bool GetBounds(float& left, float& top, float& right, float& bottom) const = 0;
};

class IPyroFile
{
public:
    // The textures of the file's particle shapes, made and released through the device.
    virtual void CreateTextures() = 0;
    virtual void DestroyTextures() = 0;
    virtual void Delete() = 0;
    virtual int GetNumEmitters() const = 0;
    // The file's own description of emitter index (owned by the file); null when there is none.
    virtual IPyroParticleEmitter* GetEmitter(int index) = 0;
    // A new emitter that the caller owns; throws for a name the file lacks.
    virtual IPyroParticleEmitter* CreateEmitter(const char* name) = 0;

protected:
    virtual ~IPyroFile() = default;
};

class IPyroParticleLibrary
{
public:
    virtual ~IPyroParticleLibrary() = default;
    virtual void Init(PyroGraphics::IDevice* device, int flags) = 0;
    // Releases the library's device objects.
    virtual void Done() = 0;
    virtual IPyroFile* LoadPyroFile(IPyroFileIO* file) = 0;
    // Particles drawn by one call of the device.
    virtual uint32_t GetParticleBatchSize() const = 0;
};

// Throws for any version other than PYRO_SDK_VERSION and any option but
// PYRO_OPTION_EXTERNAL_IMAGES.
IPyroParticleLibrary* CreateParticleLibrary(uint32_t version, int options);
void DestroyParticleLibrary(IPyroParticleLibrary* library);

// An image stored in an effect file, handed to DecodeImage.
class IPyroImageFile
{
public:
    virtual uint32_t GetSize() = 0;
    virtual uint32_t Read(void* buffer, uint32_t size) = 0;

protected:
    ~IPyroImageFile() = default;
};

struct CPyroImage
{
    uint32_t* pixels = nullptr; // A8R8G8B8, owned (delete[])
    uint32_t width = 0;
    uint32_t height = 0;
    ~CPyroImage() { delete[] pixels; }
};

// Supplied by the application: decodes the image into A8R8G8B8 pixels, replacing
// what the image held; throws when the file cannot be read or decoded.
bool DecodeImage(IPyroImageFile& file, CPyroImage& image);
}
