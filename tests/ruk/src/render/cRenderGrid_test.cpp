/*
 * Builds grids of coloured cells and reads their vertices back to check geometry, plane mapping
 * and colours. The helper vertices() asks the grid for its render operation and copies the buffer
 * into sVertex records, six for each cell. Colours set on single cells show in the next read,
 * while a colour set for the whole grid waits for updateColours().
 */
#include "render/cRenderGrid.h"
#include <OgreDefaultHardwareBufferManager.h>
#include <OgreException.h>
#include <gtest/gtest.h>
#include <cstring>
#include <memory>

using namespace ruk;

namespace
{
struct sVertex
{
    float position[3];
    Ogre::uint32 colour;
    float uv[2];
};
// vertices() copies raw bytes into this struct, so padding would shift the fields after it: 12 + 4
// + 8 = 24.
static_assert(sizeof(sVertex) == 24, "the grid's vertex layout");

// Grids in software vertex buffers, so no window is needed.
class RenderGridTest : public ::testing::Test
{
protected:
    RenderGridTest() : m_buffers(new Ogre::DefaultHardwareBufferManager()), m_grid("grid") {}

    std::vector<sVertex> vertices()
    {
        Ogre::RenderOperation op;
        m_grid.getRenderOperation(op);
        const Ogre::HardwareVertexBufferSharedPtr& buffer = op.vertexData->vertexBufferBinding->getBuffer(0);
        std::vector<sVertex> result(op.vertexData->vertexCount);
        buffer->readData(0, result.size() * sizeof(sVertex), result.data());
        return result;
    }

    static Ogre::uint32 packed(const Ogre::ColourValue& colour)
    {
        return Ogre::VertexElement::convertColourValue(colour, Ogre::VertexElement::getBestColourVertexElementType());
    }

    // Declared before the grid, so it is created first and destroyed last; the grid needs a buffer
    // manager for as long as it holds buffers.
    std::unique_ptr<Ogre::DefaultHardwareBufferManager> m_buffers;
    cRenderGrid m_grid;
};

TEST_F(RenderGridTest, TwoCellsInTheXYPlane)
{
    m_grid.build(Vector2(10, 10), 2, 1, cRenderGrid::PLANE_XY);
    EXPECT_EQ(2, m_grid.getColumns());
    EXPECT_EQ(1, m_grid.getRows());
    // The 20 x 10 grid is centred on the origin, so the radius is the distance to the corner (10,
    // 5), the root of 125.
    EXPECT_NEAR(11.18, m_grid.getBoundingRadius(), 0.01);
    EXPECT_EQ(Ogre::Vector3(-10, -5, -0.001f), m_grid.getBoundingBox().getMinimum());
    EXPECT_EQ(Ogre::Vector3(10, 5, 0.001f), m_grid.getBoundingBox().getMaximum());

    const std::vector<sVertex> all = vertices();
    ASSERT_EQ(12u, all.size());
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const sVertex& v : all)
    {
        minX = std::min(minX, v.position[0]);
        maxX = std::max(maxX, v.position[0]);
        minY = std::min(minY, v.position[1]);
        maxY = std::max(maxY, v.position[1]);
        EXPECT_EQ(0, v.position[2]);
    }
    EXPECT_EQ(-10, minX);
    EXPECT_EQ(10, maxX);
    EXPECT_EQ(-5, minY);
    EXPECT_EQ(5, maxY);
}

TEST_F(RenderGridTest, FirstVertexOfAnXZCell)
{
    m_grid.build(Vector2(4, 2), 1, 1, cRenderGrid::PLANE_XZ);
    const sVertex first = vertices()[0];
    // The first vertex is the corner at plus half the size, (4 / 2, 2 / 2), and carries the
    // texture coordinates (1, 1).
    EXPECT_EQ(2, first.position[0]);
    EXPECT_EQ(0, first.position[1]);
    EXPECT_EQ(1, first.position[2]);
    EXPECT_EQ(1, first.uv[0]);
    EXPECT_EQ(1, first.uv[1]);
    EXPECT_EQ(packed(Ogre::ColourValue::White), first.colour);
}

