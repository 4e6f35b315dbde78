/*
 * Cuts a texture and a screen rectangle into nine matching pieces and turns each pair into one
 * stretched sprite or a grid of tiles. loadXML settles the texture size, slices and tile flags and
 * checks the flags against the resulting pieces. At a rebuild makeSprites slices both rectangles
 * with the same slice sizes, makePiece decides between stretching and tiling, and makePieceSprite
 * computes the vertices. The setters only store values and mark the control changed.
 */
#include "ui/views/core/cBorder.h"
#include "core/callStack.h"
#include "core/iXml.h"
#include "ui/utils/layoutError.h"
#include "utils/fromString.h"
#include "utils/rotation.h"
#include "utils/toString.h"
#include <algorithm>

namespace ruk
{
namespace
{
// slice stores a piece at row * 3 + column, so these names must stay in row order from the top
// left: RIGHT is 1 * 3 + 2 = 5.
enum ePiece
{
    TOP_LEFT,
    TOP,
    TOP_RIGHT,
    LEFT,
    CENTRE,
    RIGHT,
    BOTTOM_LEFT,
    BOTTOM,
    BOTTOM_RIGHT,
    PIECE_COUNT
};

// The nine pieces of a rectangle cut by the two slice sizes.
void slice(const cRect& r, const Vector2& a, const Vector2& b, cRect pieces[PIECE_COUNT])
{
    // Four cut lines on an axis bound three bands: a width of 64 with slices of 16 and 16 gives 0,
    // 16, 48 and 64, so the outer bands keep 16 and the middle takes the remaining 32.
    const Float xs[4] = {r.left, r.left + a.x, r.right - b.x, r.right};
    const Float ys[4] = {r.top, r.top + a.y, r.bottom - b.y, r.bottom};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            pieces[row * 3 + column] =
                cRect(Vector2(xs[column], ys[row]), Vector2(xs[column + 1], ys[row + 1]));
}

// A tiled piece repeats a texture part at least this large, so the tile count stays finite.
const Float MIN_TILE = 1.0f;
}

cBorder::cBorder(cView* parent)
    : cPicture(parent), m_textureSize(0, 0), m_sliceTopLeft(0, 0), m_sliceBottomRight(0, 0), m_outset(0, 0),
      m_tileTop(false), m_tileLeft(false), m_tileRight(false), m_tileBottom(false), m_tileMiddle(false)
{
}

cBorder::~cBorder() {}

Int cBorder::getType() { return VIEW_TYPE_BORDER; }

void cBorder::setTextureSize(const Vector2& size)
{
    m_textureSize = size;
    markChanged();
}

// Does not run checkTiling, so the tile flags stay as they were; a piece that becomes too small to
// repeat is caught in makePiece.
void cBorder::setSlices(const Vector2& topLeft, const Vector2& bottomRight)
{
    m_sliceTopLeft = topLeft;
    m_sliceBottomRight = bottomRight;
    markChanged();
}

void cBorder::setOutset(const Vector2& outset)
{
    m_outset = outset;
    markChanged();
}

void cBorder::checkTiling(iXml* xml, const String& attribute, Bool& tile, const cRect& texturePiece)
{
    const Vector2 size = texturePiece.getSize();
    // Both axes must reach MIN_TILE. A texture 64 wide with slices of 32 and 32 has a top piece
    // from 32 to 32, zero wide, so TileTop is reported and cleared.
    if (!tile || (size.x >= MIN_TILE && size.y >= MIN_TILE))
        return;
    logLayoutError(xml, attribute,
                   "tiles an empty piece of the texture (" + toString(size) + "); the piece is stretched instead");
    tile = false;
}

void cBorder::loadXML(iXml* xml)
{
    RUK_TRY
    cPicture::loadXML(xml);
    // Set after the base load, so the border is drawn through the sprite vector whatever that load
    // left in the flag.
    setMultiSprites(true);
    markChanged();
    fromString(m_textureSize, xml->getAttribute("TextureSize"));
    // A loaded texture's real size replaces the TextureSize attribute, which therefore counts only
    // when there is no texture.
    if (m_texture)
        m_textureSize = Vector2(Float(m_texture->getWidth()), Float(m_texture->getHeight()));
    fromString(m_sliceTopLeft, xml->getAttribute("SliceTopLeft"));
    fromString(m_sliceBottomRight, xml->getAttribute("SliceBottomRight"));
    fromString(m_outset, xml->getAttribute("Outset"));
    fromString(m_tileTop, xml->getAttribute("TileTop"));
    fromString(m_tileLeft, xml->getAttribute("TileLeft"));
    fromString(m_tileRight, xml->getAttribute("TileRight"));
    fromString(m_tileBottom, xml->getAttribute("TileBottom"));
    fromString(m_tileMiddle, xml->getAttribute("TileMiddle"));

    // The checks come last because the pieces depend on the final texture size and both slices.
    cRect pieces[PIECE_COUNT];
    slice(cRect(0, 0, m_textureSize.x, m_textureSize.y), m_sliceTopLeft, m_sliceBottomRight, pieces);
    checkTiling(xml, "TileTop", m_tileTop, pieces[TOP]);
    checkTiling(xml, "TileLeft", m_tileLeft, pieces[LEFT]);
    checkTiling(xml, "TileRight", m_tileRight, pieces[RIGHT]);
    checkTiling(xml, "TileBottom", m_tileBottom, pieces[BOTTOM]);
    checkTiling(xml, "TileMiddle", m_tileMiddle, pieces[CENTRE]);
    RUK_CATCH("void cBorder::loadXML(iXML* xml_doc)")
}

void cBorder::getDebugInfo(tDebugInfo& info)
{
    cPicture::getDebugInfo(info);
    info["Type"] = "20";
    info["Texture_size"] = toString(m_textureSize);
    info["Slice_top_left"] = toString(m_sliceTopLeft);
    info["Slice_bottom_right"] = toString(m_sliceBottomRight);
    info["Outset"] = toString(m_outset);
}

void cBorder::makeSprites(tSpriteElementVector& sprites, UInt, Float alpha)
{
    RUK_TRY
    sprites.clear();
    cRect screen[PIECE_COUNT], texture[PIECE_COUNT];
    // The same slice sizes cut the screen and the texture, which keeps the corners unscaled. A 200
    // x 100 control without outset and with slices of 16 on every side has a 168 x 68 centre,
    // whatever the centre's size in the texture.
    slice(getRect().inflate(m_outset), m_sliceTopLeft, m_sliceBottomRight, screen);
    slice(cRect(0, 0, m_textureSize.x, m_textureSize.y), m_sliceTopLeft, m_sliceBottomRight, texture);
    // Pairs each piece with its tile flag and fixes the order of the sprites in the vector;
    // corners are never tiled.
    const struct
    {
        ePiece piece;
        Bool tile;
    } order[PIECE_COUNT] = {{TOP_LEFT, false},   {TOP_RIGHT, false},       {TOP, m_tileTop},
                            {BOTTOM_LEFT, false}, {LEFT, m_tileLeft},       {BOTTOM_RIGHT, false},
                            {RIGHT, m_tileRight}, {BOTTOM, m_tileBottom},   {CENTRE, m_tileMiddle}};
    for (const auto& entry : order)
        makePiece(sprites, texture[entry.piece], screen[entry.piece], alpha, entry.tile);
    RUK_CATCH("void cBorder::makeSprites( VECTOR(iGraphics::sSprite)& _sprites, UInt _frame, Float _alpha )")
}

void cBorder::makePiece(tSpriteElementVector& sprites, const cRect& texture, const cRect& screen, Float alpha,
                        Bool tile)
{
    RUK_TRY
    const Float w = texture.right - texture.left, h = texture.bottom - texture.top;
    // A texture part too small to repeat (set in code after loading) is stretched.
    if (!tile || w < MIN_TILE || h < MIN_TILE)
    {
        makePieceSprite(sprites, texture, screen, alpha);
        return;
    }
    // The counts may be fractional, and the loops then add a cut tile at the end: a piece 32 wide
    // over 80 units gives 2.5, so tiles start at 0, 32 and 64 and the last is 16 wide. A screen
    // piece without positive width or height gets no tiles.
    const Float countX = (screen.right - screen.left) / w, countY = (screen.bottom - screen.top) / h;
    for (Float i = 0; i < countX; ++i)
        for (Float j = 0; j < countY; ++j)
        {
            const Float left = screen.left + i * w, top = screen.top + j * h;
            const cRect tileScreen(Vector2(left, top),
                                   Vector2(std::min(left + w, screen.right), std::min(top + h, screen.bottom)));
            const Vector2 shown = tileScreen.getSize();
            // The last two arguments are a width and a height. Showing only as much texture as the
            // tile covers cuts the last tile instead of squeezing the whole part into it.
            makePieceSprite(sprites, cRect(texture.left, texture.top, shown.x, shown.y), tileScreen, alpha);
        }
    RUK_CATCH("void cBorder::makePiece(tSpriteElementVector& _sprites, const cRect& _texture, const cRect& _screen)")
}

void cBorder::makePieceSprite(tSpriteElementVector& sprites, const cRect& texture, const cRect& screen, Float alpha)
{
    RUK_TRY
    const Vector2 size(m_textureSize.x != 0 ? m_textureSize.x : 1, m_textureSize.y != 0 ? m_textureSize.y : 1);
    Float uA = texture.left / size.x, uB = texture.right / size.x;
    Float vA = texture.top / size.y, vB = texture.bottom / size.y;
    if (m_inverceX)
        std::swap(uA, uB);
    if (m_inverceY)
        std::swap(vA, vB);
    // The corners turn about the control's centre and not the piece's own, so the nine pieces
    // rotate together as one rigid frame.
    const Vector2 centre = getScreenPosition();
    const sMatrix3 rotation = makeRotationMatrix(m_angle);
    const Vector2 corners[4] = {rectLeftTop(screen), rectRightTop(screen), rectRightBottom(screen),
                                rectLeftBottom(screen)};
    const Vector2 uvs[4] = {Vector2(uA, vA), Vector2(uB, vA), Vector2(uB, vB), Vector2(uA, vB)};
    const Color colour = vertexColor(alpha);
    sprites.emplace_back();
    sSpriteElement& sprite = sprites.back();
    for (int i = 0; i < 4; ++i)
    {
        sSpriteVertex& vertex = sprite.vertices[i];
        vertex.position = transformPoint(corners[i] - centre, rotation) + centre;
        vertex.uv = uvs[i];
        vertex.colour = colour;
    }
    sprite.texture = m_texture ? m_texture->getHandle() : 0;
    sprite.renderFlags = m_renderType;
    RUK_CATCH("void cBorder::makePieceSprite(tSpriteElementVector& _sprites, const cRect& _texture, const cRect& _screen)")
}
}
