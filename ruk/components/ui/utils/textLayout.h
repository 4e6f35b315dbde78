#pragma once
#include "core/rukTypes.h"
#include "render/sSpriteElement.h"
#include <Overlay/OgreFont.h>
#include <functional>
#include <vector>

namespace ruk
{
// How a line of text is measured: glyph sizes are those of the font texture in source
// pixels scaled by the multiplier; the intersymbol factor widens the advance of every
// glyph; blanks (space, no-break space, tab) advance the pen by the space width.
struct sTextLook
{
    Float multiplier = 1;
    Float intersymbol = 1;
    Float spaceWidth = 10;
    // 0 centre, 2 right, any other value left.
    UInt align = 0;
};

// What every glyph quad of a line carries besides its geometry.
struct sGlyphPaint
{
    Color colour = Color::White;
    Ogre::ResourceHandle texture = 0;
    UInt renderFlags = 0;
};

// The scaled width of a laid-out line and the height of its tallest glyph.
struct sTextExtent
{
    Float width = 0;
    Float height = 0;
};

// The texture rectangle of a code unit's glyph. A code unit the font has no glyph for
// shows the font's question mark, or nothing (null) when the font lacks that as well;
// each such code unit is reported once per font.
const Ogre::Font::UVRect* findGlyph(const Ogre::Font& font, UTFString::code_point code);

// Lays out one line of text at the anchor point: glyphs follow each other from the
// pen start, each centred vertically on the anchor's y; the alignment then shifts the
// whole line so that the anchor is its middle (0), its right end (2) or its left end.
// Line feeds and carriage returns take no room. With sprites given, they receive one
// quad per glyph (top-left, top-right, bottom-right, bottom-left); without, the line is
// only measured.
sTextExtent layoutTextLine(const UTFString& text, const Ogre::Font& font, const Vector2& textureSize,
                           const sTextLook& look, const Vector2& anchor, const sGlyphPaint& paint,
                           tSpriteElementVector* sprites);

// The width a text would take on a line.
typedef std::function<Float(const UTFString&)> tTextWidth;

// Breaks a piece of text (without line feeds) into the texts of its lines for a box of
// the given width. Style 0 breaks at spaces only: a word wider than the box stays whole.
// Any other style also breaks inside words and trims the blanks around continuation
// lines. Every line takes at least one code unit of what is left, so the result is
// finite for any box, a negative one included (it is as narrow as an empty line).
std::vector<UTFString> wrapTextPiece(const UTFString& piece, Float boxWidth, UInt style, const tTextWidth& widthOf);

// Every two-character sequence "/n" of a layout text replaced by a line feed.
void replaceLineBreaks(UTFString& text);
}
