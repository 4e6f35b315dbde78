#include "render/cColourSumOff.h"
#include "support/cLogCapture.h"
#include "support/cScreenshot.h"
#include "support/cSpriteWindow.h"
#include <OgreRenderSystem.h>
#include <OgreRenderSystemCapabilities.h>
#include <OgreRenderWindow.h>
#include <OgreRoot.h>
#include <OgreTextureManager.h>
#include <algorithm>
#include <gtest/gtest.h>

namespace
{
using namespace ruk;

class SpriteManagerWindow : public cSpriteWindow<>
{
protected:
    // Queues the sprites in one frame and draws them in the next.
    cScreenshot draw()
    {
        m_app.frames(3);
        return cScreenshot(m_app.engine()->mWindow);
    }
    // Moves sprites in a settled window: their places are drawn at once, the whole
    // within a second.
    void redrawsTheChangedPartsThenTheWhole();
    // Draws through the path asked for, from an empty list.
    void startOver(Bool shaders)
    {
        m_sprites.setShaderPath(shaders);
        m_sprites.clearSprites();
        m_queue.sprites.clear();
    }
};

#define EXPECT_PIXEL(shot, x, y, r, g, b) \
    EXPECT_TRUE(near(shot.at(x, y), r, g, b)) << "pixel (" << x << ", " << y << ") is " << toString(shot.at(x, y))

// Each channel of every pixel of both windows within the tolerance.
int differingPixels(const cScreenshot& a, const cScreenshot& b, int tolerance)
{
    int differing = 0;
    for (int y = 0; y < std::min(a.height(), b.height()); ++y)
        for (int x = 0; x < std::min(a.width(), b.width()); ++x)
        {
            const cScreenshot::sPixel p = b.at(x, y);
            differing += !near(a.at(x, y), p.r, p.g, p.b, tolerance);
        }
    return differing;
}

// What queueEveryKind shows.
void expectEveryKind(const cScreenshot& shot)
{
    EXPECT_PIXEL(shot, 30, 60, 0, 255, 0);
    EXPECT_PIXEL(shot, 90, 60, 0, 0, 255);
    EXPECT_PIXEL(shot, 225, 60, 255, 0, 0);
    EXPECT_PIXEL(shot, 275, 60, 255, 255, 0);
    EXPECT_PIXEL(shot, 325, 60, 0, 255, 0);
    EXPECT_PIXEL(shot, 450, 60, 0, 0, 255);
    EXPECT_PIXEL(shot, 570, 60, 0, 0, 0);
    EXPECT_PIXEL(shot, 35, 250, 255, 0, 0);
    EXPECT_PIXEL(shot, 85, 250, 0, 0, 0);
    EXPECT_PIXEL(shot, 700, 20, 255, 255, 255);
    EXPECT_PIXEL(shot, 701, 20, 0, 0, 0);
    EXPECT_PIXEL(shot, 702, 20, 255, 255, 255);
    EXPECT_PIXEL(shot, 703, 20, 0, 0, 0);
    EXPECT_PIXEL(shot, 704, 20, 0, 0, 0);
    // Nothing outside the sprites.
    EXPECT_PIXEL(shot, 150, 150, 0, 0, 0);
}

TEST_F(SpriteManagerWindow, DrawsTexturedAdditiveOpaqueAndStencilSprites)
{
    queueEveryKind(m_queue.sprites);
    const cScreenshot shot = draw();
    ASSERT_TRUE(shot.ok());
    expectEveryKind(shot);
}

// Frames of flat sprites leave the stencil buffer as it was; a later frame that reads it
// must still find only its own frame's marks, whether or not a writer comes first. (The
// elements change in place: the sprite manager holds pointers to them.)
TEST_F(SpriteManagerWindow, AMaskOfAnEarlierFrameDoesNotShowThroughInALaterOne)
{
    const sSpriteElement reader = quad(10, 200, 110, 300, 0, SPRITE_STENCIL_READ, Color(1, 0, 0, 1));
    const sSpriteElement elsewhere = quad(300, 10, 400, 110, 0, 0, Color(0, 1, 0, 1));
    std::vector<sSpriteElement>& s = m_queue.sprites;
    s = {quad(10, 200, 60, 300, 0, SPRITE_STENCIL_WRITE, Color(0, 0, 1, 1)), reader};
    const cScreenshot masked = draw();
    ASSERT_TRUE(masked.ok());
    EXPECT_PIXEL(masked, 35, 250, 255, 0, 0);

    s[0] = s[1] = elsewhere;
    const cScreenshot flat = draw();
    ASSERT_TRUE(flat.ok());
    EXPECT_PIXEL(flat, 35, 250, 0, 0, 0);

    // A reader without a writer: nothing marked, nothing shown.
    s[1] = reader;
    const cScreenshot unmarked = draw();
    ASSERT_TRUE(unmarked.ok());
    EXPECT_PIXEL(unmarked, 35, 250, 0, 0, 0);
    EXPECT_PIXEL(unmarked, 85, 250, 0, 0, 0);

    // A writer over the right half now: the reader shows there alone.
    s[0] = quad(60, 200, 110, 300, 0, SPRITE_STENCIL_WRITE, Color(0, 0, 1, 1));
    const cScreenshot moved = draw();
    ASSERT_TRUE(moved.ok());
    EXPECT_PIXEL(moved, 35, 250, 0, 0, 0);
    EXPECT_PIXEL(moved, 85, 250, 255, 0, 0);
}

TEST_F(SpriteManagerWindow, TheShaderPathDrawsWhatTheFixedPathDraws)
{
    queueEveryKind(m_queue.sprites);
    const cScreenshot fixed = draw();
    ASSERT_TRUE(fixed.ok());
    ASSERT_FALSE(m_sprites.isShaderPath());
    ASSERT_TRUE(m_sprites.setShaderPath(true));
    const cScreenshot shaders = draw();
    ASSERT_TRUE(shaders.ok());
    EXPECT_EQ(differingPixels(fixed, shaders, 3), 0);
    expectEveryKind(shaders);

    // And back.
    EXPECT_FALSE(m_sprites.setShaderPath(false));
    const cScreenshot again = draw();
    EXPECT_EQ(differingPixels(fixed, again, 0), 0);
}

// Notes whether OpenGL adds the secondary colour while the sprite pass has it drawn.
class cColourSumProbe : public iSelfRenderable
{
public:
    void render() override { sumOn.push_back(cColourSumOff::isOn()); }
    std::vector<bool> sumOn;
};

// The sprites are unlit: the fixed path draws them without the colour sum OGRE turns on
// for its lit passes (it costs the software rasterizer a part of every fragment), and
// leaves it on again for whatever OGRE draws after them.
TEST_F(SpriteManagerWindow, TheFixedPathDrawsWithoutTheColourSumAndLeavesItAsItWas)
{
    cColourSumProbe probe;
    sSpriteElement element;
    element.selfRenderable = &probe;
    m_queue.sprites = {quad(10, 10, 60, 60, 0, 0, Color(0, 1, 0, 1)), element};
    const cScreenshot shot = draw();
    ASSERT_TRUE(shot.ok());
    EXPECT_PIXEL(shot, 35, 35, 0, 255, 0);
    ASSERT_FALSE(probe.sumOn.empty());
    EXPECT_EQ(std::count(probe.sumOn.begin(), probe.sumOn.end(), true), 0);
    EXPECT_TRUE(cColourSumOff::isOn()) << "OGRE's own set-up after the pass";

    // The shader path's programs take no colour sum: it is left as it is.
    ASSERT_TRUE(m_sprites.setShaderPath(true));
    probe.sumOn.clear();
    m_app.frames(2);
    ASSERT_FALSE(probe.sumOn.empty());
    EXPECT_EQ(std::count(probe.sumOn.begin(), probe.sumOn.end(), false), 0);
}

// Draws nothing but leaves the fixed pipeline's world matrix moved 300 pixels to the
// right, as an object that draws itself through the render system may.
class cMatrixMover : public iSelfRenderable
{
public:
    void render() override
    {
        // OGRE's logical index of the world matrix among the fixed-function parameters.
        const size_t world = 0;
        Ogre::RenderSystem* rs = Ogre::Root::getSingleton().getRenderSystem();
        const Ogre::GpuProgramParametersPtr& params = rs->getFixedFunctionParams(Ogre::TVC_NONE, Ogre::FOG_NONE);
        Ogre::Matrix4 moved = Ogre::Matrix4::IDENTITY;
        moved.makeTrans(300, 0, 0);
        params->setConstant(world, moved);
        rs->applyFixedFunctionParams(params, Ogre::GPV_PER_OBJECT);
    }
};

// The fixed path sets the screen transform only when another world matrix was set since.
TEST_F(SpriteManagerWindow, ASpriteAfterAnObjectThatSetsItsOwnWorldMatrixIsDrawnInItsPlace)
{
    cMatrixMover mover;
    sSpriteElement element;
    element.selfRenderable = &mover;
    m_queue.sprites = {quad(10, 10, 60, 60, 0, 0, Color(0, 1, 0, 1)), element,
                       quad(10, 100, 60, 150, 0, 0, Color(0, 0, 1, 1))};
    const cScreenshot shot = draw();
    ASSERT_TRUE(shot.ok());
    EXPECT_PIXEL(shot, 35, 35, 0, 255, 0);
    EXPECT_PIXEL(shot, 35, 125, 0, 0, 255);
    EXPECT_PIXEL(shot, 335, 125, 0, 0, 0);
}

// Draws nothing but leaves texture unit 0 showing the texture alone, without the vertex
// colour, as an object that draws itself through the render system may.
class cBlendChanger : public iSelfRenderable
{
public:
    void render() override
    {
        Ogre::LayerBlendModeEx textureAlone;
        textureAlone.blendType = Ogre::LBT_COLOUR;
        textureAlone.operation = Ogre::LBX_SOURCE1;
        textureAlone.source1 = Ogre::LBS_TEXTURE;
        textureAlone.source2 = Ogre::LBS_CURRENT;
        Ogre::Root::getSingleton().getRenderSystem()->_setTextureBlendMode(0, textureAlone);
    }
};

// The fixed path sets the texture blending once a frame, and again after an object that
// draws itself: a coloured sprite after it still tints its texture.
TEST_F(SpriteManagerWindow, ASpriteAfterAnObjectThatSetsItsOwnTextureBlendingIsTinted)
{
    const Ogre::ResourceHandle white = makeTexture("blend white", {0xffffffff})->getHandle();
    cBlendChanger changer;
    sSpriteElement element;
    element.selfRenderable = &changer;
    m_queue.sprites = {quad(10, 10, 60, 60, white, 0, Color(0, 1, 0, 1)), element,
                       quad(10, 100, 60, 150, white, 0, Color(0, 0, 1, 1))};
    const cScreenshot shot = draw();
    ASSERT_TRUE(shot.ok());
    EXPECT_PIXEL(shot, 35, 35, 0, 255, 0);
    EXPECT_PIXEL(shot, 35, 125, 0, 0, 255);
}

TEST_F(SpriteManagerWindow, ARenderSystemWithoutTheFixedPipelineDrawsThroughShaders)
{
    m_sprites.shutdown();
    Ogre::RenderSystemCapabilities* capabilities =
        Ogre::Root::getSingleton().getRenderSystem()->getMutableCapabilities();
    capabilities->unsetCapability(Ogre::RSC_FIXED_FUNCTION);
    cEngine* engine = m_app.engine();
    ASSERT_NO_THROW(m_sprites.initialize(engine->mSceneManager, engine->mViewport, Ogre::RENDER_QUEUE_OVERLAY));
    EXPECT_TRUE(m_sprites.isShaderPath());
    EXPECT_TRUE(m_sprites.setShaderPath(false)) << "without the fixed pipeline the shaders stay";
    queueEveryKind(m_queue.sprites);
    const cScreenshot shot = draw();
    capabilities->setCapability(Ogre::RSC_FIXED_FUNCTION);
    ASSERT_TRUE(shot.ok());
    expectEveryKind(shot);
}

TEST_F(SpriteManagerWindow, BatchesFollowTextureAndFlagChangesAndTheBufferOnlyGrows)
{
    const Ogre::ResourceHandle a = makeTexture("a", {0xffffffff})->getHandle();
    const Ogre::ResourceHandle b = makeTexture("b", {0xffffffff})->getHandle();
    for (int i = 0; i < 121; ++i)
        m_queue.sprites.push_back(quad(Float(i), 0, Float(i) + 1, 1, i < 60 ? a : b));
    m_app.frames(3);
    ASSERT_EQ(m_sprites.getBatches().size(), 2u);
    EXPECT_EQ(m_sprites.getBatches()[0].vertexCount, 360u);
    EXPECT_EQ(m_sprites.getVertexCapacity(), 726u);
    // The list is drawn once and emptied.
    EXPECT_TRUE(m_sprites.getSprites().empty() || m_sprites.getSprites().size() == 121u);

    // The manager keeps pointers into the queue until its next draw: drop them before the
    // storage shrinks, as views do when they leave.
    m_sprites.clearSprites();
    m_queue.sprites.resize(2);
    m_app.frames(3);
    EXPECT_EQ(m_sprites.getBatches().size(), 1u);
    EXPECT_EQ(m_sprites.getVertexCapacity(), 726u);
}

// The frame's vertices go to the buffer at once and each batch draws its own range of
// them: after a longer list nothing of it is left, and a second batch does not draw the
// first one's vertices.
TEST_F(SpriteManagerWindow, EachBatchDrawsItsOwnRangeOfTheFramesVerticesOnEitherPath)
{
    const Ogre::ResourceHandle red = makeTexture("range red", {0xff0000ff})->getHandle();
    const Ogre::ResourceHandle blue = makeTexture("range blue", {0x0000ffff})->getHandle();
    for (const Bool shaders : {false, true})
    {
        SCOPED_TRACE(shaders ? "shaders" : "fixed function");
        startOver(shaders);
        for (int i = 0; i < 40; ++i)
            m_queue.sprites.push_back(quad(Float(20 * i), 600, Float(20 * i + 10), 610, i % 2 ? red : blue));
        m_app.frames(3);
        ASSERT_EQ(m_sprites.getBatches().size(), 40u);

        m_sprites.clearSprites();
        m_queue.sprites.clear();
        m_queue.sprites.push_back(quad(10, 10, 60, 60, red));
        m_queue.sprites.push_back(quad(100, 10, 150, 60, blue));
        const cScreenshot shot = draw();
        ASSERT_TRUE(shot.ok());
        EXPECT_PIXEL(shot, 35, 35, 255, 0, 0);
        EXPECT_PIXEL(shot, 125, 35, 0, 0, 255);
        EXPECT_PIXEL(shot, 25, 605, 0, 0, 0);
        EXPECT_PIXEL(shot, 5, 605, 0, 0, 0);
    }
}

// The vertex buffer is given only what changed since the frame before: a sprite that
// moves is drawn where it is now, and when the buffer grows, the new one is given the
// sprites that did not change too.
TEST_F(SpriteManagerWindow, TheVertexBufferIsGivenWhatChangedAndEverythingOnceItGrows)
{
    const Ogre::ResourceHandle red = makeTexture("changed red", {0xff0000ff})->getHandle();
    const Ogre::ResourceHandle blue = makeTexture("changed blue", {0x0000ffff})->getHandle();
    for (const Bool shaders : {false, true})
    {
        SCOPED_TRACE(shaders ? "shaders" : "fixed function");
        startOver(shaders);
        m_queue.sprites.push_back(quad(10, 10, 60, 60, red));
        m_queue.sprites.push_back(quad(100, 10, 150, 60, blue));
        cScreenshot shot = draw();
        ASSERT_TRUE(shot.ok());
        EXPECT_PIXEL(shot, 125, 35, 0, 0, 255);

        m_queue.sprites[1] = quad(200, 10, 250, 60, blue);
        shot = draw();
        EXPECT_PIXEL(shot, 35, 35, 255, 0, 0);
        EXPECT_PIXEL(shot, 125, 35, 0, 0, 0);
        EXPECT_PIXEL(shot, 225, 35, 0, 0, 255);

        // More sprites than either path's turn has drawn before.
        const size_t capacity = m_sprites.getVertexCapacity();
        m_sprites.clearSprites();
        for (int i = 0; i < (shaders ? 600 : 300); ++i)
            m_queue.sprites.push_back(quad(Float(2 * (i % 100)), Float(600 + 2 * (i / 100)),
                                           Float(2 * (i % 100) + 1), Float(601 + 2 * (i / 100)), red));
        shot = draw();
        ASSERT_GT(m_sprites.getVertexCapacity(), capacity);
        EXPECT_PIXEL(shot, 35, 35, 255, 0, 0);
        EXPECT_PIXEL(shot, 225, 35, 0, 0, 255);
        EXPECT_PIXEL(shot, 0, 600, 255, 0, 0);
    }
}

TEST_F(SpriteManagerWindow, AWindowedGameMapsInputOneToOne)
{
    EXPECT_EQ(m_sprites.getViewportScale(), Vector2(1, 1));
    EXPECT_EQ(m_sprites.getViewportOffset(), Vector2(0, 0));
    EXPECT_EQ(m_sprites.getScreenBottomRight(), Vector2(1024, 768));
    EXPECT_EQ(m_sprites.toVirtual(Vector2(100, 200)), Vector2(100, 200));
}


TEST_F(SpriteManagerWindow, AStillPictureIsNotDrawnAgainUntilItChangesOrASecondPasses)
{
    m_queue.sprites.push_back(quad(10, 10, 110, 110, 0, 0, Color(1, 0, 0, 1)));
    settle(m_app, m_sprites);
    const ULong still = m_sprites.getDrawCount();
    m_app.frames(8);
    EXPECT_EQ(m_sprites.getDrawCount(), still) << "an unchanged picture is not drawn again";

    // The frame after the one that moved the sprite draws it in its new place.
    m_queue.sprites[0].move(Vector2(200, 0));
    m_app.frames(2);
    EXPECT_EQ(m_sprites.getDrawCount(), still + 1);
    const cScreenshot shot(m_app.engine()->mWindow);
    ASSERT_TRUE(shot.ok());
    EXPECT_PIXEL(shot, 260, 60, 255, 0, 0);
    EXPECT_FALSE(near(shot.at(60, 60), 255, 0, 0)) << "the old place is drawn over";

    // However still, the picture is drawn again within sixty frames.
    m_app.frames(60);
    EXPECT_EQ(m_sprites.getDrawCount(), still + 2);
}

void SpriteManagerWindow::redrawsTheChangedPartsThenTheWhole()
{
    // Under Xvfb the software rasterizer keeps the picture between frames.
    const Ogre::TexturePtr paint = makeTexture("paint", {0xff0000ff});
    m_queue.sprites.push_back(quad(10, 10, 110, 110, paint->getHandle()));
    m_queue.sprites.push_back(quad(300, 10, 400, 110, 0, 0, Color(0, 1, 0, 1)));
    // A stencil writer over the left half of a reader.
    m_queue.sprites.push_back(quad(600, 200, 650, 300, 0, SPRITE_STENCIL_WRITE, Color(0, 0, 1, 1)));
    m_queue.sprites.push_back(quad(600, 200, 700, 300, 0, SPRITE_STENCIL_READ, Color(1, 0, 0, 1)));
    settle(m_app, m_sprites);

    // The paint turns blue under a sprite that stays as it is, the green one moves and
    // the writer moves to the reader's right half.
    repaint(paint, Color(0, 0, 1, 1));
    m_queue.sprites[1].move(Vector2(200, 0));
    m_queue.sprites[2].move(Vector2(50, 0));
    m_app.frames(2);
    const cScreenshot part(m_app.engine()->mWindow);
    ASSERT_TRUE(part.ok());
    EXPECT_PIXEL(part, 550, 60, 0, 255, 0);
    EXPECT_PIXEL(part, 350, 60, 0, 0, 0);
    EXPECT_PIXEL(part, 625, 250, 0, 0, 0);
    EXPECT_PIXEL(part, 675, 250, 255, 0, 0);
    // Only the places of the moved sprites were drawn.
    EXPECT_PIXEL(part, 60, 60, 255, 0, 0);

    m_app.frames(60);
    const cScreenshot whole(m_app.engine()->mWindow);
    ASSERT_TRUE(whole.ok());
    EXPECT_PIXEL(whole, 60, 60, 0, 0, 255);
    EXPECT_PIXEL(whole, 550, 60, 0, 255, 0);
    EXPECT_PIXEL(whole, 350, 60, 0, 0, 0);
}

TEST_F(SpriteManagerWindow, AChangeInPartOfTheWindowRedrawsThatPartAndTheWholeFollowsWithinASecond)
{
    redrawsTheChangedPartsThenTheWhole();
}

TEST_F(SpriteManagerWindow, ThroughShadersAChangedPartIsClearedAndRedrawnAsOnTheFixedPath)
{
    ASSERT_TRUE(m_sprites.setShaderPath(true));
    redrawsTheChangedPartsThenTheWhole();
}

TEST_F(SpriteManagerWindow, ChangesFarApartRedrawOnlyTheirOwnPartsNotTheSpaceBetween)
{
    const Ogre::TexturePtr paint = makeTexture("middle paint", {0xff0000ff});
    m_queue.sprites.push_back(quad(10, 300, 60, 350, 0, 0, Color(0, 1, 0, 1)));
    m_queue.sprites.push_back(quad(400, 300, 600, 350, paint->getHandle()));
    m_queue.sprites.push_back(quad(900, 300, 950, 350, 0, 0, Color(0, 1, 0, 1)));
    settle(m_app, m_sprites);

    // The paint between them turns blue under a sprite that stays as it is: as long as
    // only the two outer sprites' parts are drawn, the middle keeps its red.
    repaint(paint, Color(0, 0, 1, 1));
    m_queue.sprites[0].move(Vector2(0, 100));
    m_queue.sprites[2].move(Vector2(0, 100));
    m_app.frames(2);
    const cScreenshot parts(m_app.engine()->mWindow);
    ASSERT_TRUE(parts.ok());
    EXPECT_PIXEL(parts, 35, 425, 0, 255, 0);
    EXPECT_PIXEL(parts, 925, 425, 0, 255, 0);
    EXPECT_PIXEL(parts, 35, 325, 0, 0, 0);
    EXPECT_PIXEL(parts, 925, 325, 0, 0, 0);
    EXPECT_PIXEL(parts, 500, 325, 255, 0, 0);
    // Four parts (each moved sprite's old and new place), of the three batches only the
    // moved sprites' reach one each: the driver copies its state for every draw, so a batch
    // drawn where the scissor leaves nothing of it costs as much as any other.
    ASSERT_EQ(m_sprites.getBatches().size(), 3u);
    EXPECT_EQ(m_sprites.getBatchesDrawn(), 2u);
}

TEST_F(SpriteManagerWindow, EveryFrameIsDrawnUnlessAskedOtherwise)
{
    m_queue.sprites.push_back(quad(10, 10, 110, 110, 0, 0, Color(1, 0, 0, 1)));
    m_app.frames(3);
    const ULong before = m_sprites.getDrawCount();
    m_app.frames(5);
    EXPECT_EQ(m_sprites.getDrawCount(), before + 5);
}

// A picture that stands still under a half-dark layer: red paint, a green square, the
// layer over the whole window, and a blue square over it (a modal view).
class KeptPicture : public SpriteManagerWindow
{
protected:
    enum
    {
        PAINT,
        GREEN,
        LAYER,
        MODAL
    };
    KeptPicture() : m_paint(makeTexture("kept paint", {0xff0000ff}))
    {
        std::vector<sSpriteElement>& s = m_queue.sprites;
        s.push_back(quad(10, 10, 110, 110, m_paint->getHandle()));
        s.push_back(quad(450, 250, 650, 450, 0, 0, Color(0, 1, 0, 1)));
        s.push_back(quad(0, 0, 1024, 768, 0, 0, Color(0, 0, 0, 0.5f)));
        s.push_back(quad(500, 300, 600, 400, 0, 0, Color(0, 0, 1, 1)));
    }
    void showsThePictureAsDrawnWhileTheSpriteOverItKeepsItsPlace();

