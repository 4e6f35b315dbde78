/*
 * Wraps OGRE textures and hardware buffers in the interfaces the particle kit expects, and gives
 * the kit a device that creates and draws with them. The kit receives each wrapper through the
 * pointer argument of a Create call and later passes it back to SetTexture() or RenderQuads2().
 * The device's scene, world matrix, lost-device and filtering hooks do nothing here.
 */
#pragma once
// The particle kit's graphics device on OGRE's render system, hardware buffers and
// texture manager. The kit draws through it inside the sprite pass, in virtual-screen
// coordinates.
#include "render/pyro/pyroGraphics.h"
#include <OgreBlendMode.h>
#include <OgreHardwareIndexBuffer.h>
#include <OgreHardwareVertexBuffer.h>
#include <OgreRenderOperation.h>
#include <OgreTexture.h>
#include <OgreTextureUnitState.h>

namespace Ogre { class RenderSystem; }

namespace PyroParticles
{
class CTexture_Ogre : public PyroGraphics::ITexture
{
public:
    // Reads its pixels from the kit's bitmap; explicit, so that a bitmap never turns into a
    // texture unnoticed.
    explicit CTexture_Ogre(const PyroGraphics::CBitmap& bitmap);
    ~CTexture_Ogre() override;

    int OnLostDevice() override { return 0; }
    int OnResetDevice() override { return 0; }
    // The kit's filter request is ignored, so changing it there has no effect on a draw.
    void SetFiltering(int, int) override {}

    const Ogre::TexturePtr& getTexture() const { return m_texture; }

private:
    // A shared reference: the OGRE texture lives at least as long as this wrapper.
    Ogre::TexturePtr m_texture;
};

class CVertexBuffer_Ogre : public PyroGraphics::IVertexBuffer2
{
public:
    CVertexBuffer_Ogre(const Ogre::HardwareVertexBufferSharedPtr& buffer, size_t vertexSize)
        : m_buffer(buffer), m_vertexSize(vertexSize)
    {
    }

    int OnLostDevice() override { return 0; }
    int OnResetDevice() override { return 0; }
    int Upload(const void* data, uint32_t offset, uint32_t bytes, uint32_t flags) override;

    const Ogre::HardwareVertexBufferSharedPtr& getBuffer() const { return m_buffer; }

private:
    Ogre::HardwareVertexBufferSharedPtr m_buffer;
    // Bytes per vertex as given at creation; the constructor does not compare it with the buffer's
    // own vertex size.
    size_t m_vertexSize;
};

class CIndexBuffer_Ogre : public PyroGraphics::IIndexBuffer
{
public:
    // The buffer must not be null, as its size is read in the initialiser list.
    explicit CIndexBuffer_Ogre(const Ogre::HardwareIndexBufferSharedPtr& buffer)
        : m_buffer(buffer), m_size(buffer->getSizeInBytes())
    {
    }

    int OnLostDevice() override { return 0; }
    int OnResetDevice() override { return 0; }
    int Lock() override;
    int Unlock() override;
    void* GetData() override { return m_locked; }

    const Ogre::HardwareIndexBufferSharedPtr& getBuffer() const { return m_buffer; }

private:
    Ogre::HardwareIndexBufferSharedPtr m_buffer;
    // Starts null, so GetData() has no memory to offer before the first Lock().
    void* m_locked = nullptr;
    size_t m_size;
};

class CGraphicsDevice_Ogre : public PyroGraphics::IDevice
{
public:
    // quads: the kit's particle batch size, the most quads one draw may hold.
    CGraphicsDevice_Ogre(Ogre::RenderSystem* renderSystem, uint32_t quads);
    ~CGraphicsDevice_Ogre() override;

    int BeginScene(int, int) override { return 0; }
    // Codes outside the blend table are refused (-1) and leave the blending as it was.
    int SetBlending(int source, int destination) override;
    int CreateVertexBuffer2(PyroGraphics::IVertexBuffer2** buffer, uint32_t vertices, uint32_t vertexSize,
                            uint32_t format, uint32_t flags) override;
    int CreateIndexBuffer(PyroGraphics::IIndexBuffer** buffer, uint32_t format, uint32_t indices,
                          uint32_t flags) override;
    int CreateTexture(PyroGraphics::ITexture** texture, PyroGraphics::CBitmap* bitmap, uint32_t flags) override;
    int CreateBitmap(PyroGraphics::CBitmap** bitmap, uint32_t* pixels, uint32_t width, uint32_t height,
                     uint32_t flags) override;
    // The matrix is dropped, so positions must reach the vertex buffer already in the coordinates
    // they are drawn in.
    int SetWorldMatrix(const float*) override { return 0; }
    int SetTexture(int stage, PyroGraphics::ITexture* texture) override;
    // More quads than the shared index buffer holds are refused (-1), nothing drawn.
    int RenderQuads2(PyroGraphics::IVertexBuffer2* buffer, int firstQuad, int quads, uint32_t flags) override;
    int EndScene() override { return 0; }
    void ConvertColor(const PyroGraphics::CColor& colour, uint32_t* packed) override;

    uint32_t getQuadCapacity() const { return m_quads; }
    // The draw the last RenderQuads2 made.
    const Ogre::RenderOperation& getRenderOperation() const { return m_renderOp; }

private:
    CIndexBuffer_Ogre* m_quadIndexBuffer;
    // Comes from OGRE's root in cPyroRoot::initialize(), so the device must not draw once the root
    // is gone.
    Ogre::RenderSystem* m_renderSystem;
    Ogre::RenderOperation m_renderOp;
    Ogre::LayerBlendModeEx m_colourBlend;
    Ogre::SamplerPtr m_sampler;
    uint32_t m_quads;
};
}
