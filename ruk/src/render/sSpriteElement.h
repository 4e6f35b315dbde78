#pragma once
#include "core/rukTypes.h"
#include <OgreRenderOperation.h>
#include <OgreResource.h>
#include <algorithm>
#include <vector>

namespace ruk
{
class iRenderable;
class iSelfRenderable;

// Bits of sSpriteElement::renderFlags (a control's RenderType).
enum eSpriteRenderFlags : UInt
{
    SPRITE_MULTIPLY_DEST = 0x0001,      // source = destination colour, destination = source alpha
    SPRITE_OPAQUE = 0x0002,             // no blending, no alpha rejection
    SPRITE_STENCIL_WRITE = 0x0004,      // writes 1 into the stencil buffer where drawn
    SPRITE_STENCIL_READ = 0x0008,       // drawn only where the stencil buffer holds 1
    SPRITE_MULTIPLY_DEST_2 = 0x0040,    // same blending as SPRITE_MULTIPLY_DEST
    SPRITE_ANISOTROPIC = 0x0080,        // anisotropic filtering instead of linear
    SPRITE_HIGH_ALPHA_REJECT = 0x0100,  // with a stencil bit: alpha must exceed 160
    SPRITE_MIRROR = 0x0200,             // mirrored texture addressing instead of clamped
    SPRITE_HIGH_ALPHA_REJECT_2 = 0x0400,
    SPRITE_ADDITIVE = 0x0800,           // source alpha, one
    SPRITE_MULTIPLICATIVE = 0x1000      // zero, source colour
};
// Either stencil bit: the element draws with the stencil buffer.
const UInt SPRITE_STENCIL_BITS = SPRITE_STENCIL_WRITE | SPRITE_STENCIL_READ;

// One vertex of a sprite in virtual-screen coordinates (origin top-left, y down).
struct sSpriteVertex
{
    Vector2 position = Vector2(0, 0);
    Vector2 uv = Vector2(0, 0);
    Color colour = Color(1, 1, 1, 1);
};

// One drawable piece of a view. The views own their elements; the sprite manager
// keeps pointers to them until the next UI pass, and an element it holds tells it when
// it goes. A four-vertex triangle list is a quad (vertices top-left, top-right,
// bottom-right, bottom-left).
struct sSpriteElement
{
    // Set while the sprite manager may hold the element; a copy is not held.
    struct sHeldMark
    {
        mutable Bool held = false;
        sHeldMark() = default;
        sHeldMark(const sHeldMark&) {}
        sHeldMark& operator=(const sHeldMark&) { return *this; }
    };

    sSpriteElement() = default;
    sSpriteElement(const sSpriteElement&) = default;
    sSpriteElement(sSpriteElement&&) = default;
    sSpriteElement& operator=(const sSpriteElement&) = default;
    sSpriteElement& operator=(sSpriteElement&&) = default;
    ~sSpriteElement()
    {
        if (heldMark.held)
            forgetHeld(this);
    }

    std::vector<sSpriteVertex> vertices = std::vector<sSpriteVertex>(4);
    UInt vertexCount = 4;
    // Handle of the texture in OGRE's texture manager; 0 = untextured.
    Ogre::ResourceHandle texture = 0;
    UInt renderFlags = 0;
    // Set: the element stands for a 3D object drawn through its render operations.
    iRenderable* renderable = nullptr;
    // Set: the element stands for an object that draws itself.
    iSelfRenderable* selfRenderable = nullptr;
    Ogre::RenderOperation::OperationType operationType = Ogre::RenderOperation::OT_TRIANGLE_LIST;
    sHeldMark heldMark;

    Bool isQuad() const
    {
        return vertexCount == 4 && vertices.size() >= 4 && operationType == Ogre::RenderOperation::OT_TRIANGLE_LIST;
    }

    // The midpoint of the diagonal of a four-vertex sprite, else the average of its
    // vertices; (0, 0) for a sprite without any.
    Vector2 getCenter() const
    {
        const size_t count = std::min<size_t>(vertexCount, vertices.size());
        if (count == 4)
            return (vertices[0].position + vertices[2].position) * 0.5f;
        Vector2 sum(0, 0);
        for (size_t i = 0; i < count; ++i)
            sum += vertices[i].position;
        return count ? sum / Float(count) : sum;
    }

    // Shifts every vertex by the offset.
    void move(const Vector2& offset)
    {
        for (sSpriteVertex& vertex : vertices)
            vertex.position += offset;
    }

private:
    // Has the sprite manager drop its pointers to the element.
    static void forgetHeld(const sSpriteElement* sprite);
};

typedef std::vector<sSpriteElement> tSpriteElementVector;

// The name the graphics devices use for the same record.
namespace iGraphics
{
typedef sSpriteElement sSprite;
}
}