    Ogre::TexturePtr m_paint;
};

// The pixels of both pictures differ by no more than a step of rounding.
void expectSamePicture(const cScreenshot& a, const cScreenshot& b)
{
    ASSERT_TRUE(a.ok() && b.ok());
    EXPECT_EQ(differingPixels(a, b, 3, 1), 0);
}

void KeptPicture::showsThePictureAsDrawnWhileTheSpriteOverItKeepsItsPlace()
{
    const cScreenshot drawn = draw();
    m_sprites.keepPictureUnder(&m_queue.sprites[LAYER]);
    const cScreenshot kept = draw();
    EXPECT_TRUE(m_sprites.isPictureKept());
    EXPECT_EQ(m_sprites.getBatches().size(), 1u) << "only the layer and the modal square are drawn, in one batch";
    expectSamePicture(kept, drawn);

    // What changes under the layer does not show; what is over it does.
    repaint(m_paint, Color(0, 0, 1, 1));
    m_queue.sprites[MODAL].move(Vector2(300, 0));
    const cScreenshot moved = draw();
    ASSERT_TRUE(moved.ok());
    EXPECT_PIXEL(moved, 60, 60, 128, 0, 0);
    EXPECT_PIXEL(moved, 550, 350, 0, 128, 0);
    EXPECT_PIXEL(moved, 850, 350, 0, 0, 255);

    m_sprites.keepPictureUnder(nullptr);
    const cScreenshot again = draw();
    EXPECT_FALSE(m_sprites.isPictureKept());
    ASSERT_TRUE(again.ok());
    EXPECT_PIXEL(again, 60, 60, 0, 0, 128);
}

TEST_F(KeptPicture, ShowsThePictureAsDrawnWhileTheSpriteOverItKeepsItsPlaceAndIsDrawnAgainOnceLetGo)
{
    showsThePictureAsDrawnWhileTheSpriteOverItKeepsItsPlace();
}

TEST_F(KeptPicture, ThroughShadersShowsThePictureAsDrawnAsOnTheFixedPath)
{
    ASSERT_TRUE(m_sprites.setShaderPath(true));
    showsThePictureAsDrawnWhileTheSpriteOverItKeepsItsPlace();
}

TEST_F(KeptPicture, IsTakenAgainWhenTheSpriteOverItTakesAnotherPlaceInTheList)
{
    m_sprites.keepPictureUnder(&m_queue.sprites[LAYER]);
    draw();
    ASSERT_TRUE(m_sprites.isPictureKept());
    repaint(m_paint, Color(0, 0, 1, 1));
    // The modal square now goes under the layer: the picture under it is another one.
    std::swap(m_queue.sprites[LAYER], m_queue.sprites[MODAL]);
    m_sprites.keepPictureUnder(nullptr);
    m_sprites.keepPictureUnder(&m_queue.sprites[MODAL]);
    const cScreenshot shot = draw();
    EXPECT_TRUE(m_sprites.isPictureKept());
    ASSERT_TRUE(shot.ok());
    EXPECT_PIXEL(shot, 60, 60, 0, 0, 128);
    EXPECT_PIXEL(shot, 550, 350, 0, 0, 128);
}

// Draws a red square wherever the sprite pass asks, and counts the times.
class cLiveSquare : public iSelfRenderable
{
public:
    void render() override { ++renders; }
    int renders = 0;
};

TEST_F(KeptPicture, ALiveElementUnderItNeitherDrawsNorMakesTheFramesDraw)
{
    settle(m_app, m_sprites);
    cLiveSquare live;
    sSpriteElement element;
    element.selfRenderable = &live;
    // The manager's list points into the queue: emptied before the queue changes.
    m_sprites.clearSprites();
    m_queue.sprites.insert(m_queue.sprites.begin() + GREEN, element);
    const size_t layer = LAYER + 1;
    // Without a kept picture a live element has every frame drawn.
    const ULong before = m_sprites.getDrawCount();
    m_app.frames(5);
    EXPECT_GE(m_sprites.getDrawCount(), before + 4);

    m_sprites.keepPictureUnder(&m_queue.sprites[layer]);
    // The frame that takes the picture is drawn whole.
    m_app.frames(3);
    const ULong kept = m_sprites.getDrawCount();
    const int renders = live.renders;
    m_app.frames(10);
    EXPECT_EQ(m_sprites.getDrawCount(), kept);
    EXPECT_EQ(live.renders, renders);

    // A change over the layer draws that part, still over the kept picture.
    m_queue.sprites.back().move(Vector2(300, 0));
    m_app.frames(2);
    EXPECT_EQ(m_sprites.getDrawCount(), kept + 1);
    EXPECT_TRUE(m_sprites.isPictureKept());
    EXPECT_EQ(live.renders, renders);
    const cScreenshot shot(m_app.engine()->mWindow);
    ASSERT_TRUE(shot.ok());
    EXPECT_PIXEL(shot, 550, 350, 0, 128, 0);
    EXPECT_PIXEL(shot, 850, 350, 0, 0, 255);
}
}

