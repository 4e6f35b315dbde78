#pragma once
// The particle kit's drawing boundary: the application answers IDevice and its objects.
// Results are 0 for success and -1 for failure; objects come back through out-pointers.
#include <cstdint>
#include <stdexcept>
#include <string>

namespace PyroParticles
{
// Every error of the kit.
class CPyroException : public std::runtime_error
{
public:
    explicit CPyroException(const std::string& text) : std::runtime_error(text) {}
    const char* GetText() const { return what(); }
};

namespace PyroGraphics
{
class CPyroGraphicsException : public CPyroException
{
public:
    CPyroGraphicsException(const std::string& text, int code) : CPyroException(text), m_code(code) {}
    int GetCode() const { return m_code; }

private:
    int m_code;
};

struct CColor
{
    float r, g, b, a;
};

// Vertex format bits of CreateVertexBuffer.
enum eVertexFormat : uint32_t
{
    VF_POSITION = 0x00001,
    VF_DIFFUSE = 0x00008,
    VF_NORMAL = 0x00010,
    VF_TEXCOORD = 0x10000,
};

// Blend codes of SetBlending.
enum eBlend
{
    BLEND_ZERO = 0,
    BLEND_ONE = 1,
    BLEND_DEST_COLOR = 2,
    BLEND_INV_DEST_COLOR = 3,
    BLEND_SRC_ALPHA = 4,
    BLEND_INV_SRC_ALPHA = 5,
    BLEND_DEST_ALPHA = 6,
    BLEND_INV_DEST_ALPHA = 7,
    BLEND_DISABLED = 8,
    BLEND_COUNT = 9,
};

class IDeviceObject
{
public:
    virtual int OnLostDevice() = 0;
    virtual int OnResetDevice() = 0;
    virtual ~IDeviceObject() = default;
};

class ITexture : public IDeviceObject
{
public:
    virtual void SetFiltering(int minification, int magnification) = 0;
};

class IVertexBuffer2 : public IDeviceObject
{
public:
    // Replaces the buffer's first bytes with the data.
    virtual int Upload(const void* data, uint32_t offset, uint32_t bytes, uint32_t flags) = 0;
};

class IIndexBuffer : public IDeviceObject
{
public:
    virtual int Lock() = 0;
    virtual int Unlock() = 0;
    virtual void* GetData() = 0;
};

// 32-bit A8R8G8B8 pixels, rows packed; the record only refers to them.
struct CBitmap
{
    uint32_t* pixels;
    uint32_t width;
    uint32_t height;
    uint32_t flags;
};

class IDevice
{
public:
    virtual int BeginScene(int width, int height) = 0;
    virtual int SetBlending(int source, int destination) = 0;
    // The kit's first vertex buffer form, kept for older devices.
    virtual int CreateVertexBuffer(IVertexBuffer2** buffer, uint32_t vertices, uint32_t usage, uint32_t format,
                                   uint32_t pool)
    {
        return -1;
    }
    virtual int CreateVertexBuffer2(IVertexBuffer2** buffer, uint32_t vertices, uint32_t vertexSize, uint32_t format,
                                    uint32_t flags) = 0;
    virtual int CreateIndexBuffer(IIndexBuffer** buffer, uint32_t format, uint32_t indices, uint32_t flags) = 0;
    virtual int CreateTexture(ITexture** texture, CBitmap* bitmap, uint32_t flags) = 0;
    virtual int CreateBitmap(CBitmap** bitmap, uint32_t* pixels, uint32_t width, uint32_t height, uint32_t flags) = 0;
    virtual int SetWorldMatrix(const float* matrix) = 0;
    virtual int SetTexture(int stage, ITexture* texture) = 0;
    virtual int DrawIndexed(IVertexBuffer2* vertices, IIndexBuffer* indices, int first, int count) { return -1; }
    // Quads of four vertices each from the start of the buffer.
    virtual int RenderQuads2(IVertexBuffer2* buffer, int firstQuad, int quads, uint32_t flags) = 0;
    virtual int EndScene() = 0;
    virtual void ConvertColor(const CColor& colour, uint32_t* packed) = 0;
    virtual ~IDevice() = default;
};
}
}
