#pragma once
#include "render/cClearTextures.h"
#include "render/cLastingGround.h"
#include "render/cLastingPicture.h"
#include "render/cSpriteBatcher.h"
#include "render/cSpriteShaders.h"
#include "render/cSpriteSnapshot.h"
#include "render/iRenderable.h"
#include "render/iSelfRenderable.h"
#include "render/sSpriteElement.h"
#include "render/sVirtualScreen.h"
#include "utils/cRect.h"
#include "utils/cSingleton.h"
#include <OgreBlendMode.h>
#include <OgreHardwareVertexBuffer.h>
#include <OgreRenderQueueListener.h>
#include <OgreTexture.h>
#include <OgreTextureUnitState.h>
#include <OgreViewport.h>

namespace ruk
{
// Draws every 2D view of the UI. The UI pass queues pointers to the views' sprite
// elements in draw order; while OGRE renders the queue group (100, the overlay queue)
// the list is drawn in as few calls as texture, flag and primitive changes allow.
// It also owns the virtual screen that the UI is laid out in.
class cSpriteManager : public cSingleton<cSpriteManager>,
                       public Ogre::RenderQueueListener,
                       public Ogre::Viewport::Listener
{
public:
    typedef cSpriteBatcher::sBatch sBatch;
    typedef cSpriteBatcher::tBatchList tBatchList;

    cSpriteManager();
    ~cSpriteManager() override;

    void initialize(Ogre::SceneManager* sceneManager, Ogre::Viewport* viewport, Ogre::uint8 queueId);
    void shutdown();

    const Vector2& getViewportScale() const { return m_screen.scale; }
    const Vector2& getViewportOffset() const { return m_screen.offset; }
    const Vector2& getScreenTopLeft() const { return m_screen.topLeft; }
    const Vector2& getScreenBottomRight() const { return m_screen.bottomRight; }
    // A window pixel in virtual-screen coordinates.
    Vector2 toVirtual(const Vector2& window) const { return m_screen.toVirtual(window); }

    void clearSprites();
    void addSprites(const sSpriteElement* sprite)
    {
        if (sprite == m_keepOver)
            m_keepIndex = m_sprites.size();
        if (!m_clearDrawn && m_clearTextures.drawsNothing(*sprite))
            return;
        sprite->heldMark.held = true;
        m_sprites.push_back(sprite);
    }
    // The element goes: it leaves the list and, if the picture was kept under it, the
    // sprites under it are drawn one by one again.
    void forget(const sSpriteElement* sprite);
    // A texture a view shows, once loaded: a wholly transparent one is found out the first
    // time, and its sprites are left out of the draw (they still serve as click targets).
    void noteTexture(Ogre::Texture& texture) { m_clearTextures.note(texture); }
    // Draws the sprites of wholly transparent textures as well, for a picture to compare.
    void setClearSpritesDrawn(Bool drawn) { m_clearDrawn = drawn; }
    // What the next draw will show, in order.
    const cSpriteBatcher::tSpriteList& getSprites() const { return m_sprites; }
    // How the next draw would differ from the last one; for AREA, pixels holds the parts
    // of the window where it differs (changes over half the window count as WHOLE).
    cSpriteSnapshot::eDifference findChanges(cChangedAreas<Int>& pixels) const;
    // The next draw may cover only the part of the window that changed and leave the
    // rest of the picture as it is: for windows that keep their picture between frames.
    void allowPartialDraw(Bool allowed);
    // Keeps the picture of every sprite queued before `over` (a scene that stands still
    // under the backdrop of a modal view): it is drawn once into a lasting picture, and
    // while `over` keeps its place in the list that picture is shown as one quad instead of
    // drawing those sprites again; `over` and what follows it are drawn each time. It is
    // drawn again when the window's size changes. A changed or null `over` lets them be
    // drawn one by one again.
    void keepPictureUnder(const sSpriteElement* over);
    // The last draw showed the kept picture rather than the sprites under it.
    Bool isPictureKept() const { return m_lastDrawKept; }
    // The sprites queued so far are the ground of a scene (everything queued after them
    // lies over them): while no picture is kept and they stay the same, a lasting picture
    // of them is drawn in their place. The first call of a UI pass holds.
    void markGroundEnd() { m_ground.mark(m_sprites.size()); }
    // The last draw showed the ground's lasting picture rather than its sprites.
    Bool isGroundKept() const { return m_lastDrawGround; }
    // How many times the UI has been drawn.
    ULong getDrawCount() const { return m_drawCount; }
    // The batches of the last draw.
    const cSpriteBatcher::tBatchList& getBatches() const { return m_batcher.batches(); }
    // The draw calls of batches the last draw made: a batch counts once in each changed
    // part it reaches, and not at all in one it misses.
    size_t getBatchesDrawn() const { return m_batchesDrawn; }
    // Vertices the vertex buffer holds (0 before the first draw).
    size_t getVertexCapacity() const;

    void setDebugBatches(Bool debug) { m_debugBatches = debug; }
    Bool isDebugBatches() const { return m_debugBatches; }
    Bool toggleDebugBatches() { return m_debugBatches = !m_debugBatches; }

    // Draws through GPU programs instead of the fixed-function pipeline; a render system
    // without that pipeline always does. Answers whether the shader path is now taken.
    Bool setShaderPath(Bool shaders);
    Bool isShaderPath() const { return !m_fixedPipeline; }

    void renderQueueStarted(Ogre::uint8 queueGroupId, const Ogre::String& invocation, bool& skip) override;
    void renderQueueEnded(Ogre::uint8 queueGroupId, const Ogre::String& invocation, bool& repeat) override {}
    void viewportDimensionsChanged(Ogre::Viewport* viewport) override;

    void updateProjection();
    void updateVirtualScreen();

private:
    static const size_t NOT_QUEUED = size_t(-1);

    // The kept picture holds the sprites before the next one to draw.
    Bool keptPictureServes() const { return m_keptValid && m_keepIndex == m_keptAt; }
    // The first sprite drawn one by one.
    size_t firstDrawnSprite() const { return keptPictureServes() ? m_keptAt : 0; }
    // Draws the batches before the batcher's break into the picture.
    void drawIntoLastingPicture(cLastingPicture& picture);
    // The picture over the whole window, texel for pixel.
    void drawLastingPicture(const cLastingPicture& picture);
    // A quad in virtual coordinates with the texture (none: its colour alone), on either path.
    void bindScreenQuad(const Ogre::TexturePtr& texture);
    void buildBatches(size_t first, size_t breakBefore);
    void createVertexData(UInt vertexCount);
    void destroyVertexData();
    void setRenderState();
    static void makeOperation(Ogre::RenderOperation& operation, Ogre::HardwareVertexBufferSharedPtr& buffer,
                              UInt vertexCount, Ogre::RenderOperation::OperationType type);
    // Fills a four-vertex strip, made on first use.
    static void writeQuad(Ogre::RenderOperation& operation, Ogre::HardwareVertexBufferSharedPtr& buffer,
                          const sSpriteGpuVertex (&corners)[4]);
    // Clears the part of the window within the scissor: colour, depth and stencil.
    void clearScissoredPart();
    // clearDepthStencil: the viewport cleared the colour alone, and the depth and stencil
    // buffers are cleared here if a batch uses them; capture: the batches before the
    // batcher's break are drawn into the lasting picture in use, which then shows under
    // the rest; part: the scissored part of the window drawn, whose batches alone are drawn.
    void renderBatches(Bool clearDepthStencil, Bool capture = false, const IntRect* part = nullptr);
    // Whether the batch can leave a pixel in the part of the window.
    Bool reaches(const sBatch& batch, const IntRect& part) const;
    // Each part within its scissor: cleared, then every batch that reaches it drawn.
    void renderParts(const cChangedAreas<Int>& parts);
    // Binds the sprite programs around the draw.
    void renderShaders(const cChangedAreas<Int>* parts, Bool capture);
    void renderBatch(const sBatch& batch)
    {
        ++m_batchesDrawn;
        m_fixedPipeline ? renderBatchFixed(batch) : renderBatchShader(batch);
    }
    void renderBatchFixed(const sBatch& batch);
    void renderBatchShader(const sBatch& batch);
    // What both paths do for a batch once its stencil, matrix and programs are set.
    void drawBatch(const sBatch& batch);
    Ogre::Matrix4 batchWorld(const sBatch& batch) const;
    // The sprites: partly within the parts when given, else whole (capture: as for
    // renderBatches).
    void drawSprites(const cChangedAreas<Int>* parts, Bool capture);
    void setWorldMatrix(const Ogre::Matrix4& world);
    // The screen transform as the world matrix, set only when another was set since: each
    // change makes the driver check its fixed-function state again at the next draw.
    void setScreenWorld();
    void setStencil(UInt flags);
    void setBlending(UInt flags);
    void setTextureFiltering(UInt flags);
    // Texture unit 0 modulates the texture by the vertex colour, set only when something
    // else may have set it since: each set makes the GL driver build its fixed-function
    // state again at the next draw.
    void setTextureBlending();

    Ogre::uint8 m_queueId;
    // The frame's vertices, kept in memory and written to the buffer at once; the batches
    // draw ranges of both.
    std::vector<sSpriteGpuVertex> m_vertices;
    Ogre::HardwareVertexBufferSharedPtr m_vertexBuffer;
    // The vertex buffer holds the kept copy's first vertices up to here.
    UInt m_uploadedVertices = 0;
    Ogre::SceneManager* m_sceneManager;
    cSpriteBatcher::tSpriteList m_sprites;
    cSpriteBatcher m_batcher;
    Ogre::RenderSystem* m_renderSystem;
    Ogre::Viewport* m_viewport;
    // The render system is OpenGL, whose state the fixed path sets beside OGRE.
    Bool m_openGL;
    Int m_viewportWidth;
    Int m_viewportHeight;
    Ogre::Matrix4 m_projection;
    sVirtualScreen m_screen;
    Ogre::LayerBlendModeEx m_colourBlend;
    Ogre::LayerBlendModeEx m_alphaBlend;
    Bool m_fixedPipeline;
    // The fixed path's world matrix is the screen transform.
    Bool m_worldIsScreen;
    // Texture unit 0 blends as setTextureBlending sets it.
    Bool m_textureBlendSet;
    Bool m_debugBatches;
    cSpriteSnapshot m_lastDrawn;
    ULong m_drawCount;
    size_t m_batchesDrawn = 0;
    Bool m_partialAllowed;
    // A quad that clears the scissored part as the viewport clears the window.
    Ogre::HardwareVertexBufferSharedPtr m_clearBuffer;
    Ogre::RenderOperation m_clearOperation;
    Ogre::RenderOperation m_spriteOperation;
    Ogre::RenderOperation m_renderableOperation;
    // Linear and anisotropic filtering, each clamped and mirrored; and texel for pixel.
    Ogre::SamplerPtr m_samplers[5];
    cSpriteShaders m_shaders;
    // The kept picture: asked for under m_keepOver, queued this frame at m_keepIndex; it
    // holds the sprites before m_keptAt when valid.
    const sSpriteElement* m_keepOver;
    size_t m_keepIndex;
    Bool m_keptValid;
    size_t m_keptAt;
    Bool m_lastDrawKept;
    cLastingPicture m_kept;
    cLastingGround m_ground;
    cClearTextures m_clearTextures;
    Bool m_clearDrawn;
    Bool m_lastDrawGround;
    // The lasting picture this draw shows under its batches: the kept one, the ground's or none.
    cLastingPicture* m_under;
    Ogre::HardwareVertexBufferSharedPtr m_keptBuffer;
    Ogre::RenderOperation m_keptOperation;
};
}