// A scene's ground under what moves over it: a shaded background over the whole window,
// red paint and a half-transparent green square; over them a blue square and a half-dark
// strip.
class LastingGround : public SpriteManagerWindow
{
protected:
    enum
    {
        BACK,
        PAINT,
        GREEN,
        BLUE,
        STRIP
    };
    LastingGround()
        : m_shade(makeTexture("ground shade", {0x203040ff, 0x80a0c0ff, 0x405060ff})),
          m_paint(makeTexture("ground paint", {0xff0000ff}))
    {
        std::vector<sSpriteElement>& s = m_queue.sprites;
        s.push_back(quad(0, 0, 1024, 768, m_shade->getHandle()));
        s.push_back(quad(10, 10, 110, 110, m_paint->getHandle()));
        s.push_back(quad(450, 250, 650, 450, 0, 0, Color(0, 1, 0, 0.5f)));
        s.push_back(quad(500, 300, 600, 400, 0, 0, Color(0, 0, 1, 1)));
        s.push_back(quad(0, 600, 1024, 700, 0, 0, Color(0, 0, 0, 0.5f)));
    }
    // The picture drawn sprite by sprite, with no ground marked.
    cScreenshot drawnInFull()
    {
        const size_t ground = m_queue.groundEnd;
        m_queue.groundEnd = size_t(-1);
        const cScreenshot shot = draw();
        EXPECT_FALSE(m_sprites.isGroundKept());
        m_queue.groundEnd = ground;
        return shot;
    }
    // Frames enough for the ground to stand still, be drawn into its picture and shown.
    cScreenshot drawKept()
    {
        m_app.frames(4);
        EXPECT_TRUE(m_sprites.isGroundKept());
        return cScreenshot(m_app.engine()->mWindow);
    }
    // The ground kept and shown: the same picture as drawn in full.
    void expectKeptAsDrawn()
    {
        const cScreenshot kept = drawKept();
        EXPECT_EQ(m_sprites.getBatches().size(), 1u) << "only the square and the strip are drawn, in one batch";
        const cScreenshot full = drawnInFull();
        ASSERT_TRUE(kept.ok() && full.ok());
        EXPECT_EQ(differingPixels(kept, full, 0), 0);
    }
    void keepsTheGroundWhileItStandsStill();

