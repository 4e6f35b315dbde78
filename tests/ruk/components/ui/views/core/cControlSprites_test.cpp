/*
 * Checks the sprites that a control builds from its size, position, angle, texture rectangle and
 * animation state. getSprite() gives a single quad, getSecondSprite() the following frame for
 * cross-fading, and getSprites() the parts of a sliced control. Vertices run top-left, top-right,
 * bottom-right, bottom-left, and the expected values are listed in that order. A changed property
 * shows in the next sprite asked for, as the angle test relies on.
 */
#include "ui/views/core/cControl.h"
#include <gtest/gtest.h>
#include <cmath>

namespace
{
using namespace ruk;

// The four texture coordinates or positions of a quad, in vertex order.
typedef std::array<Vector2, 4> tQuad;

tQuad uvs(const sSpriteElement& sprite)
{
    return {sprite.vertices[0].uv, sprite.vertices[1].uv, sprite.vertices[2].uv, sprite.vertices[3].uv};
}

tQuad positions(const sSpriteElement& sprite)
{
    return {sprite.vertices[0].position, sprite.vertices[1].position, sprite.vertices[2].position,
            sprite.vertices[3].position};
}

::testing::AssertionResult quadNear(const tQuad& actual, const tQuad& expected)
{
    // Each component may differ by 1e-4, because the float angle M_PI / 2 gives a sine and cosine
    // that are not exact.
    for (int i = 0; i < 4; ++i)
        if (std::fabs(actual[i].x - expected[i].x) > 1e-4f || std::fabs(actual[i].y - expected[i].y) > 1e-4f)
            return ::testing::AssertionFailure()
                   << "vertex " << i << " is (" << actual[i].x << ", " << actual[i].y << "), expected ("
                   << expected[i].x << ", " << expected[i].y << ")";
    return ::testing::AssertionSuccess();
}

// A control showing a one-pixel "texture" rectangle: without a texture the builder
// counts in units of the whole image, so the rectangle spans texture coordinates 0..1.
class cSheet : public cControl
{
public:
    cSheet() : cControl(nullptr) { setTextureRect(cRect(0, 0, 1, 1)); }
    void setPadding(const cRect& padding, const Vector2& imageSize)
    {
        setTexturePadding(padding);
        m_imageSize = imageSize;
    }
};

TEST(ControlSprite, QuadIsCentredOnThePositionAndTurnedByTheAngle)
{
    cSheet control;
    control.setSize(Vector2(100, 50));
    control.setPosition(Vector2(200, 100));
    // The corners lie half the size away from the position: 200 - 50 = 150 and 100 - 25 = 75 for
    // the first.
    EXPECT_TRUE(quadNear(positions(control.getSprite()), {Vector2(150, 75), {250, 75}, {250, 125}, {150, 125}}));

    // A quarter turn: the corner offsets (x, y) become (y, -x).
    control.setAngle(Float(M_PI / 2));
    // The top-left offset (-50, -25) becomes (-25, 50), so vertex 0 lands at (175, 150).
    EXPECT_TRUE(quadNear(positions(control.getSprite()), {Vector2(175, 150), {175, 50}, {225, 50}, {225, 150}}));
    EXPECT_EQ(control.getSprite().texture, 0u) << "drawn in its colour";
}

TEST(ControlSprite, FrameTextureCoordinates)
{
    struct sCase
    {
        const char* name;
        // Frames are counted row by row: frame 5 of 4 x 2 is column 1, row 1, so u runs 0.25..0.5
        // and v 0.5..1.
        UInt columns, rows, frame;
        // Mirroring swaps the coordinates within the frame's own cell: frame 2 covers u 0.5..0.75
        // and is read from 0.75 to 0.5.
        Bool inverceX, inverceY;
        // The texture repeats size / tile times: 128 / 32 = 4 across and 64 / 32 = 2 down. A zero
        // on one axis turns tiling off for both, so that row gives plain 0..1.
        Vector2 tile, size;
        tQuad uv;
    } cases[] = {
        {"one frame", 1, 1, 0, false, false, {0, 0}, {10, 10}, {Vector2(0, 0), {1, 0}, {1, 1}, {0, 1}}},
        {"InverceX", 1, 1, 0, true, false, {0, 0}, {10, 10}, {Vector2(1, 0), {0, 0}, {0, 1}, {1, 1}}},
        {"InverceY", 1, 1, 0, false, true, {0, 0}, {10, 10}, {Vector2(0, 1), {1, 1}, {1, 0}, {0, 0}}},
        {"4 x 2 frame 5", 4, 2, 5, false, false, {0, 0}, {10, 10},
         {Vector2(0.25f, 0.5f), {0.5f, 0.5f}, {0.5f, 1}, {0.25f, 1}}},
        {"4 x 2 frame 2 mirrored", 4, 2, 2, true, false, {0, 0}, {10, 10},
         {Vector2(0.75f, 0), {0.5f, 0}, {0.5f, 0.5f}, {0.75f, 0.5f}}},
        {"tile 32 over 128 x 64", 1, 1, 0, false, false, {32, 32}, {128, 64},
         {Vector2(0, 0), {4, 0}, {4, 2}, {0, 2}}},
        {"tile on one axis only", 1, 1, 0, false, false, {32, 0}, {128, 64}, {Vector2(0, 0), {1, 0}, {1, 1}, {0, 1}}},
    };
    for (const sCase& c : cases)
    {
        cSheet control;
        control.setAnimColumns(c.columns);
        control.setAnimRows(c.rows);
        control.setFramesCount(c.columns * c.rows);
        control.setInverceX(c.inverceX);
        control.setInverceY(c.inverceY);
        control.setTile(c.tile);
        control.setSize(c.size);
        // Set after the columns, rows and frame count, because the frame is stored as a position,
        // frame / count: 5 of 8 is 0.625. Under another count the same position would mean another
        // frame.
        control.setAnimFrame(c.frame);
        // Confirms that the stored position turns back into the same index before the coordinates
        // are judged.
        EXPECT_EQ(control.getCurrentFrame(), c.frame) << c.name;
        EXPECT_TRUE(quadNear(uvs(control.getSprite()), c.uv)) << c.name;
    }
}

// An atlas entry trimmed by 10% left and right and 25% top and bottom: the quad covers
// only the part of the control where the image lies and samples only the image.
TEST(ControlSprite, AtlasPaddingCutsTheQuadAndItsTextureCoordinates)
{
    struct sCase
    {
        const char* name;
        Bool inverceX;
        // Mirroring swaps u 0 and 0.8 and leaves the quad where it is, since the left and right
        // padding are equal.
        tQuad uv;
    } cases[] = {
        {"plain", false, {Vector2(0, 0), {0.8f, 0}, {0.8f, 0.5f}, {0, 0.5f}}},
        {"InverceX", true, {Vector2(0.8f, 0), {0, 0}, {0, 0.5f}, {0.8f, 0.5f}}},
    };
    for (const sCase& c : cases)
    {
        cSheet control;
        // The trimmed image is 0.8 x 0.5 of the texture; the rectangle holds only that.
        control.setTextureRect(cRect(0, 0, 0.8f, 0.5f));
        // The padding is a fraction of the size: of 100 units, 10 are cut at the left and right
        // and 25 at the top and bottom, which leaves -40..40 by -25..25.
        control.setPadding(cRect(Vector2(0.1f, 0.25f), Vector2(0.1f, 0.25f)), Vector2(1, 1));
        control.setSize(Vector2(100, 100));
        control.setInverceX(c.inverceX);
        const sSpriteElement& sprite = control.getSprite();
        EXPECT_TRUE(quadNear(positions(sprite), {Vector2(-40, -25), {40, -25}, {40, 25}, {-40, 25}})) << c.name;
        EXPECT_TRUE(quadNear(uvs(sprite), c.uv)) << c.name;
    }
}

TEST(ControlSprite, VertexAlphaIsColourTimesRootFade)
{
    cControl root(nullptr);
    cControl* middle = new cControl(&root);
    cControl* control = new cControl(middle);
    root.m_alpha = 0.5f;
    // Must have no part in the result: 0.8 * 0.5 = 0.4 is expected, and with this factor it would
    // be 0.04.
    middle->m_alpha = 0.1f;
    control->setColor(Color(0.2f, 0.4f, 0.6f, 0.8f));
    const Color colour = control->getSprite().vertices[2].colour;
    EXPECT_FLOAT_EQ(colour.a, 0.4f);
    // The fade acts on alpha, and green keeps its 0.4.
    EXPECT_FLOAT_EQ(colour.g, 0.4f);
}

TEST(ControlSprite, DoubleAnimRenderCrossFadesConsecutiveFrames)
{
    struct sCase
    {
        // A quarter of the way through the frame the current one is still opaque and the next is
        // at 0.5; at three quarters they have changed places. One of the two is opaque at both
        // points.
        Float shown, current, next;
    } cases[] = {{0.25f, 1, 0.5f}, {0.75f, 0.5f, 1}};
    for (const sCase& c : cases)
    {
        cSheet control;
        control.setAnimColumns(4);
        control.setFramesCount(4);
        control.setDoubleAnimRender(true);
        // Frame 1 of 4 starts at 0.25 and lasts 0.25, so a shown part of 0.25 gives the position
        // 0.3125.
        control.setAnimPosition(0.25f + c.shown * 0.25f);
        EXPECT_NEAR(control.getSprite().vertices[0].colour.a, c.current, 1e-5f);
        EXPECT_NEAR(control.getSecondSprite().vertices[0].colour.a, c.next, 1e-5f);
        EXPECT_NEAR(control.getSecondSprite().vertices[0].uv.x, 0.5f, 1e-5f) << "frame 2 follows frame 1";
    }
}

std::vector<Vector2> partSizes(const tSpriteElementVector& sprites)
{
    std::vector<Vector2> sizes;
    for (const sSpriteElement& sprite : sprites)
        sizes.push_back(sprite.vertices[2].position - sprite.vertices[0].position);
    return sizes;
}

TEST(ControlSprites, SlicedControlIsNineParts)
{
    struct sCase
    {
        // The first vector holds the left and top slices, the second the right and bottom ones.
        // With 10 on each side of 100 x 50 the middle part is 80 x 30.
        Vector2 lu, rd;
        // Parts without area are left out: without a top and bottom row three remain, and without
        // a right column six, whose second column is 100 - 10 = 90 wide.
        std::vector<Vector2> sizes;
    } cases[] = {
        {{10, 10}, {10, 10},
         {Vector2(10, 10), {80, 10}, {10, 10}, {10, 30}, {80, 30}, {10, 30}, {10, 10}, {80, 10}, {10, 10}}},
        {{10, 0}, {10, 0}, {Vector2(10, 50), {80, 50}, {10, 50}}},
        // Without a right column the lower rows still start below the upper ones.
        {{10, 10}, {0, 10}, {Vector2(10, 10), {90, 10}, {10, 30}, {90, 30}, {10, 10}, {90, 10}}},
    };
    for (const sCase& c : cases)
    {
        cControl control(nullptr);
        control.setSize(Vector2(100, 50));
        control.setPosition(Vector2(50, 25));
        control.setLUOffset(c.lu);
        control.setRDOffset(c.rd);
        // The slice offsets alone make the control multi-sprite; setMultiSprites() is not called
        // here.
        ASSERT_TRUE(control.isMultiSprite());
        const tSpriteElementVector& sprites = control.getSprites();
        EXPECT_EQ(partSizes(sprites), c.sizes);
        // Laid out from the control's top-left corner, row by row.
        EXPECT_EQ(sprites.front().vertices[0].position, Vector2(0, 0));
        EXPECT_EQ(sprites.back().vertices[2].position, Vector2(100, 50));
    }
}

// Mirrored vertically, each row of the frame samples its own row of the texture, read
// upwards: the top part shows the bottom slice.
TEST(ControlSprites, InverceYRowsSampleTheirOwnTextureRows)
{
    cControl control(nullptr);
    control.setTextureRect(cRect(0, 0, 1, 1));
    control.setSize(Vector2(100, 100));
    // The offsets are in units of the texture rectangle, which is 1 x 1, so 0.25 cuts at a quarter
    // of the image. Without left and right slices there are three parts, one for each row.
    control.setLUOffset(Vector2(0, 0.25f));
    control.setRDOffset(Vector2(0, 0.25f));
    control.setInverceY(true);
    const tSpriteElementVector& sprites = control.getSprites();
    ASSERT_EQ(sprites.size(), 3u);
    // Unmirrored rows would read v 0..0.25, 0.25..0.75 and 0.75..1; mirrored, the top row runs
    // from 1 down to 0.75 and the last from 0.25 down to 0.
    const Float top[3] = {1, 0.75f, 0.25f}, bottom[3] = {0.75f, 0.25f, 0};
    for (int row = 0; row < 3; ++row)
    {
        EXPECT_NEAR(sprites[row].vertices[0].uv.y, top[row], 1e-5f) << "row " << row;
        EXPECT_NEAR(sprites[row].vertices[3].uv.y, bottom[row], 1e-5f) << "row " << row;
    }
}

TEST(ControlSprites, EmptySpriteVectorGivesAnEmptySingleSprite)
{
    // Every part of this slicing is zero wide.
    cControl sliced(nullptr);
    sliced.setSize(Vector2(0, 10));
    sliced.setLUOffset(Vector2(0, 5));
    EXPECT_TRUE(sliced.getSprites().empty());
    // With no first part to give, getSprite() must return a sprite without vertices instead of
    // reading an empty vector.
    EXPECT_EQ(sliced.getSprite().vertexCount, 0u);
    // Cross-faded frames are drawn from the two single sprites; the vector stays empty.
    cControl crossFaded(nullptr);
    crossFaded.setMultiSprites(true);
    crossFaded.setDoubleAnimRender(true);
    // An empty vector does not mean that nothing is drawn: cross-fading wins over the multi-sprite
    // setting, and getSprite() still gives its quad.
    EXPECT_TRUE(crossFaded.getSprites().empty());
    EXPECT_EQ(crossFaded.getSprite().vertexCount, 4u);
}

TEST(ControlSprites, MultiSpriteWithoutSlicesIsOneQuad)
{
    cControl control(nullptr);
    control.setMultiSprites(true);
    control.setSize(Vector2(10, 20));
    // With no offsets there is one part, the whole control. It is centred on the default position,
    // so half of 10 x 20 puts vertex 2 at (5, 10).
    ASSERT_EQ(control.getSprites().size(), 1u);
    EXPECT_EQ(control.getSprite().vertices[2].position, Vector2(5, 10));
}
}
