// Particle effect files: loaded by the particle kit, their pictures decoded, and every
// emitter made, run for a few steps and drawn on a device that draws nothing.
#include "render/pyro/pyro.h"
#include "support/cFuzzEnvironment.h"
#include "support/fuzzTarget.h"
#include <algorithm>
#include <cstring>
#include <memory>

namespace
{
using namespace PyroParticles;

// An effect file in memory, read with the engine's seek rules (the kit never reaches
// outside the file).
class cMemoryFile : public IPyroFileIO
{
public:
    // Capped at 1 << 30 bytes, so the size fits the int that the interface counts in.
    cMemoryFile(const uint8_t* data, size_t size) : m_data(data), m_size(int(std::min<size_t>(size, 1 << 30))) {}
    // Cuts a request to what is left and returns the count: at position 90 of 100, asking for 20
    // gives 10. A negative size reads nothing.
    int Read(void* buffer, int size) override
    {
        const int count = std::max(0, std::min(size, m_size - m_position));
        std::memcpy(buffer, m_data + m_position, size_t(count));
        m_position += count;
        return count;
    }
    int Write(const void*, int) override { return 0; }
    // Origin 0 counts from the start and 1 from the current position; any other counts back from
    // the end, so offset 10 in 100 bytes leads to 90. The result is held between 0 and the size,
    // which Read relies on for its remaining count.
    int Seek(int offset, int origin) override
    {
        long position = origin == 0 ? offset : origin == 1 ? long(m_position) + offset : long(m_size) - offset;
        m_position = int(std::min(std::max(position, 0L), long(m_size)));
        return m_position;
    }
    int Tell() override { return m_position; }

private:
    const uint8_t* m_data;
    int m_size;
    int m_position = 0;
};

// One type stands in for both textures and vertex buffers, as neither has to keep what it is
// given.
struct cNullObject : PyroGraphics::ITexture, PyroGraphics::IVertexBuffer2
{
    int OnLostDevice() override { return 0; }
    int OnResetDevice() override { return 0; }
    void SetFiltering(int, int) override {}
    int Upload(const void*, uint32_t, uint32_t, uint32_t) override { return 0; }
};

// Accepts drawing calls without doing anything, but hands out real objects where the kit asks for
// a texture, vertex buffer or bitmap, since it calls methods on them or reads them later.
struct cNullDevice : PyroGraphics::IDevice
{
    int BeginScene(int, int) override { return 0; }
    int SetBlending(int, int) override { return 0; }
    int CreateVertexBuffer2(PyroGraphics::IVertexBuffer2** buffer, uint32_t, uint32_t, uint32_t, uint32_t) override
    {
        *buffer = new cNullObject();
        return 0;
    }
    // The one creation call that reports failure; it leaves the caller's pointer unset.
    int CreateIndexBuffer(PyroGraphics::IIndexBuffer**, uint32_t, uint32_t, uint32_t) override { return -1; }
    int CreateTexture(PyroGraphics::ITexture** texture, PyroGraphics::CBitmap*, uint32_t) override
    {
        *texture = new cNullObject();
        return 0;
    }
    int CreateBitmap(PyroGraphics::CBitmap** bitmap, uint32_t* pixels, uint32_t width, uint32_t height,
                     uint32_t flags) override
    {
        *bitmap = new PyroGraphics::CBitmap{pixels, width, height, flags};
        return 0;
    }
    int SetWorldMatrix(const float*) override { return 0; }
    int SetTexture(int, PyroGraphics::ITexture*) override { return 0; }
    int RenderQuads2(PyroGraphics::IVertexBuffer2*, int, int, uint32_t) override { return 0; }
    int EndScene() override { return 0; }
    // Writes a value all the same, so the caller never reads an uninitialised colour.
    void ConvertColor(const PyroGraphics::CColor&, uint32_t* packed) override { *packed = 0; }
};

// Creates and initialises the kit on first use, then returns the same one for each input. The
// device is static because the kit is given its address and outlives this call.
IPyroParticleLibrary& library()
{
    static cNullDevice device;
    static IPyroParticleLibrary* made = [] {
        IPyroParticleLibrary* kit = CreateParticleLibrary(PYRO_SDK_VERSION, PYRO_OPTION_EXTERNAL_IMAGES);
        kit->Init(&device, 0);
        return kit;
    }();
    return *made;
}
}

RUK_FUZZ_TARGET(pyro)
{
    // Called for its effect alone: the environment has to exist before the kit is used.
    cFuzzEnvironment::get();
    cMemoryFile file(data, size);
    // Declared outside the try block so that the effect can still be deleted after an exception;
    // it stays null if loading throws.
    IPyroFile* effect = nullptr;
    try
    {
        effect = library().LoadPyroFile(&file);
        try
        {
            effect->CreateTextures();
        }
        catch (...)
        {
            // The emitters still run without their pictures.
        }
        for (int i = 0; i < effect->GetNumEmitters(); ++i)
        {
            // Owned by the loop body, so each emitter is gone before the effect it came from is
            // deleted.
            std::unique_ptr<IPyroParticleEmitter> emitter(effect->CreateEmitter(effect->GetEmitter(i)->GetName()));
            emitter->Move(10, 20);
            // A zero step, usual ones and two long jumps, drawn after each: about 3.5 seconds in
            // all.
            for (float step : {0.0f, 0.016f, 0.5f, 3.0f, 0.016f})
            {
                emitter->Update(step);
                emitter->Render();
            }
            // Emits once more after those steps, then updates and draws, so the new particles go
            // through both as well.
            emitter->Emit(0, 0, 1000);
            emitter->Update(0.1f);
            emitter->Render();
        }
    }
    catch (...)
    {
    }
    if (effect)
        effect->Delete();
}