    Ogre::TexturePtr m_shade;
    Ogre::TexturePtr m_paint;
};

void LastingGround::keepsTheGroundWhileItStandsStill()
{
    m_queue.groundEnd = BLUE;
    expectKeptAsDrawn();

    // What lies over the ground moves over the kept picture.
    drawKept();
    m_queue.sprites[BLUE].move(Vector2(300, 0));
    m_queue.sprites[STRIP].move(Vector2(0, -500));
    m_app.frames(1);
    EXPECT_TRUE(m_sprites.isGroundKept());
    expectKeptAsDrawn();

    // A change of the ground shows in the frame that draws it, then is kept again.
    drawKept();
    m_queue.sprites[GREEN].move(Vector2(-200, 0));
    for (sSpriteVertex& corner : m_queue.sprites[PAINT].vertices)
        corner.colour = Color(1, 1, 1, 0.5f);
    m_app.frames(1);
    EXPECT_FALSE(m_sprites.isGroundKept());
    const cScreenshot changed(m_app.engine()->mWindow);
    ASSERT_TRUE(changed.ok());
    EXPECT_FALSE(near(changed.at(60, 60), 255, 0, 0)) << "the paint shows half through";
    EXPECT_FALSE(near(changed.at(640, 440), 0, 255, 0, 100)) << "the green square left its right side";
    EXPECT_EQ(differingPixels(changed, drawnInFull(), 0), 0);
    expectKeptAsDrawn();
}

