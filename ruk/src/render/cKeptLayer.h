#pragma once
#include "render/cLastingPicture.h"
#include "render/cSpriteBatcher.h"
#include "render/cSpriteSnapshot.h"
#include "render/sVirtualScreen.h"
#include <utility>
#include <vector>

namespace ruk
{
// A picture of the whole sprite list as it was once drawn, kept in a lasting picture,
// and what it showed. A frame then shows that picture and draws again only the parts of
// the window where its sprites would draw differently: where an element changed, came,
// went or changed its place in the order, both where it was and where it is. Within such
// a part every element that reaches it is drawn again in order, so the picture is the one
// a whole draw gives. When too much has changed, the picture is drawn again.
class cKeptLayer
{
public:
    enum ePlan
    {
        // The picture serves: the parts are to be drawn over it.
        DRAW_PARTS,
        // Draw the whole list into the picture again.
        RETAKE
    };

    explicit cKeptLayer(const String& pictureName) : m_picture(pictureName) {}

    cLastingPicture& picture() { return m_picture; }
    // The whole list was drawn into the picture.
    void taken(const cSpriteBatcher::tSpriteList& sprites, Float contentScale);
    // What the picture shows no longer counts (a new window size, a picture lost).
    void invalidate() { m_valid = false; }
    void release();

    // Finds the parts of a window of width x height where the sprites would draw
    // differently from the picture, and the window pixels each batch reaches.
    ePlan plan(const cSpriteBatcher::tSpriteList& sprites, const cSpriteBatcher::tBatchList& batches,
               Float contentScale, const sVirtualScreen& screen, Int width, Int height);
    // Of the last plan: window pixels, without overlaps.
    const std::vector<IntRect>& parts() const { return m_parts; }
    Bool reaches(size_t batch, const IntRect& part) const;
    // Calls draw(firstVertex, vertexCount) for each run of the batch's elements that reach
    // the pixels, in order (a 3D or self-drawing element's batch is one run).
    template <typename Draw>
    void forEachRun(const cSpriteBatcher::tBatchList& batches, size_t batch, const IntRect& pixels, Draw draw) const;

private:
    // Square tiles the changed parts are found in, in window pixels.
    static const Int TILE = 32;

    void prepareTiles(Int width, Int height);
    // False for an element that cannot be bounded.
    Bool markChanged(const Ogre::FloatRect* drawn, const sVirtualScreen& screen);
    void markTiles(const IntRect& pixels);
    // The changed tiles as rectangles: runs of a row, joined with an equal run of the row
    // above. Answers how many tiles changed.
    size_t collectParts();
    // The taken entry of the element, or size() of the snapshot.
    size_t takenIndex(const sSpriteElement* sprite) const;

    cLastingPicture m_picture;
    Bool m_valid = false;
    cSpriteSnapshot m_taken;
    Float m_contentScale = 1;
    // The taken elements by address, for takenIndex.
    std::vector<std::pair<const sSpriteElement*, size_t>> m_byElement;
    // Per taken entry: drawn this frame as taken, in its order.
    std::vector<Bool> m_unchanged;
    // Window pixels per queued element and per batch, and the element's first vertex.
    std::vector<IntRect> m_spritePixels;
    std::vector<UInt> m_firstVertex;
    std::vector<IntRect> m_batchPixels;
    Int m_width = 0, m_height = 0, m_columns = 0, m_rows = 0;
    std::vector<Bool> m_tiles;
    std::vector<IntRect> m_parts;
    // Changed tiles the frame after the picture was taken: what moves all the time. Some
    // more than that means that things have changed and stay so.
    size_t m_movingTiles = 0;
    Bool m_firstPlan = false;
};

template <typename Draw>
void cKeptLayer::forEachRun(const cSpriteBatcher::tBatchList& batches, size_t batch, const IntRect& pixels,
                            Draw draw) const
{
    const cSpriteBatcher::sBatch& drawn = batches[batch];
    const size_t end = batch + 1 < batches.size() ? batches[batch + 1].firstSprite : m_spritePixels.size();
    const UInt last = drawn.firstVertex + drawn.vertexCount;
    UInt runStart = 0;
    Bool inRun = false;
    for (size_t i = drawn.firstSprite; i < end; ++i)
    {
        const IntRect& reach = m_spritePixels[i];
        const Bool meets = reach.left < pixels.right && pixels.left < reach.right && reach.top < pixels.bottom &&
                           pixels.top < reach.bottom;
        if (meets && !inRun)
            runStart = m_firstVertex[i];
        else if (!meets && inRun)
            draw(runStart, m_firstVertex[i] - runStart);
        inRun = meets;
    }
    if (inRun)
        draw(runStart, last - runStart);
}
}
