#pragma once
#include "render/sSpriteElement.h"
#include <OgreTexture.h>
#include <vector>

namespace ruk
{
// The textures whose every texel is wholly transparent, such as the click targets over
// the units: a sprite of one that blends by its alpha changes no pixel, and the sprite
// pass leaves it out. A texture read from a file is looked at once, when it is first
// noted loaded; one made in code (a render target, a font) may be drawn into later and is
// never taken as clear.
class cClearTextures
{
public:
    // Reads the texels of a loaded texture not decided before.
    void note(Ogre::Texture& texture);
    Bool isClear(Ogre::ResourceHandle handle) const
    {
        return handle < m_decisions.size() && m_decisions[handle] == CLEAR;
    }
    // The sprite would change no pixel: a clear texture blended by its alpha (other
    // blendings and an opaque draw show its colour, or darken what lies under it).
    Bool drawsNothing(const sSpriteElement& sprite) const
    {
        const UInt showsColour = SPRITE_OPAQUE | SPRITE_MULTIPLY_DEST | SPRITE_MULTIPLY_DEST_2 | SPRITE_MULTIPLICATIVE;
        return isClear(sprite.texture) && !(sprite.renderFlags & showsColour) && !sprite.renderable &&
               !sprite.selfRenderable;
    }
    // Forgets every decision: the textures' handles start again with a new texture manager.
    void clear() { m_decisions.clear(); }

private:
    enum eDecision : Ogre::uint8
    {
        UNDECIDED,
        CLEAR,
        SHOWN
    };
    static Bool isWhollyTransparent(Ogre::Texture& texture);

    // By texture handle.
    std::vector<eDecision> m_decisions;
};
}