TEST_F(RenderGridTest, ToPlaneMapsThePoint)
{
    const Vector2 point(2, 3);
    // Indexed by the value of the plane: 0 puts the point's x and y into x and z, 1 puts them into
    // z and y, 2 into x and y.
    const Ogre::Vector3 expected[3] = {{2, 0, 3}, {0, 3, 2}, {2, 3, 0}};
    for (Int plane = 0; plane < 3; ++plane)
    {
        m_grid.build(Vector2(1, 1), 1, 1, plane);
        EXPECT_EQ(expected[plane], m_grid.toPlane(point)) << "plane " << plane;
    }
}

TEST_F(RenderGridTest, TheLaterRecolouringOfACellWins)
{
    m_grid.build(Vector2(1, 1), 3, 2, cRenderGrid::PLANE_XY);
    m_grid.setCellColour(1, 1, Ogre::ColourValue::Red);
    m_grid.setCellColour(1, 1, Ogre::ColourValue::Blue);
    const std::vector<sVertex> all = vertices();
    for (size_t i = 0; i < all.size(); ++i)
    {
        // Cells lie row by row: cell (1, 1) in a grid of three columns is number 4 and owns
        // vertices 24 to 29.
        const bool recoloured = i / 6 == 1 * 3 + 1;
        EXPECT_EQ(packed(recoloured ? Ogre::ColourValue::Blue : Ogre::ColourValue::White), all[i].colour) << i;
    }
    m_grid.resetCellColour(1, 1);
    EXPECT_EQ(packed(Ogre::ColourValue::White), vertices()[4 * 6].colour);
}

TEST_F(RenderGridTest, GridColourReachesTheVerticesOnlyOnUpdate)
{
    m_grid.build(Vector2(1, 1), 2, 2, cRenderGrid::PLANE_XY);
    m_grid.setColour(Ogre::ColourValue::Green);
    EXPECT_EQ(packed(Ogre::ColourValue::White), vertices()[0].colour);
    m_grid.updateColours();
    for (const sVertex& v : vertices())
        EXPECT_EQ(packed(Ogre::ColourValue::Green), v.colour);
}

TEST_F(RenderGridTest, RecolouringOutsideTheGridIsRefused)
{
    // The column comes first: 3 columns and 2 rows allow 0 to 2 and 0 to 1. The largest 32-bit
    // value catches a check that adds one before comparing, since the sum wraps to 0.
    const UInt cells[][2] = {{3, 0}, {0, 2}, {3, 2}, {0xFFFFFFFFu, 0}};
    m_grid.build(Vector2(1, 1), 3, 2, cRenderGrid::PLANE_XY);
    for (const auto& cell : cells)
    {
        EXPECT_THROW(m_grid.setCellColour(cell[0], cell[1], Ogre::ColourValue::Red), Ogre::InvalidParametersException);
        EXPECT_THROW(m_grid.resetCellColour(cell[0], cell[1]), Ogre::InvalidParametersException);
    }
    cRenderGrid unbuilt("unbuilt");
    // A grid that was never built has no cells, so even (0, 0) lies outside.
    EXPECT_THROW(unbuilt.setCellColour(0, 0, Ogre::ColourValue::Red), Ogre::InvalidParametersException);
}

TEST_F(RenderGridTest, APendingCellLeftOutsideByASmallerRebuildIsDropped)
{
    m_grid.build(Vector2(1, 1), 4, 4, cRenderGrid::PLANE_XY);
    m_grid.setCellColour(3, 3, Ogre::ColourValue::Red);
    // Nothing reads the grid between the two builds, so the red is still pending. Cell (3, 3) was
    // number 15, with vertices from 90 on, while the new grid has six vertices in all.
    m_grid.build(Vector2(1, 1), 1, 1, cRenderGrid::PLANE_XY);
    for (const sVertex& v : vertices())
        EXPECT_EQ(packed(Ogre::ColourValue::White), v.colour);
}
}
