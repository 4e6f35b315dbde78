#pragma once
#include "render/sSpriteElement.h"
#include <OgreCommon.h>
#include <OgrePlatform.h>
#include <cfloat>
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
        // What its vertices span as written; left past right while it has none. Unused for
        // a renderable.
        Ogre::FloatRect bounds = Ogre::FloatRect(FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX);
    };
    typedef std::vector<const sSpriteElement*> tSpriteList;
    typedef std::vector<sBatch> tBatchList;

    // Vertices the list needs: 6 per quad, vertexCount for other elements; at least 120.
    static UInt vertexBudget(const tSpriteList& sprites);
    // The vertices of an element that exist (a count beyond the vector is cut).
    static UInt usableVertices(const sSpriteElement& element);
    // r, g, b step by 0.25 in turn, each wrapping to 0 above 1.
    static void nextBatchColour(Color& colour);

    // Writes the vertices of the sprites from index first on into `vertices` (room for
    // vertexBudget) and rebuilds the batch list. debugColours paints each batch in its own
    // flat colour. With breakBefore past first, the element of that index starts a batch,
    // so that the batches before it draw exactly the elements before it. A vertex equal to
    // the one already in its place is left as it is: changedBegin and changedEnd then bound
    // the vertices that differ from what `vertices` held before.
    void build(const tSpriteList& sprites, sSpriteGpuVertex* vertices, Bool debugColours, Float contentScale,
               size_t first = 0, size_t breakBefore = 0);
    void clear()
    {
        m_batches.clear();
        m_batchesBeforeBreak = 0;
        m_vertexCount = 0;
        m_changedBegin = m_changedEnd = 0;
        m_depthOrStencil = false;
    }
    const tBatchList& batches() const { return m_batches; }
    // The vertices the last build wrote, from the start of `vertices`.
    UInt vertexCount() const { return m_vertexCount; }
    // The vertices the last build changed lie in [changedBegin, changedEnd); empty when none did.
    UInt changedBegin() const { return m_changedBegin; }
    UInt changedEnd() const { return m_changedEnd; }
    // How many batches draw the elements before breakBefore.
    size_t batchesBeforeBreak() const { return m_batchesBeforeBreak; }
    // Some batch of the last build tests or writes depth (a 3D renderable) or stencil.
    Bool usesDepthOrStencil() const { return m_depthOrStencil; }

private:
    // Puts the vertex in slot index (each build fills the slots in rising order) unless
    // the slot holds it already.
    void store(sSpriteGpuVertex* vertices, UInt index, const sSpriteGpuVertex& vertex);

    tBatchList m_batches;
    size_t m_batchesBeforeBreak = 0;
    UInt m_vertexCount = 0;
    UInt m_changedBegin = 0;
    UInt m_changedEnd = 0;
    Bool m_depthOrStencil = false;
};
}
