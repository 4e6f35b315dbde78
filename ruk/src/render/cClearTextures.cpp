/*
 * Finds out, once per texture handle, whether every texel has alpha 0, by reading the texels back
 * from the texture's buffer.
 */
#include "render/cClearTextures.h"
#include <OgreHardwarePixelBuffer.h>
#include <OgrePixelFormat.h>
#include <algorithm>

namespace ruk
{
void cClearTextures::note(Ogre::Texture& texture)
{
    const Ogre::ResourceHandle handle = texture.getHandle();
    // A texture not yet loaded stays undecided, so a later call can still look at it.
    if ((handle < m_decisions.size() && m_decisions[handle] != UNDECIDED) || !texture.isLoaded())
        return;
    // Handles index the vector directly: handle 7 grows an empty one to 8 entries.
    if (handle >= m_decisions.size())
        m_decisions.resize(handle + 1, UNDECIDED);
    m_decisions[handle] = isWhollyTransparent(texture) ? CLEAR : SHOWN;
}

Bool cClearTextures::isWhollyTransparent(Ogre::Texture& texture)
{
    const Ogre::PixelFormat format = texture.getFormat();
    if (texture.isManuallyLoaded() || texture.getTextureType() != Ogre::TEX_TYPE_2D ||
        !Ogre::PixelUtil::hasAlpha(format) || Ogre::PixelUtil::isCompressed(format))
        return false;
    const Ogre::HardwarePixelBufferSharedPtr& buffer = texture.getBuffer();
    if (!buffer || buffer->getWidth() == 0 || buffer->getHeight() == 0)
        return false;
    std::vector<Ogre::uint8> alpha(buffer->getWidth() * buffer->getHeight());
    // Converted to alpha alone, one byte a texel: 4096 bytes for 64 x 64.
    buffer->blitToMemory(Ogre::PixelBox(buffer->getWidth(), buffer->getHeight(), 1, Ogre::PF_A8, alpha.data()));
    return std::all_of(alpha.begin(), alpha.end(), [](Ogre::uint8 value) { return value == 0; });
}
}
