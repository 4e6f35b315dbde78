#include "render/cSpriteSnapshot.h"
#include <algorithm>
#include <cstring>

namespace ruk
{
// Vertices are compared byte for byte.
static_assert(sizeof(sSpriteVertex) == 8 * sizeof(float), "a sprite vertex has no padding");

cSpriteSnapshot::sEntry cSpriteSnapshot::entryOf(const sSpriteElement& sprite)
{
    return {&sprite, sprite.texture, sprite.renderFlags, sprite.vertexCount, sprite.operationType};
}

Bool cSpriteSnapshot::isLive(const sSpriteElement& sprite) { return sprite.renderable || sprite.selfRenderable; }

size_t cSpriteSnapshot::drawnVertices(const sSpriteElement& sprite)
{
    return std::min<size_t>(sprite.vertexCount, sprite.vertices.size());
}

void cSpriteSnapshot::take(const cSpriteBatcher::tSpriteList& sprites, Bool debugBatches)
{
    m_taken = true;
    m_live = false;
    m_debugBatches = debugBatches;
    m_entries.clear();
    m_vertices.clear();
    for (const sSpriteElement* sprite : sprites)
    {
        m_live = m_live || isLive(*sprite);
        m_entries.push_back(entryOf(*sprite));
        m_vertices.insert(m_vertices.end(), sprite->vertices.begin(), sprite->vertices.begin() + drawnVertices(*sprite));
    }
}

Bool cSpriteSnapshot::matches(const cSpriteBatcher::tSpriteList& sprites, Bool debugBatches) const
{
    if (!m_taken || m_live || debugBatches != m_debugBatches || sprites.size() != m_entries.size())
        return false;
    const sSpriteVertex* drawn = m_vertices.data();
    const sSpriteVertex* const end = drawn + m_vertices.size();
    for (size_t i = 0; i < sprites.size(); ++i)
    {
        const sSpriteElement& sprite = *sprites[i];
        const sEntry now = entryOf(sprite);
        const sEntry& then = m_entries[i];
        if (isLive(sprite) || now.element != then.element || now.texture != then.texture ||
            now.renderFlags != then.renderFlags || now.vertexCount != then.vertexCount ||
            now.operationType != then.operationType)
            return false;
        const size_t count = drawnVertices(sprite);
        if (size_t(end - drawn) < count ||
            std::memcmp(drawn, sprite.vertices.data(), count * sizeof(sSpriteVertex)) != 0)
            return false;
        drawn += count;
    }
    return drawn == end;
}
}