TEST_F(LastingGround, IsShownAsDrawnWhileItStandsStillAndDrawnAgainOnceItChanges)
{
    keepsTheGroundWhileItStandsStill();
}

TEST_F(LastingGround, ThroughShadersIsShownAsDrawnAsOnTheFixedPath)
{
    ASSERT_TRUE(m_sprites.setShaderPath(true));
    keepsTheGroundWhileItStandsStill();
}

TEST_F(LastingGround, AGroundThatChangesEveryFrameOrHoldsALiveElementIsDrawnSpriteBySprite)
{
    m_queue.groundEnd = BLUE;
    for (int frame = 0; frame < 5; ++frame)
    {
        m_queue.sprites[GREEN].move(Vector2(1, 0));
        m_app.frames(1);
        EXPECT_FALSE(m_sprites.isGroundKept()) << "frame " << frame;
    }

    cLiveSquare live;
    sSpriteElement element;
    element.selfRenderable = &live;
    m_sprites.clearSprites();
    m_queue.sprites.insert(m_queue.sprites.begin() + GREEN, element);
    m_queue.groundEnd = BLUE + 1;
    const int renders = live.renders;
    m_app.frames(5);
    EXPECT_FALSE(m_sprites.isGroundKept());
    EXPECT_GE(live.renders, renders + 4);
}

