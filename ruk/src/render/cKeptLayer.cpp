/*
 * Works out which parts of a kept picture a new frame must draw again. taken() records the sprite
 * list the picture shows; each later plan() compares the current list with that record, marks the
 * window tiles under every difference and joins them into rectangles. plan() also stores the pixel
 * bounds and first vertices that reaches() and forEachRun() read, so those two hold only for the
 * lists of the last plan. After invalidate() or release() each plan asks for a retake until
 * taken() is called again.
 */
#include "render/cKeptLayer.h"
#include <algorithm>

namespace ruk
{
namespace
{
// Window pixels around a sprite's bounds that its filtering may reach.
const Int EDGE_MARGIN = 2;

Bool hasArea(const IntRect& rect) { return rect.right > rect.left && rect.bottom > rect.top; }

// Right and bottom edges are exclusive, so rectangles that only touch do not overlap: 0 to 32 and
// 32 to 64 share no pixel.
Bool overlap(const IntRect& a, const IntRect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}
}

void cKeptLayer::taken(const cSpriteBatcher::tSpriteList& sprites, Float contentScale)
{
    m_taken.take(sprites, false, contentScale);
    m_contentScale = contentScale;
    m_byElement.clear();
    for (size_t i = 0; i < sprites.size(); ++i)
        m_byElement.emplace_back(sprites[i], i);
    // Sorted by address, then by index, which the binary search in takenIndex() needs. The
    // addresses are only compared there, never followed.
    std::sort(m_byElement.begin(), m_byElement.end());
    m_valid = true;
    // The next plan measures how much moves from frame to frame and sets m_movingTiles from it.
    m_firstPlan = true;
}

void cKeptLayer::release()
{
    m_valid = false;
    m_picture.release();
}

size_t cKeptLayer::takenIndex(const sSpriteElement* sprite) const
{
    // Index 0 is the smallest partner an address can have, so an element listed twice is found at
    // its first place.
    const auto found = std::lower_bound(m_byElement.begin(), m_byElement.end(), std::make_pair(sprite, size_t(0)));
    return found != m_byElement.end() && found->first == sprite ? found->second : m_taken.size();
}

cKeptLayer::ePlan cKeptLayer::plan(const cSpriteBatcher::tSpriteList& sprites,
                                   const cSpriteBatcher::tBatchList& batches, Float contentScale,
                                   const sVirtualScreen& screen, Int width, Int height)
{
    // Clears the marks and parts of the last plan, so an early RETAKE below leaves parts() empty.
    prepareTiles(width, height);
    // An element that cannot be bounded may reach every pixel.
    const IntRect window(0, 0, width, height);
    m_spritePixels.resize(sprites.size());
    for (size_t i = 0; i < sprites.size(); ++i)
    {
        Ogre::FloatRect drawn;
        m_spritePixels[i] = cSpriteSnapshot::boundsOf(*sprites[i], contentScale, drawn)
                                ? screen.toPixels(drawn, EDGE_MARGIN, width, height)
                                : window;
    }
    m_batchPixels.resize(batches.size());
    m_firstVertex.resize(sprites.size());
    for (size_t b = 0; b < batches.size(); ++b)
    {
        const size_t end = b + 1 < batches.size() ? batches[b + 1].firstSprite : sprites.size();
        IntRect reach(0, 0, 0, 0);
        UInt vertex = batches[b].firstVertex;
        // Walks the elements in queue order and adds up their vertices, so m_firstVertex must
        // follow the order in which the batcher wrote them. A batch starting at vertex 12 with
        // three quads gives 12, 18 and 24. Elements with a renderable of their own add none.
        for (size_t i = batches[b].firstSprite; i < end; ++i)
        {
            m_firstVertex[i] = vertex;
            const sSpriteElement& sprite = *sprites[i];
            if (!sprite.renderable && !sprite.selfRenderable)
                vertex += sprite.isQuad() ? 6 : cSpriteBatcher::usableVertices(sprite);
            const IntRect& pixels = m_spritePixels[i];
            if (!hasArea(pixels))
                continue;
            // An empty reach is replaced, not joined, or the starting rectangle at 0, 0 would
            // stretch every batch to the window's corner.
            reach = hasArea(reach) ? IntRect(std::min(reach.left, pixels.left), std::min(reach.top, pixels.top),
                                             std::max(reach.right, pixels.right),
                                             std::max(reach.bottom, pixels.bottom))
                                   : pixels;
        }
        m_batchPixels[b] = reach;
    }
    // The window size is not compared here, so a resize has to be announced through invalidate().
    if (!m_valid || contentScale != m_contentScale)
        return RETAKE;

    // Elements drawn as taken and in the taken order show as the picture shows them; the
    // others change the picture where they are now and where they were.
    m_unchanged.assign(m_taken.size(), false);
    size_t lastUnchanged = m_taken.size();
    for (size_t i = 0; i < sprites.size(); ++i)
    {
        const size_t then = takenIndex(sprites[i]);
        // The size of the snapshot stands for "none kept yet". Kept elements must have rising
        // taken indices: if A, B, C were taken and B, A, C come now, B and C are kept while A is
        // marked as changed, since it now lies over B.
        const Bool inOrder = lastUnchanged == m_taken.size() || then > lastUnchanged;
        if (then < m_taken.size() && inOrder && m_taken.drawsAsTaken(then, *sprites[i]))
        {
            m_unchanged[then] = true;
            lastUnchanged = then;
        }
        else
            markTiles(m_spritePixels[i]);
    }
    // Taken entries without a match have left, changed or moved, so what they covered must be
    // drawn again too.
    for (size_t then = 0; then < m_taken.size(); ++then)
    {
        if (m_unchanged[then])
            continue;
        Ogre::FloatRect drawn;
        markTiles(m_taken.boundsAt(then, drawn) ? screen.toPixels(drawn, EDGE_MARGIN, width, height) : window);
    }

    const size_t changed = collectParts();
    const size_t tiles = m_tiles.size();
    // In this first plan the second limit below cannot be exceeded, as changed is measured against
    // itself; only the half-window limit counts.
    if (m_firstPlan)
    {
        m_firstPlan = false;
        // Sets the second limit for later frames: in a window of 475 tiles with 20 moving, 2 * 20
        // + 29 allows 69 changed tiles, and the 70th asks for a retake.
        m_movingTiles = changed;
    }
    // Past half the window, drawing the parts costs about what a whole draw does.
    if (2 * changed > tiles || changed > 2 * m_movingTiles + tiles / 16)
        return RETAKE;
    return DRAW_PARTS;
}

Bool cKeptLayer::reaches(size_t batch, const IntRect& part) const { return overlap(m_batchPixels[batch], part); }

void cKeptLayer::prepareTiles(Int width, Int height)
{
    if (width != m_width || height != m_height)
    {
        m_width = width;
        m_height = height;
        // Rounded up so that a partial tile at the edge counts: 800 pixels give 25 columns, 600
        // give 19 rows.
        m_columns = (std::max(width, 0) + TILE - 1) / TILE;
        m_rows = (std::max(height, 0) + TILE - 1) / TILE;
        // There can be no more parts than tiles, so collecting them never has to grow the list.
        m_parts.reserve(size_t(m_columns) * size_t(m_rows));
    }
    m_tiles.assign(size_t(m_columns) * size_t(m_rows), false);
    m_parts.clear();
}

void cKeptLayer::markTiles(const IntRect& pixels)
{
    if (!hasArea(pixels))
        return;
    // The last pixel is one before the exclusive edge, so a rectangle ending at 32 stays within
    // the first tile. The tile index is unchecked: the rectangle must lie inside the window.
    for (Int row = pixels.top / TILE; row <= (pixels.bottom - 1) / TILE; ++row)
        for (Int column = pixels.left / TILE; column <= (pixels.right - 1) / TILE; ++column)
            m_tiles[size_t(row) * size_t(m_columns) + size_t(column)] = true;
}

size_t cKeptLayer::collectParts()
{
    size_t changed = 0;
    // The parts that reach the bottom of the row above start here.
    size_t above = 0;
    for (Int row = 0; row < m_rows; ++row)
    {
        const size_t rowStart = m_parts.size();
        for (Int column = 0; column < m_columns;)
        {
            if (!m_tiles[size_t(row) * size_t(m_columns) + size_t(column)])
            {
                ++column;
                continue;
            }
            const Int start = column;
            while (column < m_columns && m_tiles[size_t(row) * size_t(m_columns) + size_t(column)])
                ++column;
            changed += size_t(column - start);
            // Cut at the window's edge, since the last column and row of tiles may reach beyond
            // it.
            const IntRect run(start * TILE, row * TILE, std::min(column * TILE, m_width),
                              std::min((row + 1) * TILE, m_height));
            Bool joined = false;
            for (size_t p = above; p < rowStart && !joined; ++p)
            {
                IntRect& part = m_parts[p];
                // Joins only runs of equal width and place, which keeps each part a rectangle and
                // the parts free of overlaps.
                if (part.bottom == run.top && part.left == run.left && part.right == run.right)
                {
                    part.bottom = run.bottom;
                    joined = true;
                }
            }
            if (!joined)
                m_parts.push_back(run);
        }
        // A part of an earlier row that the row above did not extend stays closed.
        size_t open = above;
        while (open < m_parts.size() && m_parts[open].bottom <= row * TILE)
            ++open;
        above = open;
    }
    return changed;
}
}
