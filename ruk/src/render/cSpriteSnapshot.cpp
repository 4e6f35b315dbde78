#include "render/cSpriteSnapshot.h"
#include "render/iRenderable.h"
#include "render/iSelfRenderable.h"
#include <OgreAxisAlignedBox.h>
#include <algorithm>
#include <cstring>

namespace ruk
{
// Vertices are compared byte for byte.
static_assert(sizeof(sSpriteVertex) == 8 * sizeof(float), "a sprite vertex has no padding");

namespace
{
// Unlike Ogre's merge, takes in rectangles without area too.
void grow(Ogre::FloatRect& bounds, const Ogre::FloatRect& other)
{
    bounds.left = std::min(bounds.left, other.left);
    bounds.top = std::min(bounds.top, other.top);
    bounds.right = std::max(bounds.right, other.right);
    bounds.bottom = std::max(bounds.bottom, other.bottom);
}
}

cSpriteSnapshot::sEntry cSpriteSnapshot::entryOf(const sSpriteElement& sprite, size_t firstVertex, Float contentScale)
{
    sEntry entry{&sprite,     sprite.texture,        sprite.renderFlags, sprite.vertexCount, sprite.operationType,
                 firstVertex, drawnVertices(sprite), isLive(sprite),     false,              {}};
    // A flat sprite's bounds follow from the vertices kept with it, when a change asks for
    // them; those of a 3D object from its pose, which only now is known.
    if (entry.live)
        entry.bounded = boundsOf(sprite, contentScale, entry.bounds);
    return entry;
}

Bool cSpriteSnapshot::isLive(const sSpriteElement& sprite) { return sprite.renderable || sprite.selfRenderable; }

size_t cSpriteSnapshot::drawnVertices(const sSpriteElement& sprite)
{
    return std::min<size_t>(sprite.vertexCount, sprite.vertices.size());
}

Bool cSpriteSnapshot::boundsOf(const sSpriteElement& sprite, Float contentScale, Ogre::FloatRect& bounds)
{
    if (sprite.selfRenderable)
        return sprite.selfRenderable->getBounds(bounds);
    if (sprite.renderable)
    {
        Ogre::AxisAlignedBox box;
        if (!sprite.renderable->getLocalBounds(box) || !box.isFinite())
            return false;
        box.transform(sprite.renderable->getWorldTransform());
        bounds = Ogre::FloatRect(box.getMinimum().x, box.getMinimum().y, box.getMaximum().x, box.getMaximum().y);
        return true;
    }
    return boundsOf(sprite.vertices.data(), drawnVertices(sprite), contentScale, bounds);
}

Bool cSpriteSnapshot::boundsOf(const sSpriteVertex* vertices, size_t count, Float contentScale,
                               Ogre::FloatRect& bounds)
{
    if (count == 0)
        return false;
    const Vector2& first = vertices[0].position;
    bounds = Ogre::FloatRect(first.x, first.y, first.x, first.y);
    for (size_t i = 1; i < count; ++i)
        grow(bounds, Ogre::FloatRect(vertices[i].position.x, vertices[i].position.y, vertices[i].position.x,
                                     vertices[i].position.y));
    bounds = Ogre::FloatRect(bounds.left * contentScale, bounds.top * contentScale, bounds.right * contentScale,
                             bounds.bottom * contentScale);
    return true;
}

Bool cSpriteSnapshot::boundsThen(const sEntry& then, Ogre::FloatRect& bounds) const
{
    if (then.live)
    {
        bounds = then.bounds;
        return then.bounded;
    }
    return boundsOf(m_vertices.data() + then.firstVertex, then.drawnVertices, m_contentScale, bounds);
}

void cSpriteSnapshot::take(const cSpriteBatcher::tSpriteList& sprites, Bool debugBatches, Float contentScale,
                           size_t first, size_t end)
{
    m_taken = true;
    m_debugBatches = debugBatches;
    m_contentScale = contentScale;
    m_first = first;
    // Sized once and then filled, rather than grown sprite by sprite: it is taken every
    // drawn frame.
    const size_t stop = std::min(end, sprites.size());
    m_entries.resize(stop > first ? stop - first : 0);
    size_t vertices = 0;
    for (size_t i = 0; i < m_entries.size(); ++i)
    {
        m_entries[i] = entryOf(*sprites[first + i], vertices, contentScale);
        vertices += m_entries[i].drawnVertices;
    }
    m_vertices.resize(vertices);
    for (const sEntry& entry : m_entries)
        if (entry.drawnVertices > 0)
            std::memcpy(m_vertices.data() + entry.firstVertex, entry.element->vertices.data(),
                        entry.drawnVertices * sizeof(sSpriteVertex));
}

cSpriteSnapshot::eDifference cSpriteSnapshot::compare(const cSpriteBatcher::tSpriteList& sprites, Bool debugBatches,
                                                      Float contentScale, cChangedAreas<Float>& changed,
                                                      size_t first, size_t end) const
{
    changed.clear();
    end = std::min(end, sprites.size());
    if (!m_taken || debugBatches != m_debugBatches || first != m_first || first > end ||
        end - first != m_entries.size())
        return WHOLE;
    for (size_t i = 0; i < m_entries.size(); ++i)
    {
        const sSpriteElement& sprite = *sprites[first + i];
        const sEntry& then = m_entries[i];
        // Another element in this place: the order of drawing changed.
        if (&sprite != then.element)
            return WHOLE;
        const Bool same = !isLive(sprite) && sprite.texture == then.texture && sprite.renderFlags == then.renderFlags &&
                          sprite.vertexCount == then.vertexCount && sprite.operationType == then.operationType &&
                          drawnVertices(sprite) == then.drawnVertices &&
                          (then.drawnVertices == 0 || std::memcmp(m_vertices.data() + then.firstVertex, sprite.vertices.data(),
                                      then.drawnVertices * sizeof(sSpriteVertex)) == 0);
        if (same)
            continue;
        Ogre::FloatRect was, now;
        if (!boundsThen(then, was) || !boundsOf(sprite, contentScale, now))
            return WHOLE;
        changed.add(was);
        changed.add(now);
    }
    return changed.empty() ? SAME : AREA;
}
}
