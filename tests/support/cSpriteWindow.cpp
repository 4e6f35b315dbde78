/*
 * Feeds hand-made sprites to the sprite manager and builds the textures and quads they need. On
 * each pass cSpriteQueue hands its whole list over again, so a test changes the picture by editing
 * the list. queueEveryKind() fills such a list with a fixed scene, and settle() waits until the
 * draw count stops rising, after which a further draw can be put down to the test's own change.
 */
#include "support/cSpriteWindow.h"
#include "core/cApplication.h"
#include <OgreHardwarePixelBuffer.h>
#include <OgreImage.h>
#include <OgreTextureManager.h>

using namespace ruk;

void cSpriteQueue::process(Float)
{
    cSpriteManager& manager = *cSpriteManager::getSingletonPtr();
    manager.clearSprites();
    for (size_t i = 0; i < sprites.size(); ++i)
    {
        // The mark goes in just before the sprite at that index, so it needs an index below the
        // list's size; the default is never reached.
        if (i == groundEnd)
            manager.markGroundEnd();
        manager.addSprites(&sprites[i]);
    }
}

Ogre::TexturePtr makeTexture(const String& name, const std::vector<Ogre::uint32>& rgbaPixels)
{
    Ogre::Image image(Ogre::PF_R8G8B8A8, Ogre::uint32(rgbaPixels.size()), 1);
    for (size_t x = 0; x < rgbaPixels.size(); ++x)
    {
        // Red is in the top byte and alpha in the lowest: 0x00ff00ff is red 0, green 255, blue 0,
        // alpha 255, an opaque green.
        const Ogre::uint32 p = rgbaPixels[x];
        image.setColourAt(Color(((p >> 24) & 255) / 255.0f, ((p >> 16) & 255) / 255.0f, ((p >> 8) & 255) / 255.0f,
                                (p & 255) / 255.0f),
                          x, 0, 0);
    }
    return Ogre::TextureManager::getSingleton().loadImage(name, Ogre::RGN_INTERNAL, image, Ogre::TEX_TYPE_2D, 0);
}

void repaint(const Ogre::TexturePtr& texture, const Color& colour)
{
    Ogre::Image image(Ogre::PF_R8G8B8A8, 1, 1);
    image.setColourAt(colour, 0, 0, 0);
    // Only the content changes; the texture keeps its handle, so quads already queued with it stay
    // valid.
    texture->getBuffer()->blitFromMemory(image.getPixelBox());
}

sSpriteElement quad(Float left, Float top, Float right, Float bottom, Ogre::ResourceHandle texture, UInt flags,
                    Color colour)
{
    sSpriteElement element;
    // Corners and texture coordinates run in the same order from the top left round to the bottom
    // left, so the texture covers the quad exactly once, upright.
    const Vector2 corners[4] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    const Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i)
        element.vertices[i] = sSpriteVertex{corners[i], uvs[i], colour};
    element.texture = texture;
    element.renderFlags = flags;
    return element;
}

void queueEveryKind(std::vector<sSpriteElement>& s)
{
    // The names are fixed, and OGRE refuses a second texture of the same name in a group, so call
    // this once per engine.
    const Ogre::ResourceHandle greenBlue = makeTexture("greenBlue", {0x00ff00ff, 0x0000ffff})->getHandle();
    const Ogre::ResourceHandle clearBlue = makeTexture("clearBlue", {0x0000ff00})->getHandle();
    const Ogre::ResourceHandle stripes = makeTexture("stripes", {0xffffffff, 0x000000ff, 0xffffffff, 0x000000ff})
                                             ->getHandle();
    // Textured: left half green, right half blue.
    s.push_back(quad(10, 10, 110, 110, greenBlue));
    // Additive: green added onto red gives yellow where they overlap.
    s.push_back(quad(200, 10, 300, 110, 0, 0, Color(1, 0, 0, 1)));
    s.push_back(quad(250, 10, 350, 110, 0, SPRITE_ADDITIVE, Color(0, 1, 0, 1)));
    // A fully transparent texture shows only when drawn opaque.
    s.push_back(quad(400, 10, 500, 110, clearBlue, SPRITE_OPAQUE));
    // The same texture without the opaque flag, for contrast: its alpha is 0.
    s.push_back(quad(520, 10, 620, 110, clearBlue));
    // Stencil: the writer marks the left half, the reader shows only there.
    s.push_back(quad(10, 200, 60, 300, 0, SPRITE_STENCIL_WRITE, Color(0, 0, 1, 1)));
    // Must follow the writer, whose mark covers x from 10 to 60 of this quad's 10 to 110.
    s.push_back(quad(10, 200, 110, 300, 0, SPRITE_STENCIL_READ, Color(1, 0, 0, 1)));
    // Texels mapped 1:1 stay sharp: no half-pixel shift.
    s.push_back(quad(700, 10, 704, 30, stripes));
    // Half-transparent tints, multiplied and the destination blends.
    s.push_back(quad(10, 400, 110, 500, greenBlue, 0, Color(1, 1, 1, 0.5f)));
    s.push_back(quad(200, 400, 300, 500, 0, 0, Color(1, 1, 0, 1)));
    // Overlaps the yellow quad from x = 250 to 300; the rest blends with the background.
    s.push_back(quad(250, 400, 350, 500, 0, SPRITE_MULTIPLICATIVE, Color(0.5f, 1, 1, 1)));
    s.push_back(quad(400, 400, 500, 500, 0, 0, Color(0, 0, 1, 1)));
    s.push_back(quad(450, 400, 550, 500, 0, SPRITE_MULTIPLY_DEST, Color(1, 1, 1, 0.5f)));
    s.push_back(quad(600, 400, 700, 500, stripes, SPRITE_MIRROR | SPRITE_ANISOTROPIC));
}

void settle(cTestApplication& app, const cSpriteManager& sprites)
{
    cApplication::getSingletonPtr()->setDrawChangesOnly(true);
    // The baseline for the first comparison; from then on each reading is compared with the one
    // before it.
    ULong before = sprites.getDrawCount();
    int undrawn = 0;
    // Five equal readings in a row are needed, and any draw sets the count back to 0. runUntil()
    // asks once before its first frame, so that reading already counts as one. On a timeout the
    // assertion leaves only this function; the caller runs on with the failure recorded.
    ASSERT_TRUE(app.runUntil([&] {
        const ULong now = sprites.getDrawCount();
        undrawn = now == before ? undrawn + 1 : 0;
        before = now;
        return undrawn == 5;
    }));
}