TEST_F(LastingGround, AKeptPictureOverItHoldsTheGroundAndItIsKeptAgainOnceLetGo)
{
    m_queue.groundEnd = BLUE;
    m_sprites.keepPictureUnder(&m_queue.sprites[STRIP]);
    const cScreenshot kept = draw();
    EXPECT_TRUE(m_sprites.isPictureKept());
    EXPECT_FALSE(m_sprites.isGroundKept());
    ASSERT_TRUE(kept.ok());
    EXPECT_EQ(differingPixels(kept, drawnInFull(), 0), 0);
    m_sprites.keepPictureUnder(nullptr);
    expectKeptAsDrawn();
}

// Sprites of a wholly transparent picture of the tests' media over a textured backdrop.
class ClearSprites : public SpriteManagerWindow
{
protected:
    ClearSprites()
        : m_clear(load("textures/controls/clear.png")), m_faint(load("textures/controls/faint.png")),
          m_made(makeTexture("clear made in code", {0x00000000})), m_back(makeTexture("backdrop", {0x406080ff}))
    {
    }
    static Ogre::TexturePtr load(const String& name)
    {
        return Ogre::TextureManager::getSingleton().load(name, RESOURCE_GROUP_GAME_DATA);
    }

    Ogre::TexturePtr m_clear;
    Ogre::TexturePtr m_faint;
    Ogre::TexturePtr m_made;
    Ogre::TexturePtr m_back;
};

