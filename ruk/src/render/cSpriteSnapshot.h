#pragma once
#include "render/cChangedAreas.h"
#include "render/cSpriteBatcher.h"
#include <OgreCommon.h>
#include <vector>

namespace ruk
{
// What a sprite list looked like when it was drawn: each element's texture, flags,
// primitive, vertices and bounds, in draw order. Lets the main loop see that the next
// frame would show exactly the picture already on screen, or where it would differ.
// Elements standing for 3D or self-drawing objects never match, as those change without
// their element changing.
class cSpriteSnapshot
{
public:
    enum eDifference
    {
        SAME,
        // Only within the changed area.
        AREA,
        // Anywhere, or nowhere that can be bounded.
        WHOLE
    };

    static const size_t ALL = size_t(-1);

    // contentScale: the factor from the elements' coordinates to the drawn ones. Only the
    // elements from index first on are drawn one by one (those before it are a kept picture);
    // those from index end on are left out.
    void take(const cSpriteBatcher::tSpriteList& sprites, Bool debugBatches, Float contentScale, size_t first = 0,
              size_t end = ALL);
    // How the sprites from index first up to end would draw differently from the snapshot;
    // for AREA, changed covers the bounds (in drawn coordinates, before the screen
    // transform) of every element that changed, where it was and where it is.
    eDifference compare(const cSpriteBatcher::tSpriteList& sprites, Bool debugBatches, Float contentScale,
                        cChangedAreas<Float>& changed, size_t first = 0, size_t end = ALL) const;

private:
    struct sEntry
    {
        const sSpriteElement* element;
        Ogre::ResourceHandle texture;
        UInt renderFlags;
        UInt vertexCount;
        Ogre::RenderOperation::OperationType operationType;
        // Where its drawn vertices start in m_vertices, and how many.
        size_t firstVertex;
        size_t drawnVertices;
        // A 3D or self-drawing element: its bounds are taken with it.
        Bool live;
        // False for such an element that cannot be bounded.
        Bool bounded;
        Ogre::FloatRect bounds;
    };
    static sEntry entryOf(const sSpriteElement& sprite, size_t firstVertex, Float contentScale);
    static Bool isLive(const sSpriteElement& sprite);
    static size_t drawnVertices(const sSpriteElement& sprite);
    // False when the element cannot be bounded.
    static Bool boundsOf(const sSpriteElement& sprite, Float contentScale, Ogre::FloatRect& bounds);
    static Bool boundsOf(const sSpriteVertex* vertices, size_t count, Float contentScale, Ogre::FloatRect& bounds);
    // Where the entry's element was drawn; false when that cannot be bounded.
    Bool boundsThen(const sEntry& then, Ogre::FloatRect& bounds) const;

    Bool m_taken = false;
    Bool m_debugBatches = false;
    Float m_contentScale = 1;
    size_t m_first = 0;
    std::vector<sEntry> m_entries;
    // The vertices of every element, one after another.
    std::vector<sSpriteVertex> m_vertices;
};
}
