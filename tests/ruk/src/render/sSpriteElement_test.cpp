/*
 * Checks the centre and the move of a sprite record, built from bare positions by a helper that
 * keeps the vertex array and the vertex count equal, since the record stores both.
 */
#include "render/sSpriteElement.h"
#include <gtest/gtest.h>

namespace
{
using ruk::Vector2;
using ruk::iGraphics::sSprite;

sSprite spriteOf(const std::vector<Vector2>& positions)
{
    sSprite sprite;
    sprite.vertices.resize(positions.size());
    sprite.vertexCount = ruk::UInt(positions.size());
    for (size_t i = 0; i < positions.size(); ++i)
        sprite.vertices[i].position = positions[i];
    return sprite;
}

// The skewed quad tells the two rules apart: its average would be (7.5, 5).
TEST(SpriteRecord, CentreOfAQuadIsTheMidpointOfItsDiagonalOtherwiseTheAverage)
{
    // A skewed quad: the midpoint of vertices 0 and 2, not the average of all four.
    EXPECT_EQ(spriteOf({{0, 0}, {10, 0}, {20, 10}, {0, 10}}).getCenter(), Vector2(10, 5));
    EXPECT_EQ(spriteOf({{0, 0}, {6, 0}, {0, 3}}).getCenter(), Vector2(2, 1));
    EXPECT_EQ(spriteOf({{0, 0}, {2, 0}, {4, 0}, {6, 0}, {8, 10}}).getCenter(), Vector2(4, 2));
    EXPECT_EQ(spriteOf({}).getCenter(), Vector2(0, 0)) << "no vertices, no division";
}

TEST(SpriteRecord, MoveShiftsEveryVertexAndTheCentreWithThem)
{
    sSprite sprite = spriteOf({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    sprite.move(Vector2(3, -2));
    EXPECT_EQ(sprite.vertices[0].position, Vector2(3, -2));
    EXPECT_EQ(sprite.vertices[3].position, Vector2(3, 8));
    // Midpoint of the moved corners 0 and 2, (3, -2) and (13, 8).
    EXPECT_EQ(sprite.getCenter(), Vector2(8, 3));
}
}