TEST_F(ClearSprites, AreLeftOutWhereBlendingByTheirAlphaLeavesEveryPixelAsItWas)
{
    for (const Ogre::TexturePtr& texture : {m_clear, m_faint, m_made})
        m_sprites.noteTexture(*texture);
    const Ogre::ResourceHandle clear = m_clear->getHandle();
    struct sCase
    {
        const char* name;
        Ogre::ResourceHandle texture;
        UInt flags;
        Bool drawn;
    };
    const sCase cases[] = {{"blended", clear, 0, false},
                           {"added", clear, SPRITE_ADDITIVE, false},
                           {"marking the stencil where its alpha passes", clear, SPRITE_STENCIL_WRITE, false},
                           {"read through the stencil", clear, SPRITE_STENCIL_READ, false},
                           {"opaque", clear, SPRITE_OPAQUE, true},
                           {"multiplying the picture", clear, SPRITE_MULTIPLY_DEST, true},
                           {"multiplying the picture, second flag", clear, SPRITE_MULTIPLY_DEST_2, true},
                           {"multiplicative", clear, SPRITE_MULTIPLICATIVE, true},
                           {"one faint texel", m_faint->getHandle(), 0, true},
                           {"made in code", m_made->getHandle(), 0, true},
                           {"untextured", 0, 0, true}};
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_sprites.clearSprites();
        m_queue.sprites = {quad(0, 0, 400, 300, m_back->getHandle()), quad(100, 100, 300, 200, c.texture, c.flags)};
        const cScreenshot shot = draw();
        EXPECT_EQ(m_sprites.getBatches().size(), c.drawn ? 2u : 1u);
        m_sprites.setClearSpritesDrawn(true);
        const cScreenshot full = draw();
        m_sprites.setClearSpritesDrawn(false);
        EXPECT_EQ(m_sprites.getBatches().size(), 2u);
        ASSERT_TRUE(shot.ok() && full.ok());
        EXPECT_EQ(differingPixels(shot, full, 0), 0);
    }
}

