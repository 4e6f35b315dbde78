/*
 * Loads nine-slice borders from layouts and checks the sprites they emit: piece sizes, order,
 * texture coordinates, tiling, outset and mirroring. The border() helper gives a frame of 100 x 60
 * whose top-left corner is at (0, 0). No texture is loaded, so TextureSize supplies the size by
 * which texture coordinates are divided. The pieces come in a fixed order, and the tests index the
 * sprites by it.
 */
#include "support/cLogCapture.h"
#include "ui/views/core/cBorder.h"
#include "support/xmlText.h"
#include <gtest/gtest.h>

namespace
{
using namespace ruk;

std::vector<Vector2> pieceSizes(const tSpriteElementVector& sprites)
{
    std::vector<Vector2> sizes;
    // Vertices 0 and 2 are the top-left and bottom-right corners, so their difference is the size.
    for (const sSpriteElement& sprite : sprites)
        sizes.push_back(sprite.vertices[2].position - sprite.vertices[0].position);
    return sizes;
}

// A border of 100 x 60 around (50, 30), read from a layout without a texture.
std::unique_ptr<cBorder> border(const std::string& attributes)
{
    std::unique_ptr<cBorder> result(new cBorder(nullptr));
    auto xml = xmlDocument("<Border Size='100 60' Position='50 30' " + attributes + "/>", "screens/frame.xml");
    result->loadXML(xml.get());
    return result;
}

TEST(Border, NineSlicesInEmissionOrder)
{
    auto frame = border("TextureSize='40 40' SliceTopLeft='10 10' SliceBottomRight='10 10'");
    const std::vector<Vector2> expected = {
        {10, 10}, {10, 10}, {80, 10},  // top-left, top-right, top
        {10, 10}, {10, 40},            // bottom-left, left
        {10, 10}, {10, 40}, {80, 10},  // bottom-right, right, bottom
        {80, 40}};                     // centre
    EXPECT_EQ(pieceSizes(frame->getSprites()), expected);
    const sSpriteElement& topRight = frame->getSprites()[1];
    // The corner starts at 100 - 10 = 90 on screen and at 30 of 40 texture units, which is 0.75.
    EXPECT_EQ(topRight.vertices[0].position, Vector2(90, 0));
    EXPECT_EQ(topRight.vertices[0].uv, Vector2(0.75f, 0));
    EXPECT_EQ(topRight.vertices[2].uv, Vector2(1, 0.25f));
    EXPECT_EQ(topRight.texture, 0u) << "no texture: drawn untextured";
}

TEST(Border, TiledEdgeRepeatsTheTexturePieceAndCutsTheLastTile)
{
    // The top piece of the texture is 30 wide; the top edge on screen is 80 wide.
    auto frame = border("TextureSize='50 50' SliceTopLeft='10 10' SliceBottomRight='10 10' TileTop='true'");
    const tSpriteElementVector& sprites = frame->getSprites();
    // The edge takes three tiles, 30 + 30 + 20 = 80, in place of one stretched piece, so the count
    // rises from 9 to 11.
    ASSERT_EQ(sprites.size(), 11u);
    const Float widths[3] = {30, 30, 20};
    for (int i = 0; i < 3; ++i)
    {
        // The two top corners come before the top edge, so its tiles start at index 2.
        const sSpriteElement& tile = sprites[2 + i];
        EXPECT_EQ(tile.vertices[1].position.x - tile.vertices[0].position.x, widths[i]) << "tile " << i;
        EXPECT_FLOAT_EQ(tile.vertices[0].uv.x, 10 / 50.0f);
        // The full tiles end at 40 / 50 = 0.8, the cut one at 30 / 50 = 0.6.
        EXPECT_FLOAT_EQ(tile.vertices[1].uv.x, (10 + widths[i]) / 50.0f) << "the left part of the piece";
    }
}

TEST(Border, OutsetGrowsTheScreenLayoutOnly)
{
    auto frame = border("TextureSize='40 40' SliceTopLeft='10 10' SliceBottomRight='10 10' Outset='5 5'");
    const tSpriteElementVector& sprites = frame->getSprites();
    // The frame grows to 110 x 70, so the centre is 110 - 20 = 90 by 70 - 20 = 50, while its
    // texture part still ends at 30 / 40 = 0.75.
    EXPECT_EQ(sprites.front().vertices[0].position, Vector2(-5, -5));
    EXPECT_EQ(sprites[5].vertices[2].position, Vector2(105, 65));
    EXPECT_EQ(pieceSizes(sprites).back(), Vector2(90, 50));
    EXPECT_EQ(sprites.back().vertices[2].uv, Vector2(0.75f, 0.75f));
}

TEST(Border, MirroringSwapsEachPieceOnItsOwn)
{
    auto frame = border("TextureSize='40 40' SliceTopLeft='10 10' SliceBottomRight='10 10' InverceX='true'");
    const sSpriteElement& topLeft = frame->getSprites().front();
    // The piece keeps its place on screen; the left and right coordinates change places within its
    // own slice, 0 to 0.25.
    EXPECT_EQ(topLeft.vertices[0].position, Vector2(0, 0));
    EXPECT_EQ(topLeft.vertices[0].uv, Vector2(0.25f, 0));
    EXPECT_EQ(topLeft.vertices[1].uv, Vector2(0, 0));
}

// A tiled piece whose texture part is empty would repeat for ever: it is refused at load
// with an error naming the file and the attribute, and stretched.
TEST(Border, TilingAnEmptyTexturePieceIsRefused)
{
    cLogCapture log;
    // 20 - 10 - 10 leaves a middle piece with no width and no height.
    auto frame = border("TextureSize='20 20' SliceTopLeft='10 10' SliceBottomRight='10 10' TileTop='true' "
                        "TileMiddle='true'");
    EXPECT_TRUE(log.contains("Error: Layout 'screens/frame.xml': attribute \"TileTop\""));
    EXPECT_TRUE(log.contains("Error: Layout 'screens/frame.xml': attribute \"TileMiddle\""));
    // Nine sprites mean one for each piece, so neither the top nor the centre was repeated.
    EXPECT_EQ(frame->getSprites().size(), 9u);
}
}
