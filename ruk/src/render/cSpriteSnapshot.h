#pragma once
#include "render/cSpriteBatcher.h"
#include <vector>

namespace ruk
{
// What a sprite list looked like when it was drawn: each element's texture, flags,
// primitive and vertices, in draw order. Lets the main loop see that the next frame
// would show exactly the picture already on screen. Elements standing for 3D or
// self-drawing objects never match, as those change without their element changing.
class cSpriteSnapshot
{
public:
    void take(const cSpriteBatcher::tSpriteList& sprites, Bool debugBatches);
    Bool matches(const cSpriteBatcher::tSpriteList& sprites, Bool debugBatches) const;

private:
    struct sEntry
    {
        const sSpriteElement* element;
        Ogre::ResourceHandle texture;
        UInt renderFlags;
        UInt vertexCount;
        Ogre::RenderOperation::OperationType operationType;
    };
    static sEntry entryOf(const sSpriteElement& sprite);
    static Bool isLive(const sSpriteElement& sprite);
    static size_t drawnVertices(const sSpriteElement& sprite);

    Bool m_taken = false;
    Bool m_live = false;
    Bool m_debugBatches = false;
    std::vector<sEntry> m_entries;
    // The vertices of every element, one after another.
    std::vector<sSpriteVertex> m_vertices;
};
}
