/*
 * Declares a scene object that is both the movable OGRE manages and the renderable it draws, so
 * bounds, material, transform and draw operation come from one instance. The inline setters only
 * store their value, while the recolouring of single cells passes through a list of pending
 * entries.
 */
#pragma once
#include "core/rukTypes.h"
#include <OgreAxisAlignedBox.h>
#include <OgreHardwareVertexBuffer.h>
#include <OgreMaterial.h>
#include <OgreMovableObject.h>
#include <OgreRenderOperation.h>
#include <OgreRenderable.h>
#include <vector>

namespace ruk
{
// A flat grid of coloured, textured cells centred on its scene node, lying in one of
// three axis planes; single cells can be recoloured without rebuilding the grid.
class cRenderGrid : public Ogre::MovableObject, public Ogre::Renderable
{
public:
    // The values are spelled out because build() and m_plane carry the plane as a plain Int, which
    // the compiler doesn't check against this enum.
    enum ePlane
    {
        PLANE_XZ = 0,
        PLANE_ZY = 1,
        PLANE_XY = 2,
    };

    // Names the cell by column and row and holds the colour by value, so an entry doesn't depend
    // on the caller's colour living on.
    struct sCellColour
    {
        UInt column;
        UInt row;
        Ogre::ColourValue colour;
    };

    explicit cRenderGrid(const String& name);
    ~cRenderGrid() override;

    void build(const Vector2& cellSize, UInt columns, UInt rows, Int plane);
    // Stores the colour and touches no vertices: cells already built keep their look until their
    // vertices are written again.
    void setColour(const Ogre::ColourValue& colour) { m_colour = colour; }
    const Ogre::ColourValue& getColour() const { return m_colour; }
    const Vector2& getCellSize() const { return m_cellSize; }
    // The counts are kept as the floats of m_gridSize; the cast cuts any fraction, so a stored 7.0
    // gives 7.
    Int getColumns() const { return Int(m_gridSize.x); }
    Int getRows() const { return Int(m_gridSize.y); }
    void updateColours();
    // The cell must lie inside the grid; the vertices change before the next draw.
    void setCellColour(UInt column, UInt row, const Ogre::ColourValue& colour);
    void resetCellColour(UInt column, UInt row);
    void setMaterial(const Ogre::MaterialPtr& material) { m_material = material; }
    void setMaterialName(const String& name);
    Vector3 toPlane(const Vector2& point) const;
    void recreateBuffers();

    const String& getMovableType() const override;
    const Ogre::AxisAlignedBox& getBoundingBox() const override { return m_boundingBox; }
    Ogre::Real getBoundingRadius() const override;
    void _updateRenderQueue(Ogre::RenderQueue* queue) override;
    void visitRenderables(Ogre::Renderable::Visitor* visitor, bool debugRenderables = false) override;

    const Ogre::MaterialPtr& getMaterial() const override { return m_material; }
    void getRenderOperation(Ogre::RenderOperation& op) override;
    void getWorldTransforms(Ogre::Matrix4* xform) const override;
    Ogre::Real getSquaredViewDepth(const Ogre::Camera* camera) const override;
    const Ogre::LightList& getLights() const override { return m_lights; }

private:
    static const size_t VERTICES_PER_CELL = 6;

    void fillVertices();
    void destroyBuffers();
    void writePendingColours();
    size_t vertexCount() const;

    Vector2 m_cellSize;
    Vector2 m_gridSize;
    Ogre::ColourValue m_colour;
    Int m_plane;
    Ogre::AxisAlignedBox m_boundingBox;
    // OGRE's render operation holds its vertex data by raw pointer and doesn't free it, unlike the
    // shared pointer to the buffer below.
    Ogre::RenderOperation m_renderOp;
    Ogre::LightList m_lights;
    Ogre::MaterialPtr m_material;
    Ogre::HardwareVertexBufferSharedPtr m_vertexBuffer;
    std::vector<sCellColour> m_pendingColours;
};
}
