#include "render/cSpriteManager.h"
#include "render/cColourSumOff.h"
#include "core/cEngine.h"
#include "core/log.h"
#include "core/platform.h"
#include <OgreCamera.h>
#include <OgreHardwareBufferManager.h>
#include <OgreRenderQueue.h>
#include <OgreRenderSystem.h>
#include <OgreRenderSystemCapabilities.h>
#include <OgreRoot.h>
#include <OgreSceneManager.h>
#include <OgreTextureManager.h>
#include <algorithm>

namespace ruk
{
namespace
{
// Logical indexes of the fixed-function parameters.
const size_t WORLD_MATRIX = 0;
const size_t VIEW_MATRIX = 4;
const size_t PROJECTION_MATRIX = 8;
const size_t POINT_PARAMETERS = 17;
// A pass's own: size 1 and no attenuation. The scene manager sets them only when it draws
// something itself, and the size it leaves otherwise (0) is a GL error, which the shader
// path's program binding finds and reports, building its message, every frame.
const Ogre::Vector4 POINTS(1, 1, 0, 0);

// What the viewport clears before each whole draw. The depth and stencil buffers serve
// only the sprite pass's 3D renderables and masks: it clears them itself in a frame that
// draws any, and a frame of flat sprites leaves them alone (clearing them costs the
// software rasterizer a pass over every tile).
const Ogre::uint32 VIEWPORT_CLEARS = Ogre::FBT_COLOUR;

enum eSampler
{
    LINEAR_CLAMP,
    LINEAR_MIRROR,
    ANISOTROPIC_CLAMP,
    ANISOTROPIC_MIRROR,
    // The kept picture: each pixel its own texel, as it was drawn.
    TEXEL_FOR_PIXEL
};

Ogre::ColourBlendState blendState(Ogre::SceneBlendFactor source, Ogre::SceneBlendFactor destination)
{
    Ogre::ColourBlendState state;
    state.sourceFactor = state.sourceFactorAlpha = source;
    state.destFactor = state.destFactorAlpha = destination;
    // The window's alpha channel is left as it is.
    state.writeA = false;
    return state;
}

Ogre::SamplerPtr makeSampler(Ogre::FilterOptions filter, Ogre::TextureAddressingMode addressing)
{
    Ogre::SamplerPtr sampler = Ogre::TextureManager::getSingleton().createSampler();
    sampler->setFiltering(filter, filter, Ogre::FO_NONE);
    sampler->setAddressingMode(addressing);
    return sampler;
}
}

cSpriteManager::cSpriteManager()
    : m_queueId(Ogre::RENDER_QUEUE_OVERLAY), m_sceneManager(nullptr), m_renderSystem(nullptr), m_viewport(nullptr),
      m_openGL(false), m_viewportWidth(0), m_viewportHeight(0), m_projection(Ogre::Matrix4::IDENTITY),
      m_fixedPipeline(true), m_worldIsScreen(false), m_textureBlendSet(false), m_debugBatches(false), m_drawCount(0),
      m_partialAllowed(false), m_keepOver(nullptr), m_keepIndex(NOT_QUEUED), m_keptValid(false), m_keptAt(0),
      m_lastDrawKept(false), m_kept("ruk/keptPicture"), m_clearDrawn(false), m_lastDrawGround(false), m_under(nullptr)
{
}

cSpriteManager::~cSpriteManager() { destroyVertexData(); }

void cSpriteManager::initialize(Ogre::SceneManager* sceneManager, Ogre::Viewport* viewport, Ogre::uint8 queueId)
{
    logMessage("-*- Initialize sprite manager -*-");
    m_queueId = queueId;
    m_sceneManager = sceneManager;
    m_sceneManager->addRenderQueueListener(this);
    // OGRE only announces queue groups that exist; the sprites may be all the group holds.
    m_sceneManager->getRenderQueue()->getQueueGroup(queueId);
    m_renderSystem = Ogre::Root::getSingleton().getRenderSystem();
    // OGRE's OpenGL render systems are named so.
    m_openGL = m_renderSystem->getName().rfind("OpenGL", 0) == 0;
    m_viewport = viewport;
    m_viewport->addListener(this);
    m_viewport->setClearEveryFrame(true, VIEWPORT_CLEARS);
    m_viewportWidth = m_viewport->getActualWidth();
    m_viewportHeight = m_viewport->getActualHeight();
    updateProjection();
    updateVirtualScreen();

    m_fixedPipeline = m_renderSystem->getCapabilities()->hasCapability(Ogre::RSC_FIXED_FUNCTION);
    if (!m_fixedPipeline)
        m_shaders.create();

    m_colourBlend.blendType = Ogre::LBT_COLOUR;
    m_colourBlend.operation = Ogre::LBX_MODULATE;
    m_colourBlend.source1 = Ogre::LBS_TEXTURE;
    m_colourBlend.source2 = Ogre::LBS_DIFFUSE;
    m_colourBlend.colourArg1 = m_colourBlend.colourArg2 = Ogre::ColourValue::White;
    m_alphaBlend = m_colourBlend;
    m_alphaBlend.blendType = Ogre::LBT_ALPHA;
    m_alphaBlend.alphaArg1 = m_alphaBlend.alphaArg2 = 1;

    m_samplers[LINEAR_CLAMP] = makeSampler(Ogre::FO_LINEAR, Ogre::TAM_CLAMP);
    m_samplers[LINEAR_MIRROR] = makeSampler(Ogre::FO_LINEAR, Ogre::TAM_MIRROR);
    m_samplers[ANISOTROPIC_CLAMP] = makeSampler(Ogre::FO_ANISOTROPIC, Ogre::TAM_CLAMP);
    m_samplers[ANISOTROPIC_MIRROR] = makeSampler(Ogre::FO_ANISOTROPIC, Ogre::TAM_MIRROR);
    m_samplers[TEXEL_FOR_PIXEL] = makeSampler(Ogre::FO_POINT, Ogre::TAM_CLAMP);
}

void cSpriteManager::shutdown()
{
    if (m_viewport)
    {
        m_viewport->removeListener(this);
        // OGRE's own clearing again, for whatever draws without the sprite pass.
        m_viewport->setClearEveryFrame(true);
    }
    destroyVertexData();
    m_kept.release();
    m_keptValid = false;
    m_ground.release();
    m_clearTextures.clear();
    m_keepOver = nullptr;
    if (m_sceneManager)
        m_sceneManager->removeRenderQueueListener(this);
    for (Ogre::SamplerPtr& sampler : m_samplers)
        sampler.reset();
    m_shaders.destroy();
    m_viewport = nullptr;
    m_sceneManager = nullptr;
    m_sprites.clear();
    m_batcher.clear();
    std::vector<sSpriteGpuVertex>().swap(m_vertices);
    logMessage("-*- Shutdown sprite manager -*-");
}

Bool cSpriteManager::setShaderPath(Bool shaders)
{
    const Bool fixedPipeline = m_renderSystem->getCapabilities()->hasCapability(Ogre::RSC_FIXED_FUNCTION);
    if (shaders && !m_shaders.isCreated())
        m_shaders.create();
    m_fixedPipeline = fixedPipeline && !shaders;
    return isShaderPath();
}

size_t cSpriteManager::getVertexCapacity() const { return m_vertexBuffer ? m_vertexBuffer->getNumVertices() : 0; }

void cSpriteManager::viewportDimensionsChanged(Ogre::Viewport* viewport)
{
    m_viewportWidth = viewport->getActualWidth();
    m_viewportHeight = viewport->getActualHeight();
    updateProjection();
    updateVirtualScreen();
    // Drawn at the old size.
    m_keptValid = false;
    m_ground.invalidate();
}

void cSpriteManager::updateProjection()
{
    const Ogre::Real W = Ogre::Real(std::max(m_viewportWidth, 1));
    const Ogre::Real H = Ogre::Real(std::max(m_viewportHeight, 1));
    const Ogre::Matrix4 pixels(2 / W, 0, 0, -1,
                               0, -2 / H, 0, 1,
                               0, 0, 1.0f / 16000, 0.5f,
                               0, 0, 0, 1);
    m_renderSystem->_convertProjectionMatrix(pixels, m_projection, false);
}

void cSpriteManager::updateVirtualScreen()
{
    // The window's real size, not the saved one: a window the monitor can't hold opens
    // full screen, and one smaller than the layouts shows them smaller. Before there is a
    // viewport with an area, the window the engine asks for stands for it.
    Vector2 window = Vector2(Float(m_viewportWidth), Float(m_viewportHeight));
    if (window.x <= 0 || window.y <= 0)
    {
        const cEngine* engine = cEngine::getSingletonPtr();
        window = engine ? engine->mWindowSize : sVirtualScreen::LAYOUT_SIZE;
    }
    m_screen = sVirtualScreen::fit(sVirtualScreen::LAYOUT_SIZE, window);
}

void cSpriteManager::renderQueueStarted(Ogre::uint8 queueGroupId, const Ogre::String&, bool&)
{
    if (queueGroupId != m_queueId)
        return;
    // A kept picture serves only while the sprite it ends with keeps its place.
    if (m_keepIndex != m_keptAt)
        m_keptValid = false;
    // It is drawn in a whole draw.
    const Bool capture = m_keepIndex != NOT_QUEUED && !m_keptValid;
    // Found now rather than before the frame: 3D objects have taken this frame's pose.
    cChangedAreas<Int> parts;
    const Bool partial = !capture && m_partialAllowed && findChanges(parts) == cSpriteSnapshot::AREA;
    const size_t first = firstDrawnSprite();
    // Taken before drawing: the draw empties the list for the next UI pass.
    m_lastDrawn.take(m_sprites, m_debugBatches, getContentScale(), capture ? m_keepIndex : first);
    // A kept picture holds the ground too.
    const cLastingGround::eUse ground = m_keepIndex == NOT_QUEUED
                                            ? m_ground.use(m_sprites, m_debugBatches, getContentScale(), !partial)
                                            : cLastingGround::DRAWN;
    const Bool captureGround = ground == cLastingGround::CAPTURE;
    buildBatches(ground == cLastingGround::SHOWN ? m_ground.end() : first,
                 capture ? m_keepIndex : captureGround ? m_ground.end() : 0);
    if (capture || keptPictureServes())
        m_under = &m_kept;
    else
        m_under = ground != cLastingGround::DRAWN ? &m_ground.picture() : nullptr;
    ++m_drawCount;
    m_batchesDrawn = 0;
    setRenderState();
    if (m_fixedPipeline)
    {
        const cColourSumOff colourSumOff(m_openGL);
        drawSprites(partial ? &parts : nullptr, capture || captureGround);
    }
    else
        renderShaders(partial ? &parts : nullptr, capture || captureGround);
    if (capture)
    {
        m_keptValid = true;
        m_keptAt = m_keepIndex;
    }
    if (captureGround)
        m_ground.captured();
    m_lastDrawKept = keptPictureServes();
    m_lastDrawGround = m_under == &m_ground.picture();
    clearSprites();
    // The scene manager applies its own matrices again for whatever it draws next.
    m_sceneManager->_markGpuParamsDirty(Ogre::GPV_ALL);
    allowPartialDraw(false);
}

cSpriteSnapshot::eDifference cSpriteManager::findChanges(cChangedAreas<Int>& pixels) const
{
    pixels.clear();
    cChangedAreas<Float> changed;
    const cSpriteSnapshot::eDifference difference =
        m_lastDrawn.compare(m_sprites, m_debugBatches, getContentScale(), changed, firstDrawnSprite());
    if (difference != cSpriteSnapshot::AREA)
        return difference;
    // Filtering reaches a little past a sprite's edges.
    const Int margin = 2;
    for (size_t i = 0; i < changed.size(); ++i)
    {
        const Ogre::Vector3 a = m_screen.transform * Ogre::Vector3(changed[i].left, changed[i].top, 0);
        const Ogre::Vector3 b = m_screen.transform * Ogre::Vector3(changed[i].right, changed[i].bottom, 0);
        const IntRect part(std::max(0, Int(std::floor(std::min(a.x, b.x))) - margin),
                           std::max(0, Int(std::floor(std::min(a.y, b.y))) - margin),
                           std::min(m_viewportWidth, Int(std::ceil(std::max(a.x, b.x))) + margin),
                           std::min(m_viewportHeight, Int(std::ceil(std::max(a.y, b.y))) + margin));
        // Changes wholly outside the window show nothing new.
        if (part.right > part.left && part.bottom > part.top)
            pixels.add(part);
    }
    if (pixels.empty())
        return cSpriteSnapshot::SAME;
    if (2 * pixels.totalArea() > double(m_viewportWidth) * m_viewportHeight)
        return cSpriteSnapshot::WHOLE;
    return cSpriteSnapshot::AREA;
}

void cSpriteManager::drawSprites(const cChangedAreas<Int>* parts, Bool capture)
{
    if (parts)
        renderParts(*parts);
    else
    {
        if (m_partialAllowed)
            m_renderSystem->clearFrameBuffer(Ogre::FBT_COLOUR | Ogre::FBT_DEPTH | Ogre::FBT_STENCIL,
                                             m_viewport->getBackgroundColour());
        renderBatches(!m_partialAllowed, capture);
    }
}

void cSpriteManager::renderParts(const cChangedAreas<Int>& parts)
{
    for (size_t i = 0; i < parts.size(); ++i)
    {
        m_renderSystem->setScissorTest(true, Ogre::Rect(parts[i].left, parts[i].top, parts[i].right, parts[i].bottom));
        clearScissoredPart();
        renderBatches(false, false, &parts[i]);
    }
    m_renderSystem->setScissorTest(false);
}

void cSpriteManager::allowPartialDraw(Bool allowed)
{
    if (allowed == m_partialAllowed)
        return;
    m_partialAllowed = allowed;
    // The picture stays for the sprite pass, which clears the part it draws.
    if (m_viewport)
        m_viewport->setClearEveryFrame(!allowed, VIEWPORT_CLEARS);
}

void cSpriteManager::makeOperation(Ogre::RenderOperation& operation, Ogre::HardwareVertexBufferSharedPtr& buffer,
                                   UInt vertexCount, Ogre::RenderOperation::OperationType type)
{
    Ogre::VertexData* data = new Ogre::VertexData();
    data->vertexStart = 0;
    Ogre::VertexDeclaration* declaration = data->vertexDeclaration;
    size_t offset = 0;
    offset += declaration->addElement(0, offset, Ogre::VET_FLOAT3, Ogre::VES_POSITION).getSize();
    offset += declaration->addElement(0, offset, Ogre::VET_UBYTE4_NORM, Ogre::VES_DIFFUSE).getSize();
    declaration->addElement(0, offset, Ogre::VET_FLOAT2, Ogre::VES_TEXTURE_COORDINATES, 0);
    buffer = Ogre::HardwareBufferManager::getSingleton().createVertexBuffer(
        sizeof(sSpriteGpuVertex), vertexCount, Ogre::HardwareBuffer::HBU_DYNAMIC_WRITE_ONLY_DISCARDABLE, false);
    data->vertexBufferBinding->setBinding(0, buffer);
    data->vertexCount = vertexCount;
    operation.vertexData = data;
    operation.operationType = type;
    operation.useIndexes = false;
    operation.indexData = nullptr;
}

void cSpriteManager::createVertexData(UInt vertexCount)
{
    destroyVertexData();
    makeOperation(m_spriteOperation, m_vertexBuffer, vertexCount, Ogre::RenderOperation::OT_TRIANGLE_LIST);
    m_uploadedVertices = 0;
}

void cSpriteManager::destroyVertexData()
{
    delete m_spriteOperation.vertexData;
    m_spriteOperation.vertexData = nullptr;
    m_vertexBuffer.reset();
    delete m_clearOperation.vertexData;
    m_clearOperation.vertexData = nullptr;
    m_clearBuffer.reset();
    delete m_keptOperation.vertexData;
    m_keptOperation.vertexData = nullptr;
    m_keptBuffer.reset();
}

void cSpriteManager::writeQuad(Ogre::RenderOperation& operation, Ogre::HardwareVertexBufferSharedPtr& buffer,
                               const sSpriteGpuVertex (&corners)[4])
{
    if (!buffer)
        makeOperation(operation, buffer, 4, Ogre::RenderOperation::OT_TRIANGLE_STRIP);
    buffer->writeData(0, sizeof(corners), corners, true);
}

void sSpriteElement::forgetHeld(const sSpriteElement* sprite)
{
    if (cSpriteManager* sprites = cSpriteManager::getSingletonPtr())
        sprites->forget(sprite);
}

void cSpriteManager::clearSprites()
{
    for (const sSpriteElement* sprite : m_sprites)
        sprite->heldMark.held = false;
    m_sprites.clear();
    m_keepIndex = NOT_QUEUED;
    m_ground.clearMark();
    if (m_keepOver)
        m_keepOver->heldMark.held = true;
}

void cSpriteManager::forget(const sSpriteElement* sprite)
{
    if (sprite == m_keepOver)
        keepPictureUnder(nullptr);
    const auto queued = std::find(m_sprites.begin(), m_sprites.end(), sprite);
    if (queued == m_sprites.end())
        return;
    const size_t index = size_t(queued - m_sprites.begin());
    m_sprites.erase(queued);
    if (m_keepIndex != NOT_QUEUED && index < m_keepIndex)
        --m_keepIndex;
    m_ground.forget(index);
}

void cSpriteManager::keepPictureUnder(const sSpriteElement* over)
{
    if (over == m_keepOver)
        return;
    m_keepOver = over;
    m_keptValid = false;
    m_keepIndex = NOT_QUEUED;
    if (!over)
        return;
    over->heldMark.held = true;
    // Only when asked anew: the UI pass finds it as it queues.
    const auto queued = std::find(m_sprites.begin(), m_sprites.end(), over);
    if (queued != m_sprites.end())
        m_keepIndex = size_t(queued - m_sprites.begin());
}

void cSpriteManager::drawIntoLastingPicture(cLastingPicture& picture)
{
    picture.begin(m_renderSystem, m_viewport);
    const tBatchList& batches = m_batcher.batches();
    for (size_t index = 0; index < m_batcher.batchesBeforeBreak(); ++index)
        renderBatch(batches[index]);
    cLastingPicture::end(m_renderSystem, m_viewport);
}

void cSpriteManager::drawLastingPicture(const cLastingPicture& picture)
{
    // The window's corners, placed through the screen transform as every sprite is.
    const Vector2 a = m_screen.toVirtual(Vector2(0, 0));
    const Vector2 b = m_screen.toVirtual(Vector2(Float(m_viewportWidth), Float(m_viewportHeight)));
    const Ogre::uint32 white = 0xffffffff;
    const float top = picture.isUpsideDown() ? 1.0f : 0.0f;
    const sSpriteGpuVertex corners[4] = {{a.x, a.y, -1, white, 0, top},
                                         {b.x, a.y, -1, white, 1, top},
                                         {a.x, b.y, -1, white, 0, 1 - top},
                                         {b.x, b.y, -1, white, 1, 1 - top}};
    writeQuad(m_keptOperation, m_keptBuffer, corners);
    setStencil(0);
    m_renderSystem->setColourBlendState(blendState(Ogre::SBF_ONE, Ogre::SBF_ZERO));
    m_renderSystem->_setAlphaRejectSettings(Ogre::CMPF_ALWAYS_PASS, 0, false);
    m_renderSystem->_setCullingMode(Ogre::CULL_NONE);
    m_renderSystem->_setDepthBufferParams(false, false, Ogre::CMPF_LESS_EQUAL);
    bindScreenQuad(picture.texture());
    m_renderSystem->_setSampler(0, *m_samplers[TEXEL_FOR_PIXEL]);
    m_renderSystem->_setTextureBlendMode(0, m_colourBlend);
    m_renderSystem->_setTextureBlendMode(0, m_alphaBlend);
    m_renderSystem->_render(m_keptOperation);
}

void cSpriteManager::bindScreenQuad(const Ogre::TexturePtr& texture)
{
    if (m_fixedPipeline)
    {
        m_renderSystem->_setTexture(0, bool(texture), texture);
        setScreenWorld();
    }
    else
    {
        // The fragment programs always sample: white stands for no texture.
        m_renderSystem->_setTexture(0, true, texture ? texture : m_shaders.white());
        m_shaders.bindSpriteVertex(m_renderSystem);
        m_shaders.bindFragment(m_renderSystem, false);
    }
}

void cSpriteManager::clearScissoredPart()
{
    // Depth just short of the far plane, which the viewport's clear gives: anything drawn
    // lies nearer, and the quad is not clipped.
    const float farZ = 7999;
    // Large enough for any window; the scissor keeps it to the part.
    const float edge = 1e5f;
    const Ogre::uint32 colour = m_viewport->getBackgroundColour().getAsBYTE();
    const sSpriteGpuVertex corners[4] = {{-edge, -edge, farZ, colour, 0, 0},
                                         {edge, -edge, farZ, colour, 0, 0},
                                         {-edge, edge, farZ, colour, 0, 0},
                                         {edge, edge, farZ, colour, 0, 0}};
    writeQuad(m_clearOperation, m_clearBuffer, corners);

    Ogre::ColourBlendState replace = blendState(Ogre::SBF_ONE, Ogre::SBF_ZERO);
    replace.writeA = true;
    m_renderSystem->setColourBlendState(replace);
    // What an earlier part's batches left set must not drop the quad.
    m_renderSystem->_setAlphaRejectSettings(Ogre::CMPF_ALWAYS_PASS, 0, false);
    m_renderSystem->_setCullingMode(Ogre::CULL_NONE);
    m_renderSystem->_setDepthBufferParams(true, true, Ogre::CMPF_ALWAYS_PASS);
    Ogre::StencilState zero;
    zero.enabled = true;
    zero.compareOp = Ogre::CMPF_ALWAYS_PASS;
    zero.referenceValue = 0;
    zero.depthStencilPassOp = Ogre::SOP_REPLACE;
    m_renderSystem->setStencilState(zero);
    bindScreenQuad(Ogre::TexturePtr());
    m_renderSystem->_render(m_clearOperation);
}

void cSpriteManager::buildBatches(size_t first, size_t breakBefore)
{
    m_batcher.clear();
    const UInt budget = cSpriteBatcher::vertexBudget(m_sprites);
    if (!m_vertexBuffer || m_vertexBuffer->getNumVertices() < budget)
        createVertexData(budget);
    // Both copies keep their high-water mark: a frame allocates only when it needs more.
    if (m_vertices.size() < budget)
        m_vertices.resize(budget);
    if (m_sprites.empty())
        return;
    m_batcher.build(m_sprites, m_vertices.data(), m_debugBatches, getContentScale(), first, breakBefore);
    // The buffer holds what the kept copy held: it is given the vertices that changed, and
    // those it has never been given. One write from the kept copy rather than a lock: the
    // driver neither maps the buffer nor waits for the last frame's draws from it, and
    // without a discard it keeps the buffer's storage instead of allocating it anew. Most
    // of a frame is what the last one drew, and then little or nothing is written.
    const UInt used = m_batcher.vertexCount();
    UInt begin = m_batcher.changedBegin(), end = m_batcher.changedEnd();
    if (m_uploadedVertices < used)
    {
        begin = begin == end ? m_uploadedVertices : std::min(begin, m_uploadedVertices);
        end = std::max(end, used);
        m_uploadedVertices = used;
    }
    if (end > begin)
        m_vertexBuffer->writeData(begin * sizeof(sSpriteGpuVertex), (end - begin) * sizeof(sSpriteGpuVertex),
                                  m_vertices.data() + begin, false);
}

void cSpriteManager::setWorldMatrix(const Ogre::Matrix4& world)
{
    const Ogre::GpuProgramParametersPtr& params = m_renderSystem->getFixedFunctionParams(Ogre::TVC_NONE, Ogre::FOG_NONE);
    params->setConstant(WORLD_MATRIX, world);
    m_renderSystem->applyFixedFunctionParams(params, Ogre::GPV_PER_OBJECT);
    m_worldIsScreen = false;
}

void cSpriteManager::setScreenWorld()
{
    if (m_worldIsScreen)
        return;
    setWorldMatrix(m_screen.transform);
    m_worldIsScreen = true;
}

void cSpriteManager::setRenderState()
{
    Ogre::RenderSystem* rs = m_renderSystem;
    if (rs->isGpuProgramBound(Ogre::GPT_FRAGMENT_PROGRAM))
        rs->unbindGpuProgram(Ogre::GPT_FRAGMENT_PROGRAM);
    if (rs->isGpuProgramBound(Ogre::GPT_VERTEX_PROGRAM))
        rs->unbindGpuProgram(Ogre::GPT_VERTEX_PROGRAM);

    const Ogre::GpuProgramParametersPtr& params = rs->getFixedFunctionParams(Ogre::TVC_NONE, Ogre::FOG_NONE);
    params->setConstant(WORLD_MATRIX, m_screen.transform);
    params->setConstant(VIEW_MATRIX, Ogre::Matrix4::IDENTITY);
    params->setConstant(PROJECTION_MATRIX, m_projection);
    params->setConstant(POINT_PARAMETERS, POINTS);
    rs->applyFixedFunctionParams(params, Ogre::GPV_GLOBAL | Ogre::GPV_PER_OBJECT);
    m_worldIsScreen = true;

    rs->_setTextureMatrix(0, Ogre::Matrix4::IDENTITY);
    rs->_setTextureCoordSet(0, 0);
    rs->_setTextureCoordCalculation(0, Ogre::TEXCALC_NONE);
    m_textureBlendSet = false;
    setTextureBlending();
    rs->_disableTextureUnitsFrom(1);
    rs->setColourBlendState(blendState(Ogre::SBF_SOURCE_ALPHA, Ogre::SBF_ONE_MINUS_SOURCE_ALPHA));
    rs->_setAlphaRejectSettings(Ogre::CMPF_ALWAYS_PASS, 0, false);
    rs->setLightingEnabled(false);
    rs->_setCullingMode(Ogre::CULL_NONE);
    rs->_setDepthBufferParams(false, false, Ogre::CMPF_LESS_EQUAL);
    rs->_setDepthBias(0, 0);
    rs->setShadingType(Ogre::SO_GOURAUD);
    // Each draw counts as one batch in the frame statistics.
    rs->setCurrentPassIterationCount(1);
}

void cSpriteManager::renderBatches(Bool clearDepthStencil, Bool capture, const IntRect* part)
{
    if (clearDepthStencil && m_batcher.usesDepthOrStencil())
        m_renderSystem->clearFrameBuffer(Ogre::FBT_DEPTH | Ogre::FBT_STENCIL, Ogre::ColourValue::Black, 1.0f, 0);
    if (capture)
        drawIntoLastingPicture(*m_under);
    if (m_under)
        drawLastingPicture(*m_under);
    const tBatchList& batches = m_batcher.batches();
    // Each batch drawn costs the driver a copy of its state, whatever the scissor leaves of it.
    for (size_t index = capture ? m_batcher.batchesBeforeBreak() : 0; index < batches.size(); ++index)
        if (!part || reaches(batches[index], *part))
            renderBatch(batches[index]);
    m_renderSystem->setStencilState(Ogre::StencilState());
}

Bool cSpriteManager::reaches(const sBatch& batch, const IntRect& part) const
{
    if (batch.renderable || batch.selfRenderable)
        return true;
    const Ogre::FloatRect& bounds = batch.bounds;
    if (bounds.left > bounds.right || bounds.top > bounds.bottom)
        return false;
    const Ogre::Vector3 a = m_screen.transform * Ogre::Vector3(bounds.left, bounds.top, 0);
    const Ogre::Vector3 b = m_screen.transform * Ogre::Vector3(bounds.right, bounds.bottom, 0);
    // Lines and filtering reach a little past the vertices.
    const Float margin = 2;
    return std::min(a.x, b.x) - margin < Float(part.right) && std::max(a.x, b.x) + margin > Float(part.left) &&
           std::min(a.y, b.y) - margin < Float(part.bottom) && std::max(a.y, b.y) + margin > Float(part.top);
}

void cSpriteManager::setStencil(UInt flags)
{
    Ogre::StencilState stencil;
    if (flags & SPRITE_STENCIL_WRITE)
    {
        stencil.enabled = true;
        stencil.compareOp = Ogre::CMPF_ALWAYS_PASS;
        stencil.referenceValue = 1;
        stencil.depthStencilPassOp = Ogre::SOP_REPLACE;
        stencil.twoSidedOperation = true;
    }
    else if (flags & SPRITE_STENCIL_READ)
    {
        stencil.enabled = true;
        stencil.compareOp = Ogre::CMPF_EQUAL;
        stencil.referenceValue = 1;
    }
    m_renderSystem->setStencilState(stencil);
}

void cSpriteManager::setBlending(UInt flags)
{
    Ogre::ColourBlendState blend;
    if (flags & SPRITE_OPAQUE)
        blend = blendState(Ogre::SBF_ONE, Ogre::SBF_ZERO);
    else if (flags & (SPRITE_MULTIPLY_DEST | SPRITE_MULTIPLY_DEST_2))
        blend = blendState(Ogre::SBF_DEST_COLOUR, Ogre::SBF_SOURCE_ALPHA);
    else if (flags & SPRITE_ADDITIVE)
        blend = blendState(Ogre::SBF_SOURCE_ALPHA, Ogre::SBF_ONE);
    else if (flags & SPRITE_MULTIPLICATIVE)
        blend = blendState(Ogre::SBF_ZERO, Ogre::SBF_SOURCE_COLOUR);
    else
        blend = blendState(Ogre::SBF_SOURCE_ALPHA, Ogre::SBF_ONE_MINUS_SOURCE_ALPHA);
    m_renderSystem->setColourBlendState(blend);

    if (flags & SPRITE_STENCIL_BITS)
    {
        const Bool high = flags & (SPRITE_HIGH_ALPHA_REJECT | SPRITE_HIGH_ALPHA_REJECT_2);
        m_renderSystem->_setAlphaRejectSettings(Ogre::CMPF_GREATER, high ? 160 : 0, false);
    }
    else
        m_renderSystem->_setAlphaRejectSettings(Ogre::CMPF_ALWAYS_PASS, 0, false);
}

void cSpriteManager::setTextureBlending()
{
    if (m_textureBlendSet)
        return;
    m_renderSystem->_setTextureBlendMode(0, m_colourBlend);
    m_renderSystem->_setTextureBlendMode(0, m_alphaBlend);
    m_textureBlendSet = true;
}

void cSpriteManager::setTextureFiltering(UInt flags)
{
    const Bool anisotropic = flags & SPRITE_ANISOTROPIC;
    const Bool mirror = flags & SPRITE_MIRROR;
    const int index = (anisotropic ? ANISOTROPIC_CLAMP : LINEAR_CLAMP) + (mirror ? 1 : 0);
    m_renderSystem->_setSampler(0, *m_samplers[index]);
}

Ogre::Matrix4 cSpriteManager::batchWorld(const sBatch& batch) const
{
    return batch.renderable ? m_screen.transform * batch.renderable->getWorldTransform() : m_screen.transform;
}

void cSpriteManager::renderBatchFixed(const sBatch& batch)
{
    setStencil(batch.renderFlags);
    if (batch.renderable)
        setWorldMatrix(batchWorld(batch));
    else
        setScreenWorld();
    drawBatch(batch);
}

void cSpriteManager::drawBatch(const sBatch& batch)
{
    Ogre::RenderSystem* rs = m_renderSystem;
    if (batch.selfRenderable)
    {
        rs->_setDepthBufferParams(false, false, Ogre::CMPF_LESS_EQUAL);
        batch.selfRenderable->render();
        // It may have set a world matrix and texture blending of its own.
        m_worldIsScreen = false;
        m_textureBlendSet = false;
        return;
    }
    if (batch.renderable)
        rs->_setDepthBufferParams(true, true, Ogre::CMPF_LESS_EQUAL);
    else
    {
        rs->_setCullingMode(Ogre::CULL_NONE);
        rs->_setDepthBufferParams(false, false, Ogre::CMPF_LESS_EQUAL);
        m_spriteOperation.vertexData->vertexStart = batch.firstVertex;
        m_spriteOperation.vertexData->vertexCount = batch.vertexCount;
    }

    Ogre::TexturePtr texture;
    if (batch.texture)
        texture = Ogre::static_pointer_cast<Ogre::Texture>(
            Ogre::TextureManager::getSingleton().getByHandle(batch.texture));
    setBlending(batch.renderFlags);
    const cEngine* engine = cEngine::getSingletonPtr();
    const Bool solid = !engine || !engine->mCamera || engine->mCamera->getPolygonMode() == Ogre::PM_SOLID;
    const Bool textured = texture && solid;
    // The fragment programs always sample: white stands for no texture.
    if (!m_fixedPipeline && !textured)
        texture = m_shaders.white();
    rs->_setTexture(0, textured || !m_fixedPipeline, texture);
    if (texture)
        setTextureFiltering(batch.renderFlags);
    setTextureBlending();

    if (batch.renderable)
    {
        const UInt count = batch.renderable->getRenderOperationCount();
        for (UInt index = 0; index < count; ++index)
        {
            batch.renderable->getRenderOperation(index, m_renderableOperation);
            rs->_render(m_renderableOperation);
        }
        return;
    }
    m_spriteOperation.operationType = batch.operationType;
    rs->_render(m_spriteOperation);
}
}
