// Turning a control's settings into sprite elements: one quad per frame of a sheet,
// or the nine parts of a sliced control.
#include "core/callStack.h"
#include "ui/views/core/cControl.h"
#include "utils/rotation.h"
#include <algorithm>

namespace ruk
{
namespace
{
// What one frame of the sheet covers of the texture, in texture coordinates before the
// hardware scale, and that scale.
struct sFrameLayout
{
    // Where the first frame starts; a frame in column c and row r begins at uv0 + (c * du, r *
    // dv).
    Vector2 uv0;
    Float du, dv;
    Vector2 uvScale;
    Ogre::ResourceHandle texture;
};

// src: the image's size in the texture; a texture not loaded yet (size 0) counts as 1.
sFrameLayout frameLayout(const Ogre::TexturePtr& texture, const cRect& rect, const Vector2& tiles, UInt columns,
                         UInt rows, Vector2& src)
{
    sFrameLayout layout;
    src = Vector2(1, 1);
    // These defaults stand when there is no texture or one of its sizes is still 0, so the
    // divisions below have a non-zero divisor.
    layout.uvScale = Vector2(1, 1);
    layout.texture = 0;
    if (texture)
    {
        layout.texture = texture->getHandle();
        if (texture->getSrcWidth() && texture->getSrcHeight() && texture->getWidth() && texture->getHeight())
        {
            src = Vector2(Float(texture->getSrcWidth()), Float(texture->getSrcHeight()));
            // The image may fill just part of the hardware texture: 100 pixels in a width of 128
            // give a scale of 0.78125. setQuad applies it last, so the layout arithmetic can treat
            // the image as running from 0 to 1.
            layout.uvScale = Vector2(src.x / Float(texture->getWidth()), src.y / Float(texture->getHeight()));
        }
    }
    layout.uv0 = Vector2(rect.left / src.x, rect.top / src.y);
    // A 256 pixel wide rectangle in an image of that width, cut into 4 columns, gives du = 0.25.
    // Tiling stretches the span: one column with 2 tiles gives du = 2, so the coordinates run past
    // the image and rely on the texture repeating.
    layout.du = (rect.right - rect.left) * (tiles.x / Float(columns)) / src.x;
    layout.dv = (rect.bottom - rect.top) * (tiles.y / Float(rows)) / src.y;
    return layout;
}

// Corners are relative to the control's centre and unrotated. The rotation has to come before the
// centre is added, or the quad would swing around the screen origin instead of its own middle.
void setQuad(sSpriteElement& sprite, const Vector2 corners[4], const Vector2 uvs[4], const Vector2& uvScale,
             const Color& colour, const Vector2& centre, const sMatrix3& rotation)
{
    sprite.vertices.resize(4);
    sprite.vertexCount = 4;
    for (int i = 0; i < 4; ++i)
    {
        sSpriteVertex& vertex = sprite.vertices[i];
        vertex.position = transformPoint(corners[i], rotation) + centre;
        vertex.uv = Vector2(uvs[i].x * uvScale.x, uvs[i].y * uvScale.y);
        vertex.colour = colour;
    }
}
}

Color cControl::vertexColor(Float alpha) const
{
    // Three alphas multiply: the root view's, which carries the fade, the control's own colour,
    // and the caller's, which is below 1 while two frames are blended.
    return Color(m_color.r, m_color.g, m_color.b, getRootAlpha() * m_color.a * alpha);
}

// Brings the sprites up to date first, then returns the single sprite or, for controls that draw
// from the vector, its first element. The reference points into the control and its content
// changes with the next rebuild.
const sSpriteElement& cControl::getSprite()
{
    RUK_TRY
    makeTransform();
    if (!drawsSpriteVector())
        return m_sprite;
    // Nothing to draw (every part empty, or the vector left unused).
    static const sSpriteElement empty = [] {
        // The vertices are cleared explicitly so that the shared element draws nothing whatever
        // its constructor sets up.
        sSpriteElement element;
        element.vertices.clear();
        element.vertexCount = 0;
        return element;
    }();
    return m_sprites.empty() ? empty : m_sprites.front();
    RUK_CATCH("const sSpriteElement& cControl::getSprite()")
}

const tSpriteElementVector& cControl::getSprites()
{
    RUK_TRY
    makeTransform();
    return m_sprites;
    RUK_CATCH("const tSpriteElementVector& cControl::getSprite()")
}

// Rebuilds the sprites when something has marked the control changed, and otherwise returns at
// once. Setters therefore just mark, and several changes between two draws cost one rebuild.
void cControl::makeTransform()
{
    RUK_TRY
    if (!m_changed)
        return;
    // The end has to be noticed before the next step, because normalizing clamps an unlooped
    // position to the length and this test could then no longer succeed.
    if (m_animPosition > m_animLength && !m_animLoop)
        animationEnded();
    m_animPosition = normalizeAnimPosition(m_animPosition);
    const UInt frame = getCurrentFrame();
    if (!m_doubleAnimRender)
    {
        if (isMultiSprite())
            makeSprites(m_sprites, frame, 1);
        else
            makeSprite(m_sprite, frame, 1);
    }
    else
    {
        // Cross-fades the current frame with its successor. With frames of 0.5 seconds and
        // position 0.6, frame 1 has been shown for 0.2 of its time: it gets alpha 1 and the next
        // frame 0.4. Halfway both are at 1, and at 0.75 the current frame is down to 0.5, so one
        // of the two is opaque throughout.
        const Float frameLength = m_animLength / Float(m_framesCount);
        const Float shown = (m_animPosition - Float(frame) * frameLength) / frameLength;
        makeSprite(m_sprite, frame, std::min(1.0f, 2 * (1 - shown)));
        makeSprite(m_secondSprite, getNextFrame(frame + 1), std::min(1.0f, 2 * shown));
    }
    m_changed = false;
    RUK_CATCH("void cControl::makeTransform()")
}

// Fills one quad for a cell of the sheet, counted row by row: with 4 columns, frame 6 is column 2
// of row 1. Mirroring and trimming change the corners and coordinates, while rotation and screen
// position are left to setQuad.
void cControl::makeSprite(sSpriteElement& sprite, UInt frame, Float alpha)
{
    RUK_TRY
    const Bool tiled = m_tile.x > 0 && m_tile.y > 0;
    const UInt col = frame % m_animColumns, row = frame / m_animColumns;
    const Vector2 imageSize = m_imageSize;
    // The padding is a fraction of the image size. Growing the trimmed rectangle by it restores
    // the full image, so that the sheet divides into equal frames: at a width of 100 and a left
    // padding of 0.1 the left edge moves out by 10 pixels.
    cRect r = m_textureRect;
    r.left -= imageSize.x * m_texturePadding.left;
    r.top -= imageSize.y * m_texturePadding.top;
    r.right += imageSize.x * m_texturePadding.right;
    r.bottom += imageSize.y * m_texturePadding.bottom;
    const Vector2 tiles = tiled ? Vector2(m_size.x / m_tile.x, m_size.y / m_tile.y) : Vector2(1, 1);
    Vector2 src;
    const sFrameLayout layout = frameLayout(m_texture, r, tiles, m_animColumns, m_animRows, src);
    const Float du = layout.du, dv = layout.dv;

    const Float uStart = Float(col) * du + layout.uv0.x, vStart = Float(row) * dv + layout.uv0.y;
    // Mirroring exchanges the texture coordinates of the two edges and leaves the corners in
    // place.
    Float uL = m_inverceX ? uStart + du : uStart, uR = m_inverceX ? uStart : uStart + du;
    Float vT = m_inverceY ? vStart + dv : vStart, vB = m_inverceY ? vStart : vStart + dv;
    Vector2 c0(-m_size.x / 2, -m_size.y / 2), c1(m_size.x / 2, m_size.y / 2);

    // Trimmed atlas images: the outer frames of the sheet lose their empty margins.
    const Float U = Float(m_animColumns) * du, V = Float(m_animRows) * dv;
    // Padding is relative to the whole sheet, so it is scaled by the sheet's extent on screen and
    // in the texture alike. With 4 columns, a control 50 wide and a left padding of 0.05, the
    // first column's left corner moves in by 10, and its coordinate by the matching 0.05 * U.
    const Float W = Float(m_animColumns) * m_size.x, H = Float(m_animRows) * m_size.y;
    const cRect& pad = m_texturePadding;
    if (col == 0)
    {
        uL += (m_inverceX ? -pad.right : pad.left) * U;
        c0.x += (m_inverceX ? pad.right : pad.left) * W;
    }
    if (col == m_animColumns - 1)
    {
        uR += (m_inverceX ? pad.left : -pad.right) * U;
        c1.x -= (m_inverceX ? pad.left : pad.right) * W;
    }
    if (row == 0)
    {
        vT += (m_inverceY ? -pad.bottom : pad.top) * V;
        c0.y += (m_inverceY ? pad.bottom : pad.top) * H;
    }
    if (row == m_animRows - 1)
    {
        vB += (m_inverceY ? pad.top : -pad.bottom) * V;
        c1.y -= (m_inverceY ? pad.top : pad.bottom) * H;
    }

    // Both arrays run left-top, right-top, right-bottom, left-bottom; they must keep the same
    // order, since setQuad pairs them by index.
    const Vector2 corners[4] = {c0, Vector2(c1.x, c0.y), c1, Vector2(c0.x, c1.y)};
    const Vector2 uvs[4] = {Vector2(uL, vT), Vector2(uR, vT), Vector2(uR, vB), Vector2(uL, vB)};
    setQuad(sprite, corners, uvs, layout.uvScale, vertexColor(alpha), getScreenPosition(),
            makeRotationMatrix(m_angle));
    sprite.texture = layout.texture;
    sprite.renderFlags = m_renderType;
    RUK_CATCH("void cControl::makeSprite(sSpriteElement& _sprite, UInt _frame)")
}

void cControl::makeSprites(tSpriteElementVector& sprites, UInt frame, Float alpha)
{
    RUK_TRY
    if (!m_sliced)
    {
        // An unsliced control still uses the vector, with one element, so that readers of
        // getSprites need no special case.
        sprites.resize(1);
        makeSprite(sprites.front(), frame, alpha);
        return;
    }
    sprites.clear();
    const Bool tiled = m_tile.x > 0 && m_tile.y > 0;
    const UInt col = frame % m_animColumns, row = frame / m_animColumns;
    const Vector2 tiles = tiled ? Vector2(m_size.x / m_tile.x, m_size.y / m_tile.y) : Vector2(1, 1);
    Vector2 src;
    const sFrameLayout layout = frameLayout(m_texture, m_textureRect, tiles, m_animColumns, m_animRows, src);

    // Part sizes in screen units, and the same grid in texture coordinates: the offsets
    // are pixels of the source image as well as screen units.
    const Float lx = m_luOffset.x, ly = m_luOffset.y, rx = m_rdOffset.x, ry = m_rdOffset.y;
    const Vector2 mid(m_size.x - lx - rx, m_size.y - ly - ry);
    // The middle part is what the offsets leave of one frame in pixels, and k turns pixels into
    // texture coordinates. For one untiled 256 pixel frame with offsets of 16, the parts are
    // 0.0625, 0.875 and 0.0625 wide. The three widths add up to du.
    const Vector2 texMid(src.x / Float(m_animColumns) - lx - rx, src.y / Float(m_animRows) - ly - ry);
    const Vector2 k(Float(m_animColumns) * layout.du / src.x, Float(m_animRows) * layout.dv / src.y);
    Float widths[3] = {lx, mid.x, rx}, heights[3] = {ly, mid.y, ry};
    Float texWidths[3] = {lx * k.x, texMid.x * k.x, rx * k.x};
    Float texHeights[3] = {ly * k.y, texMid.y * k.y, ry * k.y};
    // Mirrored, the left column on screen shows the right column of the image. Screen and texture
    // sizes must be swapped together, or the borders would be stretched.
    if (m_inverceX)
    {
        std::swap(widths[0], widths[2]);
        std::swap(texWidths[0], texWidths[2]);
    }
    if (m_inverceY)
    {
        std::swap(heights[0], heights[2]);
        std::swap(texHeights[0], texHeights[2]);
    }

    const Color colour = vertexColor(alpha);
    const Vector2 centre = getScreenPosition();
    const sMatrix3 rotation = makeRotationMatrix(m_angle);
    const Vector2 frameStart(Float(col) * layout.du + layout.uv0.x, Float(row) * layout.dv + layout.uv0.y);
    // Mirrored, a frame is read from its far edge back towards its start. Every part
    // moves the cursors by its own size, drawn or not, so each row and column samples
    // its own slice of the texture.
    const Vector2 frameExtent(texWidths[0] + texWidths[1] + texWidths[2], texHeights[0] + texHeights[1] + texHeights[2]);
    const Float stepX = m_inverceX ? -1.0f : 1.0f, stepY = m_inverceY ? -1.0f : 1.0f;
    Vector2 pos(0, 0);
    Float uvY = m_inverceY ? frameExtent.y : 0;
    for (int i = 0; i < 3; ++i)
    {
        pos.x = 0;
        Float uvX = m_inverceX ? frameExtent.x : 0;
        const Float uvNextY = uvY + stepY * texHeights[i];
        for (int j = 0; j < 3; ++j)
        {
            const Vector2 p(widths[j], heights[i]);
            const Float uvNextX = uvX + stepX * texWidths[j];
            if (p.x != 0 && p.y != 0)
            {
                const Vector2 a = frameStart + Vector2(uvX, uvY), b = frameStart + Vector2(uvNextX, uvNextY);
                // pos runs from the control's left-top corner, while setQuad expects offsets from
                // the centre.
                const Vector2 c(-m_size.x / 2 + pos.x, -m_size.y / 2 + pos.y);
                const Vector2 corners[4] = {c, c + Vector2(p.x, 0), c + p, c + Vector2(0, p.y)};
                const Vector2 uvs[4] = {a, Vector2(b.x, a.y), b, Vector2(a.x, b.y)};
                sprites.emplace_back();
                // The reference is used up within this pass; the next emplace_back may move the
                // elements.
                sSpriteElement& sprite = sprites.back();
                setQuad(sprite, corners, uvs, layout.uvScale, colour, centre, rotation);
                sprite.texture = layout.texture;
                sprite.renderFlags = m_renderType;
            }
            pos.x += p.x;
            uvX = uvNextX;
        }
        pos.y += heights[i];
        uvY = uvNextY;
    }
    RUK_CATCH("void cControl::makeSprites( tSpriteElementVector& _sprites, UInt _frame, Float _alpha )")
}
}
