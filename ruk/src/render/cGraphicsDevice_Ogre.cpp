/*
 * Draws PyroParticles' quads through OGRE's render system. The constructor fills one index buffer
 * for a fixed number of quads; CreateVertexBuffer2 sets the vertex layout, and RenderQuads2 joins
 * the two in a single render operation that is reused for each draw. SetBlending and SetTexture
 * change the render system's state, so they have to come before the draw they are meant for. The
 * device's int methods report failure as -1, while the constructor and DecodeImage throw.
 */
#include "render/cGraphicsDevice_Ogre.h"
#include "render/pyro/pyro.h"
#include "core/log.h"
#include "core/rukTypes.h"
#include <OgreHardwareBufferManager.h>
#include <OgreImage.h>
#include <OgreNameGenerator.h>
#include <OgreRenderSystem.h>
#include <OgreTextureManager.h>
#include <cstring>

namespace PyroParticles
{
namespace
{
// Indexed by the blend codes passed to SetBlending, so the order matters: code 4 is the source
// alpha and 5 its complement.
const Ogre::SceneBlendFactor BLEND_FACTORS[PyroGraphics::BLEND_COUNT] = {
    Ogre::SBF_ZERO,
    Ogre::SBF_ONE,
    Ogre::SBF_DEST_COLOUR,
    Ogre::SBF_ONE_MINUS_DEST_COLOUR,
    Ogre::SBF_SOURCE_ALPHA,
    Ogre::SBF_ONE_MINUS_SOURCE_ALPHA,
    Ogre::SBF_DEST_ALPHA,
    Ogre::SBF_ONE_MINUS_DEST_ALPHA,
    Ogre::SBF_ZERO,
};

// Guards the index into BLEND_FACTORS; a negative code or one from BLEND_COUNT on is refused.
bool isBlendCode(int code) { return code >= 0 && code < PyroGraphics::BLEND_COUNT; }

// x & (x - 1) clears the lowest set bit, which leaves 0 only for a power of two: 64 & 63 is 0, 96
// & 95 is 64. Zero itself is excluded.
bool isPowerOfTwo(uint32_t x) { return x != 0 && (x & (x - 1)) == 0; }

// One generator for all textures, since names have to be unique within the texture manager.
Ogre::NameGenerator& textureNames()
{
    static Ogre::NameGenerator names("PyroTexture_");
    return names;
}
}

CTexture_Ogre::CTexture_Ogre(const PyroGraphics::CBitmap& bitmap)
{
    Ogre::Image image;
    // The image only wraps the bitmap's pixels; the false keeps it from deleting them.
    image.loadDynamicImage(reinterpret_cast<Ogre::uchar*>(bitmap.pixels), bitmap.width, bitmap.height, 1,
                           Ogre::PF_A8R8G8B8, false, 1, 0);
    // Only logged: the texture is created all the same.
    if (!isPowerOfTwo(bitmap.width) || !isPowerOfTwo(bitmap.height))
        ruk::logMessage("Error: Texture in pyro file has none power of two size. Texture size is: " +
                        std::to_string(bitmap.width) + "x" + std::to_string(bitmap.height));
    m_texture = Ogre::TextureManager::getSingleton().loadImage(textureNames().generate(),
                                                               ruk::RESOURCE_GROUP_GAME_DATA, image,
                                                               Ogre::TEX_TYPE_2D, 0, 1.0f, false, Ogre::PF_UNKNOWN,
                                                               false);
}

CTexture_Ogre::~CTexture_Ogre()
{
    // The texture manager can be gone already when OGRE was shut down first; then only the
    // reference is dropped.
    if (Ogre::TextureManager* textures = Ogre::TextureManager::getSingletonPtr())
        textures->unload(m_texture->getHandle());
    m_texture.reset();
}

// Writes from the start of the buffer. The unnamed arguments are ignored; only the byte count
// limits the copy.
int CVertexBuffer_Ogre::Upload(const void* data, uint32_t, uint32_t bytes, uint32_t)
{
    if (bytes > m_buffer->getSizeInBytes())
        return -1;
    // Discarding lets the driver hand out fresh memory instead of waiting for draws that still
    // read the old. The former content is lost, so each upload has to bring all the vertices the
    // next draw uses.
    void* target = m_buffer->lock(0, bytes, Ogre::HardwareBuffer::HBL_DISCARD);
    if (!target)
        return -1;
    std::memcpy(target, data, bytes);
    m_buffer->unlock();
    return 0;
}

int CIndexBuffer_Ogre::Lock()
{
    // The pointer also marks the buffer as locked: Unlock refuses without it and resets it.
    m_locked = m_buffer->lock(Ogre::HardwareBuffer::HBL_NORMAL);
    return m_locked ? 0 : -1;
}

int CIndexBuffer_Ogre::Unlock()
{
    if (!m_locked)
        return -1;
    m_buffer->unlock();
    m_locked = nullptr;
    return 0;
}

CGraphicsDevice_Ogre::CGraphicsDevice_Ogre(Ogre::RenderSystem* renderSystem, uint32_t quads)
    : m_quadIndexBuffer(nullptr), m_renderSystem(renderSystem), m_quads(quads)
{
    m_renderOp.operationType = Ogre::RenderOperation::OT_TRIANGLE_LIST;
    m_renderOp.useIndexes = true;
    m_renderOp.numberOfInstances = 1;
    // Texture colour times vertex colour: a pure red vertex lets only the red of a texel through.
    // SetTexture applies this to unit 0.
    m_colourBlend.blendType = Ogre::LBT_COLOUR;
    m_colourBlend.operation = Ogre::LBX_MODULATE;
    m_colourBlend.source1 = Ogre::LBS_TEXTURE;
    m_colourBlend.source2 = Ogre::LBS_DIFFUSE;
    m_colourBlend.colourArg1 = Ogre::ColourValue::White;
    m_colourBlend.colourArg2 = Ogre::ColourValue::White;

    PyroGraphics::IIndexBuffer* indices = nullptr;
    // 16-bit indices reach 65536 vertices, so at most 16384 quads.
    if (quads == 0 || quads > 16384 || CreateIndexBuffer(&indices, 0, quads * 6, 0) != 0 || indices->Lock() != 0)
    {
        // Null when the count was refused or the creation failed, which delete accepts; set when
        // only the lock failed.
        delete indices;
        throw PyroGraphics::CPyroGraphicsException("Can't create quad index buffer", -1);
    }
    m_quadIndexBuffer = static_cast<CIndexBuffer_Ogre*>(indices);
    uint16_t* index = static_cast<uint16_t*>(indices->GetData());
    for (uint32_t quad = 0; quad < quads; ++quad)
    {
        // Four vertices and two triangles a quad, (0, 2, 3) and (0, 1, 2): quad 1 gets 4, 6, 7, 4,
        // 5, 6. The last possible quad, 16383, starts at 65532 and ends at 65535, the largest
        // 16-bit index.
        const uint16_t v = uint16_t(quad * 4);
        const uint16_t six[6] = {v, uint16_t(v + 2), uint16_t(v + 3), v, uint16_t(v + 1), uint16_t(v + 2)};
        std::memcpy(index + quad * 6, six, sizeof(six));
    }
    indices->Unlock();

    m_renderOp.vertexData = OGRE_NEW Ogre::VertexData();
    m_renderOp.indexData = OGRE_NEW Ogre::IndexData();
    m_sampler = Ogre::TextureManager::getSingleton().createSampler();
    // No mip filter, as CTexture_Ogre asks for no mipmaps. Clamping keeps the opposite edge of a
    // texture from bleeding in at a quad's border.
    m_sampler->setFiltering(Ogre::FO_LINEAR, Ogre::FO_LINEAR, Ogre::FO_NONE);
    m_sampler->setAddressingMode(Ogre::TAM_CLAMP);
}

CGraphicsDevice_Ogre::~CGraphicsDevice_Ogre()
{
    // A render operation does not own its vertex and index data, so the device deletes what its
    // constructor made.
    OGRE_DELETE m_renderOp.vertexData;
    OGRE_DELETE m_renderOp.indexData;
    delete m_quadIndexBuffer;
}

int CGraphicsDevice_Ogre::SetBlending(int source, int destination)
{
    if (!isBlendCode(source) || !isBlendCode(destination))
        return -1;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    // Keeps the colour write mask of the sprite pass.
    m_renderSystem->_setSceneBlending(BLEND_FACTORS[source], BLEND_FACTORS[destination], Ogre::SBO_ADD);
#pragma GCC diagnostic pop
    return 0;
}

int CGraphicsDevice_Ogre::CreateVertexBuffer2(PyroGraphics::IVertexBuffer2** buffer, uint32_t vertices, uint32_t,
                                              uint32_t format, uint32_t)
{
    // The device has just this one declaration, so the buffers it draws have to share the format
    // passed last.
    Ogre::VertexDeclaration* declaration = m_renderOp.vertexData->vertexDeclaration;
    declaration->removeAllElements();
    size_t offset = 0;
    // The elements lie in this fixed order, and the uploaded vertices have to match it. Position,
    // diffuse and texture coordinates take 12 + 4 + 8 = 24 bytes.
    if (format & PyroGraphics::VF_POSITION)
        offset += declaration->addElement(0, offset, Ogre::VET_FLOAT3, Ogre::VES_POSITION).getSize();
    if (format & PyroGraphics::VF_NORMAL)
        offset += declaration->addElement(0, offset, Ogre::VET_FLOAT3, Ogre::VES_NORMAL).getSize();
    if (format & PyroGraphics::VF_DIFFUSE)
        offset += declaration->addElement(0, offset, Ogre::VertexElement::getBestColourVertexElementType(),
                                          Ogre::VES_DIFFUSE)
                      .getSize();
    if (format & PyroGraphics::VF_TEXCOORD)
        offset += declaration->addElement(0, offset, Ogre::VET_FLOAT2, Ogre::VES_TEXTURE_COORDINATES).getSize();
    const size_t vertexSize = declaration->getVertexSize(0);
    Ogre::HardwareVertexBufferSharedPtr hardware = Ogre::HardwareBufferManager::getSingleton().createVertexBuffer(
        vertexSize, vertices, Ogre::HardwareBuffer::HBU_STATIC_WRITE_ONLY, false);
    *buffer = new CVertexBuffer_Ogre(hardware, vertexSize);
    return 0;
}

int CGraphicsDevice_Ogre::CreateIndexBuffer(PyroGraphics::IIndexBuffer** buffer, uint32_t, uint32_t indices, uint32_t)
{
    *buffer = nullptr;
    Ogre::HardwareIndexBufferSharedPtr hardware;
    // The exception becomes a return code, which the constructor tests; the buffer pointer is null
    // then.
    try
    {
        hardware = Ogre::HardwareBufferManager::getSingleton().createIndexBuffer(
            Ogre::HardwareIndexBuffer::IT_16BIT, indices, Ogre::HardwareBuffer::HBU_WRITE_ONLY, false);
    }
    catch (const Ogre::Exception&)
    {
        return -1;
    }
    if (!hardware)
        return -1;
    *buffer = new CIndexBuffer_Ogre(hardware);
    return 0;
}

int CGraphicsDevice_Ogre::CreateTexture(PyroGraphics::ITexture** texture, PyroGraphics::CBitmap* bitmap, uint32_t)
{
    *texture = new CTexture_Ogre(*bitmap);
    return 0;
}

// Keeps the caller's pixel pointer without copying, so the pixels have to stay valid while the
// bitmap is in use.
int CGraphicsDevice_Ogre::CreateBitmap(PyroGraphics::CBitmap** bitmap, uint32_t* pixels, uint32_t width,
                                       uint32_t height, uint32_t flags)
{
    *bitmap = new PyroGraphics::CBitmap{pixels, width, height, flags};
    return 0;
}

int CGraphicsDevice_Ogre::SetTexture(int, PyroGraphics::ITexture* texture)
{
    // The cast is unchecked: the texture has to be one made by CreateTexture. Null is allowed and
    // turns unit 0 off.
    const CTexture_Ogre* own = static_cast<CTexture_Ogre*>(texture);
    static const Ogre::TexturePtr none;
    const Ogre::TexturePtr& bound = own ? own->getTexture() : none;
    m_renderSystem->_setTexture(0, bool(bound), bound);
    m_renderSystem->_setSampler(0, *m_sampler);
    m_renderSystem->_setTextureBlendMode(0, m_colourBlend);
    return 0;
}

int CGraphicsDevice_Ogre::RenderQuads2(PyroGraphics::IVertexBuffer2* buffer, int, int quads, uint32_t)
{
    // Tested before the buffer, so a draw of nothing succeeds even with a null buffer.
    if (quads == 0)
        return 0;
    // The shared index buffer covers m_quads quads; the next test does the same for the vertices.
    // Beyond either, the draw would read past a buffer's end.
    if (quads < 0 || uint32_t(quads) > m_quads || !buffer)
        return -1;
    const CVertexBuffer_Ogre* vertices = static_cast<CVertexBuffer_Ogre*>(buffer);
    if (size_t(quads) * 4 > vertices->getBuffer()->getNumVertices())
        return -1;
    m_renderOp.vertexData->vertexBufferBinding->setBinding(0, vertices->getBuffer());
    m_renderOp.vertexData->vertexStart = 0;
    // Ten quads draw 40 vertices through 60 indices.
    m_renderOp.vertexData->vertexCount = size_t(quads) * 4;
    m_renderOp.indexData->indexBuffer = m_quadIndexBuffer->getBuffer();
    m_renderOp.indexData->indexStart = 0;
    m_renderOp.indexData->indexCount = size_t(quads) * 6;
    if (m_renderSystem)
        m_renderSystem->_render(m_renderOp);
    return 0;
}

// Packs with the same element type that CreateVertexBuffer2 declares for the diffuse colour, so
// the channel order agrees with the render system's.
void CGraphicsDevice_Ogre::ConvertColor(const PyroGraphics::CColor& colour, uint32_t* packed)
{
    *packed = Ogre::VertexElement::convertColourValue(Ogre::ColourValue(colour.r, colour.g, colour.b, colour.a),
                                                      Ogre::VertexElement::getBestColourVertexElementType());
}

bool DecodeImage(IPyroImageFile& file, CPyroImage& image)
{
    const uint32_t size = file.GetSize();
    Ogre::MemoryDataStreamPtr bytes(new Ogre::MemoryDataStream(size));
    // A short read throws a string, not an exception class, so a handler has to catch that type.
    if (file.Read(bytes->getPtr(), size) < size)
        throw ruk::String("Error to read pyro image file");
    Ogre::DataStreamPtr stream = bytes;
    Ogre::Image decoded;
    // No type is passed, so OGRE recognises the file format from the data.
    decoded.load(stream);
    uint32_t* pixels = new uint32_t[size_t(decoded.getWidth()) * decoded.getHeight()];
    Ogre::PixelUtil::bulkPixelConversion(decoded.getPixelBox(),
                                         Ogre::PixelBox(decoded.getWidth(), decoded.getHeight(), 1,
                                                        Ogre::PF_A8R8G8B8, pixels));
    // The old pixels go only after decoding has succeeded, so an image that fails to load leaves
    // them in place. The image's pixels have to come from new[], as they are released with
    // delete[].
    delete[] image.pixels;
    image.pixels = pixels;
    image.width = decoded.getWidth();
    image.height = decoded.getHeight();
    return true;
}
}
