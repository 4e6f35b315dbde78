// Whole drawn frames take nothing from the heap once the first frames have grown the
// buffers, on either path of the sprite pass: neither our code nor the OGRE calls it makes.
// (A GL error left pending, for one, has the shader path's program binding build its
// report every frame, and OGRE's own measure of frame times takes memory for its queues
// every few dozen frames.)
#include "support/frameAllocations.h"
#include "support/cScreenshot.h"
#include "support/cSpriteWindow.h"
#include <OgreRenderWindow.h>
#include <functional>

namespace
{
using namespace ruk;

// The parameter: true draws through the GPU programs, false through the fixed-function
// pipeline.
class FrameAllocations : public cSpriteWindow<::testing::TestWithParam<bool>>
{
protected:
    void SetUp() override { ASSERT_EQ(m_sprites.setShaderPath(GetParam()), GetParam()); }
};

TEST_P(FrameAllocations, WholeDrawsOfEveryKindOfSprite)
{
    queueEveryKind(m_queue.sprites);
    m_app.frames(3);
    EXPECT_EQ(frameAllocations(ALLOCATION_FRAMES), 0u);
}

TEST_P(FrameAllocations, DrawsOfTheChangedPartsAlone)
{
    queueEveryKind(m_queue.sprites);
    const Ogre::TexturePtr paint = makeTexture("alloc paint", {0xff0000ff});
    m_queue.sprites.push_back(quad(800, 600, 900, 700, paint->getHandle()));
    settle(m_app, m_sprites);
    // The paint turns blue under a sprite that stays as it is: while only the moving
    // sprite's parts are drawn, it keeps its red.
    repaint(paint, Color(0, 0, 1, 1));
    auto move = [this] { m_queue.sprites[1].move(Vector2(4, 0)); };
    frameAllocations(3, move);
    // Fewer than the frames that pass before the whole window is drawn again.
    EXPECT_EQ(frameAllocations(40, move), 0u);
    const cScreenshot shot(m_app.engine()->mWindow);
    ASSERT_TRUE(shot.ok());
    EXPECT_TRUE(near(shot.at(850, 650), 255, 0, 0)) << "the frames drew only parts: " << toString(shot.at(850, 650));
}

TEST_P(FrameAllocations, DrawsOverAKeptPicture)
{
    std::vector<sSpriteElement>& s = m_queue.sprites;
    queueEveryKind(s);
    s.push_back(quad(0, 0, 1024, 768, 0, 0, Color(0, 0, 0, 0.5f)));
    const size_t layer = s.size() - 1;
    s.push_back(quad(500, 300, 600, 400, 0, 0, Color(0, 0, 1, 1)));
    m_app.frames(2);
    m_sprites.keepPictureUnder(&s[layer]);
    m_app.frames(3);
    EXPECT_EQ(frameAllocations(ALLOCATION_FRAMES), 0u);
    EXPECT_TRUE(m_sprites.isPictureKept());
}

INSTANTIATE_TEST_SUITE_P(BothPaths, FrameAllocations, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Shaders" : "Fixed");
                         });
}
