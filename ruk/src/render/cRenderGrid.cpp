/*
 * Draws a flat grid of coloured, textured cells as one triangle list, centred on its scene node.
 * build() sizes the buffer and writes all vertices; setCellColour() only queues a change, and
 * getRenderOperation() writes the queue into the buffer when OGRE asks for the draw. The code that
 * writes vertices relies on one layout: cells row by row, VERTICES_PER_CELL vertices each,
 * VERTEX_SIZE bytes apart. A grid without cells has no vertex data, which keeps it out of the
 * render queue.
 */
#include "render/cRenderGrid.h"
#include "render/cRenderGridFactory.h"
#include <OgreException.h>
#include <OgreHardwareBufferManager.h>
#include <OgreMaterialManager.h>
#include <OgreNode.h>
#include <OgreRenderQueue.h>
#include <OgreResourceGroupManager.h>
#include <cmath>
#include <cstring>

namespace ruk
{
namespace
{
// Position (3 floats), packed colour, texture coordinates (2 floats).
const size_t COLOUR_OFFSET = 12;
// The position's 12 bytes and the 4 of the packed colour; the two texture floats after it bring a
// vertex to 24.
const size_t TEXCOORD_OFFSET = 16;
const size_t VERTEX_SIZE = 24;

// Two triangles that share the diagonal from (-1, -1) to (1, 1), both wound the same way. Each
// entry belongs to the one at the same index in CORNER_UVS, where sign -1 becomes 0 and 1 stays 1,
// so each cell shows the whole texture.
const Vector2 CORNER_SIGNS[6] = {{1, 1}, {1, -1}, {-1, -1}, {-1, 1}, {1, 1}, {-1, -1}};
const Vector2 CORNER_UVS[6] = {{1, 1}, {1, 0}, {0, 0}, {0, 1}, {1, 1}, {0, 0}};
// Half the thickness of the bounding box across the plane, so that the box has some volume.
const Ogre::Real FLAT = 0.001f;

Ogre::VertexElementType colourType() { return Ogre::VertexElement::getBestColourVertexElementType(); }

Ogre::uint32 packColour(const Ogre::ColourValue& colour)
{
    // Byte order depends on the render system, so packing must use the same type the vertex
    // declaration names.
    return Ogre::VertexElement::convertColourValue(colour, colourType());
}

void writeColour(Ogre::uint8* vertex, Ogre::uint32 colour)
{
    std::memcpy(vertex + COLOUR_OFFSET, &colour, sizeof(colour));
}
}

cRenderGrid::cRenderGrid(const String& name)
    : Ogre::MovableObject(name), m_cellSize(0, 0), m_gridSize(0, 0), m_colour(1, 1, 1, 1), m_plane(PLANE_XZ)
{
    m_boundingBox.setNull();
    m_renderOp.operationType = Ogre::RenderOperation::OT_TRIANGLE_LIST;
    m_renderOp.useIndexes = false;
    m_renderOp.vertexData = nullptr;
}

cRenderGrid::~cRenderGrid() { destroyBuffers(); }

size_t cRenderGrid::vertexCount() const
{
    return size_t(getColumns()) * size_t(getRows()) * VERTICES_PER_CELL;
}

// Leaves null pointers behind, so it may run on an unbuilt grid and again from the destructor.
void cRenderGrid::destroyBuffers()
{
    OGRE_DELETE m_renderOp.vertexData;
    m_renderOp.vertexData = nullptr;
    m_vertexBuffer.reset();
}

void cRenderGrid::recreateBuffers()
{
    destroyBuffers();
    const size_t count = vertexCount();
    // Without cells vertexData stays null, and fillVertices() then sets the bounds but writes no
    // vertices.
    if (count == 0)
        return;
    Ogre::VertexData* data = OGRE_NEW Ogre::VertexData();
    data->vertexStart = 0;
    data->vertexCount = count;
    Ogre::VertexDeclaration* declaration = data->vertexDeclaration;
    declaration->addElement(0, 0, Ogre::VET_FLOAT3, Ogre::VES_POSITION);
    declaration->addElement(0, COLOUR_OFFSET, colourType(), Ogre::VES_DIFFUSE);
    declaration->addElement(0, TEXCOORD_OFFSET, Ogre::VET_FLOAT2, Ogre::VES_TEXTURE_COORDINATES);
    m_renderOp.vertexData = data;
    m_vertexBuffer = Ogre::HardwareBufferManager::getSingleton().createVertexBuffer(
        VERTEX_SIZE, count, Ogre::HardwareBuffer::HBU_DYNAMIC_WRITE_ONLY, false);
    data->vertexBufferBinding->setBinding(0, m_vertexBuffer);
}

// Sizes are set first because the vertex count is derived from them. All cells start in the grid's
// colour, so cell colours written before are lost; those still queued go to the same column and
// row of the new grid.
void cRenderGrid::build(const Vector2& cellSize, UInt columns, UInt rows, Int plane)
{
    m_cellSize = cellSize;
    m_gridSize = Vector2(Float(columns), Float(rows));
    m_plane = plane;
    recreateBuffers();
    fillVertices();
}

Vector3 cRenderGrid::toPlane(const Vector2& point) const
{
    // The grid's x runs along world-local x or, for PLANE_ZY, along z; its y becomes z only for
    // PLANE_XZ.
    switch (m_plane)
    {
    case PLANE_XZ:
        return Vector3(point.x, 0, point.y);
    case PLANE_ZY:
        return Vector3(0, point.y, point.x);
    default:
        return Vector3(point.x, point.y, 0);
    }
}

void cRenderGrid::fillVertices()
{
    const Int columns = getColumns();
    const Int rows = getRows();
    const Vector2 half(Float(columns) * m_cellSize.x * 0.5f, Float(rows) * m_cellSize.y * 0.5f);
    const Vector2 halfCell = m_cellSize * 0.5f;
    // Moves the centre of the first cell so that the grid is centred on the origin. With 4 columns
    // of width 10, half is 20 and shift 15: the left edge is 0 - 5 - 15 = -20, the right edge 30 +
    // 5 - 15 = 20.
    const Vector2 shift = half - halfCell;

    if (m_vertexBuffer)
    {
        const Ogre::uint32 colour = packColour(m_colour);
        Ogre::uint8* vertex = static_cast<Ogre::uint8*>(m_vertexBuffer->lock(Ogre::HardwareBuffer::HBL_NORMAL));
        // writePendingColours() computes a cell's address from this order, rows outside and
        // columns inside, so the two must change together.
        for (Int row = 0; row < rows; ++row)
            for (Int column = 0; column < columns; ++column)
                for (size_t k = 0; k < VERTICES_PER_CELL; ++k, vertex += VERTEX_SIZE)
                {
                    const Vector2 point(Float(column) * m_cellSize.x + halfCell.x * CORNER_SIGNS[k].x - shift.x,
                                        Float(row) * m_cellSize.y + halfCell.y * CORNER_SIGNS[k].y - shift.y);
                    const Vector3 position = toPlane(point);
                    const float floats[3] = {position.x, position.y, position.z};
                    std::memcpy(vertex, floats, sizeof(floats));
                    writeColour(vertex, colour);
                    const float uv[2] = {CORNER_UVS[k].x, CORNER_UVS[k].y};
                    std::memcpy(vertex + TEXCOORD_OFFSET, uv, sizeof(uv));
                }
        m_vertexBuffer->unlock();
    }

    switch (m_plane)
    {
    case PLANE_XZ:
        m_boundingBox.setExtents(-half.x, -FLAT, -half.y, half.x, FLAT, half.y);
        break;
    case PLANE_ZY:
        // Width lies along z and height along y here, matching toPlane().
        m_boundingBox.setExtents(-FLAT, -half.y, -half.x, FLAT, half.y, half.x);
        break;
    case PLANE_XY:
        m_boundingBox.setExtents(-half.x, -half.y, -FLAT, half.x, half.y, FLAT);
        break;
    default:
        break;
    }
}

// Paints every cell in the grid's colour, over cell colours already written; queued ones are still
// applied at the next draw.
void cRenderGrid::updateColours()
{
    if (!m_vertexBuffer)
        return;
    const Ogre::uint32 colour = packColour(m_colour);
    // A normal lock keeps the positions and texture coordinates, which this loop does not write
    // again. A discarding lock would lose them.
    Ogre::uint8* vertex = static_cast<Ogre::uint8*>(m_vertexBuffer->lock(Ogre::HardwareBuffer::HBL_NORMAL));
    for (size_t i = 0, count = vertexCount(); i < count; ++i, vertex += VERTEX_SIZE)
        writeColour(vertex, colour);
    m_vertexBuffer->unlock();
}

void cRenderGrid::setCellColour(UInt column, UInt row, const Ogre::ColourValue& colour)
{
    // A cell outside the grid would be written past the end of the vertex buffer.
    if (column >= UInt(getColumns()) || row >= UInt(getRows()))
        OGRE_EXCEPT(Ogre::Exception::ERR_INVALIDPARAMS,
                    "Cell (" + std::to_string(column) + ", " + std::to_string(row) + ") is outside the " +
                        std::to_string(getColumns()) + "x" + std::to_string(getRows()) + " grid",
                    "void cRenderGrid::setCellColour(UInt column, UInt row, const Ogre::ColourValue &colour)");
    // Queued, so that many changes in a frame cost one lock. A cell set twice ends with the later
    // colour, as the queue is written in order.
    m_pendingColours.push_back(sCellColour{column, row, colour});
}

// Takes the grid's colour as it is now; a later change of that colour does not alter the queued
// entry.
void cRenderGrid::resetCellColour(UInt column, UInt row) { setCellColour(column, row, m_colour); }

void cRenderGrid::writePendingColours()
{
    if (m_pendingColours.empty())
        return;
    if (m_vertexBuffer)
    {
        const UInt columns = UInt(getColumns());
        const UInt rows = UInt(getRows());
        Ogre::uint8* base = static_cast<Ogre::uint8*>(m_vertexBuffer->lock(Ogre::HardwareBuffer::HBL_NORMAL));
        for (const sCellColour& cell : m_pendingColours)
        {
            // A rebuild to a smaller grid may have left the cell outside.
            if (cell.column >= columns || cell.row >= rows)
                continue;
            const Ogre::uint32 colour = packColour(cell.colour);
            // With 4 columns and six vertices a cell, column 1 of row 2 is cell 2 * 4 + 1 = 9 and
            // starts at byte 9 * 6 * 24 = 1296.
            Ogre::uint8* vertex = base + (size_t(cell.row) * columns + cell.column) * VERTICES_PER_CELL * VERTEX_SIZE;
            for (size_t k = 0; k < VERTICES_PER_CELL; ++k, vertex += VERTEX_SIZE)
                writeColour(vertex, colour);
        }
        m_vertexBuffer->unlock();
    }
    // Emptied even without a buffer, so colours queued for a grid since rebuilt to nothing do not
    // return later.
    m_pendingColours.clear();
}

void cRenderGrid::setMaterialName(const String& name)
{
    m_material = Ogre::MaterialManager::getSingleton().getByName(name, Ogre::RGN_AUTODETECT);
}

const String& cRenderGrid::getMovableType() const { return cRenderGridFactory::TYPE_NAME; }

Ogre::Real cRenderGrid::getBoundingRadius() const
{
    const Ogre::Real width = m_cellSize.x * m_gridSize.x;
    const Ogre::Real height = m_cellSize.y * m_gridSize.y;
    // Half the diagonal, as the grid is centred: 40 by 30 gives 25. The node's scale is not
    // included.
    return 0.5f * std::sqrt(width * width + height * height);
}

void cRenderGrid::_updateRenderQueue(Ogre::RenderQueue* queue)
{
    // An unbuilt grid has nothing to draw.
    if (!m_renderOp.vertexData)
        return;
    // Passes on only what was set on this object; otherwise the queue's own defaults apply.
    if (mRenderQueuePrioritySet)
        queue->addRenderable(this, mRenderQueueID, mRenderQueuePriority);
    else if (mRenderQueueIDSet)
        queue->addRenderable(this, mRenderQueueID);
    else
        queue->addRenderable(this);
}

void cRenderGrid::visitRenderables(Ogre::Renderable::Visitor* visitor, bool debugRenderables)
{
    visitor->visit(this, 0, false);
}

void cRenderGrid::getRenderOperation(Ogre::RenderOperation& op)
{
    // OGRE may ask more than once a frame; after the first time the queue is empty and this
    // returns at once.
    writePendingColours();
    op = m_renderOp;
}

// Vertices are stored relative to the node, so its full transform is all that places them in the
// world.
void cRenderGrid::getWorldTransforms(Ogre::Matrix4* xform) const { *xform = _getParentNodeFullTransform(); }

Ogre::Real cRenderGrid::getSquaredViewDepth(const Ogre::Camera* camera) const
{
    // A grid not attached to a node has no place to measure from and answers 0.
    return mParentNode ? mParentNode->getSquaredViewDepth(camera) : 0;
}
}
