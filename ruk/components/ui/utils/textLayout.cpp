#include "ui/utils/textLayout.h"
#include "core/log.h"
#include "ui/utils/charCodes.h"
#include <algorithm>
#include <cmath>
#include <set>

namespace ruk
{
namespace
{
typedef UTFString::code_point tCode;

const tCode REPLACEMENT = '?';

Bool isPresent(const Ogre::Font::UVRect& rect)
{
    // The font answers an all-zero rectangle for a code point it has no glyph for.
    return rect.left != 0 || rect.top != 0 || rect.right != 0 || rect.bottom != 0;
}

void reportMissing(const Ogre::Font& font, tCode code)
{
    static std::set<std::pair<String, tCode>> reported;
    if (reported.insert(std::make_pair(font.getName(), code)).second)
        logWarning("Code point " + std::to_string(code) + " not found in font " + font.getName());
}

sSpriteVertex vertex(const Vector2& position, Float u, Float v, const Color& colour)
{
    sSpriteVertex result;
    result.position = position;
    result.uv = Vector2(u, v);
    result.colour = colour;
    return result;
}

Bool isWrapBlank(tCode code) { return code == SPACE || code == TAB; }

// The position of the last space before the end position, or npos.
size_t lastSpaceBefore(const UTFString& text, size_t end)
{
    const tCode* data = text.data();
    while (end > 0)
        if (data[--end] == SPACE)
            return end;
    return UTFString::npos;
}

// The text without its leading and trailing spaces and tabs; a text made only of
// them stays as it is.
UTFString trimBlanks(const UTFString& text)
{
    const tCode* data = text.data();
    size_t begin = 0, end = text.size();
    while (begin < end && isWrapBlank(data[begin]))
        ++begin;
    if (begin == end)
        return text;
    while (isWrapBlank(data[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

// Cuts at the spaces of the current text, from the last one backwards, until the head
// fits. Answers the position of the space it stopped at (npos when there was none);
// the head and the rest are left as the last cut made them.
template <class tCut>
size_t cutAtSpaces(const UTFString& current, const tCut& cut)
{
    size_t p = lastSpaceBefore(current, current.size());
    for (; p != UTFString::npos; p = lastSpaceBefore(current, p))
        if (cut(p))
            break;
    return p;
}
}

const Ogre::Font::UVRect* findGlyph(const Ogre::Font& font, UTFString::code_point code)
{
    const Ogre::Font::UVRect& rect = font.getGlyphTexCoords(code);
    if (isPresent(rect))
        return &rect;
    reportMissing(font, code);
    const Ogre::Font::UVRect& replacement = font.getGlyphTexCoords(REPLACEMENT);
    return isPresent(replacement) ? &replacement : nullptr;
}

sTextExtent layoutTextLine(const UTFString& text, const Ogre::Font& font, const Vector2& textureSize,
                           const sTextLook& look, const Vector2& anchor, const sGlyphPaint& paint,
                           tSpriteElementVector* sprites)
{
    const Float m = look.multiplier;
    const Float spacing = look.intersymbol;
    sTextExtent extent;
    Float pen = 0;
    // The glyphs of the last layout are written over, so that a line laid out again as its
    // text changes takes no memory while it grows no longer.
    size_t glyphs = 0;
    if (sprites)
        sprites->reserve(text.size());
    const tCode* data = text.data();
    for (size_t i = 0; i < text.size(); ++i)
    {
        const tCode code = data[i];
        if (code == LINE_FEED || code == CARRIAGE_RETURN)
            continue;
        if (code == SPACE || code == NO_BREAK_SPACE || code == TAB)
        {
            pen += look.spaceWidth;
            extent.width += m * look.spaceWidth * spacing;
            continue;
        }
        const Ogre::Font::UVRect* rect = findGlyph(font, code);
        if (!rect)
            continue;
        const Float advance = (rect->right - rect->left) * textureSize.x * spacing;
        const Float w = (rect->right - rect->left) * textureSize.x * m;
        const Float h = (rect->bottom - rect->top) * textureSize.y * m;
        pen += advance / 2;
        if (sprites)
        {
            const Vector2 centre(anchor.x + m * pen, anchor.y);
            sSpriteElement& quad = glyphs < sprites->size() ? (*sprites)[glyphs] : sprites->emplace_back();
            ++glyphs;
            quad.vertices.resize(4);
            quad.vertexCount = 4;
            quad.renderable = nullptr;
            quad.selfRenderable = nullptr;
            quad.operationType = Ogre::RenderOperation::OT_TRIANGLE_LIST;
            quad.vertices[0] = vertex(centre + Vector2(-w / 2, -h / 2), rect->left, rect->top, paint.colour);
            quad.vertices[1] = vertex(centre + Vector2(w / 2, -h / 2), rect->right, rect->top, paint.colour);
            quad.vertices[2] = vertex(centre + Vector2(w / 2, h / 2), rect->right, rect->bottom, paint.colour);
            quad.vertices[3] = vertex(centre + Vector2(-w / 2, h / 2), rect->left, rect->bottom, paint.colour);
            quad.texture = paint.texture;
            quad.renderFlags = paint.renderFlags;
        }
        pen += advance / 2;
        extent.width += advance * m;
        extent.height = std::max(extent.height, std::fabs(h));
    }
    if (sprites)
    {
        sprites->resize(glyphs);
        const Float shift = look.align == 0 ? -extent.width / 2 : look.align == 2 ? -extent.width : 0;
        if (shift != 0)
            for (sSpriteElement& quad : *sprites)
                for (sSpriteVertex& v : quad.vertices)
                    v.position.x += shift;
    }
    return extent;
}

std::vector<UTFString> wrapTextPiece(const UTFString& piece, Float boxWidth, UInt style, const tTextWidth& widthOf)
{
    // Nothing is narrower than an empty line, so a negative box is taken as one of width 0.
    const Float box = std::max(0.0f, boxWidth);
    auto fits = [&](const UTFString& text) { return widthOf(text) <= box; };

    std::vector<UTFString> lines(1, piece);
    UTFString current = piece;
    while (!fits(lines.back()))
    {
        UTFString rest;
        if (style == 0)
        {
            Bool leadingSpace = false;
            cutAtSpaces(current, [&](size_t p) {
                if (p == 0)
                    return leadingSpace = true;
                rest = current.substr(p + 1);
                lines.back() = current.substr(0, p);
                return fits(lines.back());
            });
            // A piece that starts with a space gets one more line with what was cut so
            // far, and wrapping of the piece stops there.
            if (leadingSpace)
            {
                lines.push_back(rest);
                break;
            }
            // A first word wider than the box stays whole on its line.
            if (rest.empty())
                break;
            lines.push_back(rest);
            current = rest;
            continue;
        }

        const size_t cutSpace = cutAtSpaces(current, [&](size_t p) {
            rest = current.substr(p);
            lines.back() = current.substr(0, p);
            return fits(lines.back());
        });
        if (cutSpace == UTFString::npos)
        {
            // No space gives a head that fits: a binary search for a prefix that fits.
            const long length = long(current.size());
            long step = length / 2, p = 0;
            for (;;)
            {
                p = std::min(std::max(p, 0L), length);
                rest = current.substr(size_t(p));
                lines.back() = current.substr(0, size_t(p));
                if (fits(lines.back()))
                {
                    if (step < 1)
                        break;
                    p += step;
                }
                else
                {
                    step = std::max(step, 1L);
                    p -= step;
                }
                step /= 2;
            }
        }
        if (rest.empty())
            break;
        UTFString next = trimBlanks(rest);
        if (next == current)
        {
            // Nothing of the current text fitted (a glyph wider than the box): its
            // first code unit takes the line on its own.
            lines.back() = current.substr(0, 1);
            next = trimBlanks(current.substr(1));
            if (next.empty())
                break;
        }
        lines.push_back(next);
        current = next;
    }
    return lines;
}

void replaceLineBreaks(UTFString& text)
{
    static const UTFString marker("/n");
    for (size_t p = text.find(marker); p != UTFString::npos; p = text.find(marker, p))
    {
        text.erase(p, 2);
        text.insert(p, 1, UTFString::unicode_char(LINE_FEED));
    }
}
}
