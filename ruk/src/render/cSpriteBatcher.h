#pragma once
#include "render/sSpriteElement.h"
#include <OgrePlatform.h>
#include <vector>

namespace ruk
{
// One vertex as the sprite pass hands it to the GPU (24 bytes).
struct sSpriteGpuVertex
{
    float x, y, z;
    Ogre::uint32 colour;  // r, g, b, a bytes in memory order (VET_UBYTE4_NORM)
    float u, v;
};
static_assert(sizeof(sSpriteGpuVertex) == 24, "the sprite vertex declaration expects 24 bytes");

// Turns the queued sprite elements into vertices and the fewest draw calls: neighbours
// with equal texture, flags and primitive type share one batch.
class cSpriteBatcher
{
public:
    struct sBatch
    {
        Ogre::ResourceHandle texture = 0;
        UInt firstVertex = 0;
        UInt vertexCount = 0;
        UInt renderFlags = 0;
        iRenderable* renderable = nullptr;
        iSelfRenderable* selfRenderable = nullptr;
        Ogre::RenderOperation::OperationType operationType = Ogre::RenderOperation::OT_TRIANGLE_LIST;
    };
    typedef std::vector<const sSpriteElement*> tSpriteList;
    typedef std::vector<sBatch> tBatchList;

    // Vertices the list needs: 6 per quad, vertexCount for other elements; at least 120.
    static UInt vertexBudget(const tSpriteList& sprites);
    // The vertices of an element that exist (a count beyond the vector is cut).
    static UInt usableVertices(const sSpriteElement& element);
    // r, g, b step by 0.25 in turn, each wrapping to 0 above 1.
    static void nextBatchColour(Color& colour);

    // Writes the sprites' vertices into `vertices` (room for vertexBudget) and rebuilds the
    // batch list. debugColours paints each batch in its own flat colour.
    void build(const tSpriteList& sprites, sSpriteGpuVertex* vertices, Bool debugColours, Float contentScale);
    void clear() { m_batches.clear(); }
    const tBatchList& batches() const { return m_batches; }

private:
    tBatchList m_batches;
};
}
