/*
 * Packs queued sprites into one vertex array and groups neighbours into batches in a single pass
 * that keeps the queue's order, so overlapping sprites still draw in turn. build() keeps one batch
 * open, closes it when the next element can't join, and pushes the last one after the loop.
 * Vertices are compared with what the caller's array already holds, so the changed range only
 * makes sense if the same array is passed each time. It must be sized by vertexBudget()
 * beforehand.
 */
#include "render/cSpriteBatcher.h"
#include <algorithm>
#include <cstring>

namespace ruk
{
namespace
{
// A floor for short lists: three quads need 18 vertices but ask for 120, so a few more sprites
// don't raise the budget.
const UInt MIN_VERTICES = 120;
// Two triangles of a quad whose corners run top-left, top-right, bottom-right, bottom-left.
const UInt QUAD_ORDER[6] = {1, 3, 0, 1, 2, 3};

// Strips and fans join their vertices into one primitive: two elements of such a type
// can never share a draw call.
Bool isListType(Ogre::RenderOperation::OperationType type)
{
    return type == Ogre::RenderOperation::OT_TRIANGLE_LIST || type == Ogre::RenderOperation::OT_LINE_LIST ||
           type == Ogre::RenderOperation::OT_POINT_LIST;
}

// Renderables are tested on both sides: one can't join an open batch, and nothing may join a batch
// that holds one, since such a batch draws the object and not sprite vertices.
Bool startsNewBatch(const cSpriteBatcher::sBatch& batch, const sSpriteElement& element)
{
    return element.renderFlags != batch.renderFlags || element.texture != batch.texture ||
           element.operationType != batch.operationType || element.renderable || element.selfRenderable ||
           batch.renderable || batch.selfRenderable || !isListType(element.operationType);
}

// The colour as VET_UBYTE4_NORM bytes, each channel converted as Ogre::ColourValue does; inline
// rather than OGRE's out-of-line packing, which every corner of every sprite would call.
Ogre::uint32 rgbaBytes(const Color& colour)
{
    // The cast truncates: 0.5 * 255 is 127.5 and becomes 127.
    const Ogre::uint8 bytes[4] = {Ogre::uint8(colour.r * 255), Ogre::uint8(colour.g * 255),
                                  Ogre::uint8(colour.b * 255), Ogre::uint8(colour.a * 255)};
    Ogre::uint32 packed;
    // Copying the bytes keeps r first in memory whatever the processor's byte order, which
    // shifting them into an integer would not.
    std::memcpy(&packed, bytes, sizeof(packed));
    return packed;
}

// Grows the bounds to hold the vertex.
void extend(Ogre::FloatRect& bounds, const sSpriteGpuVertex& vertex)
{
    // A new batch's bounds start inverted, so its first vertex sets all four sides.
    bounds.left = std::min(bounds.left, vertex.x);
    bounds.top = std::min(bounds.top, vertex.y);
    bounds.right = std::max(bounds.right, vertex.x);
    bounds.bottom = std::max(bounds.bottom, vertex.y);
}

sSpriteGpuVertex toGpu(const sSpriteVertex& vertex, const Ogre::uint32 colour, Float contentScale)
{
    return sSpriteGpuVertex{vertex.position.x * contentScale, vertex.position.y * contentScale, -1.0f, colour,
                            vertex.uv.x, vertex.uv.y};
}
}

UInt cSpriteBatcher::usableVertices(const sSpriteElement& element)
{
    return std::min(element.vertexCount, UInt(element.vertices.size()));
}

UInt cSpriteBatcher::vertexBudget(const tSpriteList& sprites)
{
    // Counts the whole list, even sprites before build()'s `first` and any vertices of
    // renderables, which build() skips; the sum is thus enough for every choice of `first`.
    UInt total = 0;
    for (const sSpriteElement* element : sprites)
        total += element->isQuad() ? 6 : usableVertices(*element);
    return std::max(total, MIN_VERTICES);
}

// Counts like an odometer with five values per channel: (1, 0, 0) is followed by (0, 0.25, 0).
// Steps of 0.25 are exact in floating point, so the comparison with 1 is too. The colours repeat
// after 125 batches.
void cSpriteBatcher::nextBatchColour(Color& colour)
{
    colour.r += 0.25f;
    if (colour.r <= 1.0f)
        return;
    colour.r = 0;
    colour.g += 0.25f;
    if (colour.g <= 1.0f)
        return;
    colour.g = 0;
    colour.b += 0.25f;
    if (colour.b > 1.0f)
        colour.b = 0;
}

void cSpriteBatcher::store(sSpriteGpuVertex* vertices, UInt index, const sSpriteGpuVertex& vertex)
{
    // A bytewise comparison works because the struct's six 4-byte fields leave no padding.
    if (std::memcmp(&vertices[index], &vertex, sizeof(vertex)) == 0)
        return;
    vertices[index] = vertex;
    // Equal ends mean nothing has changed yet. Slots arrive in rising order, so the end needs no
    // maximum; changes in slots 3 and 10 give [3, 11), unchanged slots between them included.
    if (m_changedBegin == m_changedEnd)
        m_changedBegin = index;
    m_changedEnd = index + 1;
}

void cSpriteBatcher::build(const tSpriteList& sprites, sSpriteGpuVertex* vertices, Bool debugColours,
                           Float contentScale, size_t first, size_t breakBefore)
{
    clear();
    if (first >= sprites.size())
        return;
    Color debugColour(0, 0, 0, 1);
    // Steps off black first, so the first batch is painted (0.25, 0, 0).
    nextBatchColour(debugColour);
    Ogre::uint32 debugPacked = rgbaBytes(debugColour);
    // Captures by reference, so it picks up debugPacked as each new batch changes it.
    auto convert = [&](const sSpriteVertex& vertex) {
        return toGpu(vertex, debugColours ? debugPacked : rgbaBytes(vertex.colour), contentScale);
    };
    sBatch batch;
    UInt written = 0;
    for (size_t index = first; index < sprites.size(); ++index)
    {
        const sSpriteElement& element = *sprites[index];
        // The open batch isn't in the list yet, hence the + 1; the same condition pushes it just
        // below.
        if (index > first && index == breakBefore)
            m_batchesBeforeBreak = m_batches.size() + 1;
        if (index > first && (index == breakBefore || startsNewBatch(batch, element)))
        {
            m_batches.push_back(batch);
            batch = sBatch();
            batch.firstVertex = written;
            if (debugColours)
            {
                nextBatchColour(debugColour);
                debugPacked = rgbaBytes(debugColour);
            }
        }
        batch.renderFlags = element.renderFlags;
        batch.texture = element.texture;
        batch.operationType = element.operationType;
        m_depthOrStencil |= element.renderable || (element.renderFlags & SPRITE_STENCIL_BITS);
        if (element.renderable || element.selfRenderable)
        {
            batch.renderable = element.renderable;
            batch.selfRenderable = element.selfRenderable;
            // No vertices are written, so the next batch starts at the same firstVertex.
            continue;
        }
        if (element.isQuad())
        {
            // Each corner converted once, then placed in both triangles.
            const sSpriteGpuVertex corners[4] = {convert(element.vertices[0]), convert(element.vertices[1]),
                                                 convert(element.vertices[2]), convert(element.vertices[3])};
            // A quad starting at slot 12 fills slots 12 to 17 with corners 1, 3, 0, 1, 2, 3.
            for (UInt corner : QUAD_ORDER)
                store(vertices, written++, corners[corner]);
            for (const sSpriteGpuVertex& corner : corners)
                extend(batch.bounds, corner);
            batch.vertexCount += 6;
        }
        else
        {
            const UInt count = usableVertices(element);
            for (UInt i = 0; i < count; ++i)
            {
                const sSpriteGpuVertex vertex = convert(element.vertices[i]);
                store(vertices, written++, vertex);
                extend(batch.bounds, vertex);
                ++batch.vertexCount;
            }
        }
    }
    // The early return for an empty range guarantees that the open batch holds at least one
    // element here.
    m_batches.push_back(batch);
    m_vertexCount = written;
    // A break at or past the end is never met in the loop; every batch then lies before it.
    if (breakBefore >= sprites.size() && breakBefore > first)
        m_batchesBeforeBreak = m_batches.size();
}
}
