/*
 * Lays out one line of text as glyph sprites and keeps the extent of the result. Setters that find
 * a new value store it and mark the line as changed; the work waits until makeSprites runs, which
 * measures, shrinks if needed, and stores the width and height. The size getters and disabled ask
 * for that layout themselves when a change is pending. loadXML fills the same fields from
 * attributes and ends with the same mark.
 */
#include "ui/views/widgets/cTextLine.h"
#include "core/callStack.h"
#include "core/iStringManager.h"
#include "core/iXml.h"
#include "resources/iResourceManager.h"
#include "utils/fromString.h"
#include "utils/toString.h"
#include "utils/utf8.h"
#include <OgreMaterial.h>
#include <OgrePass.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>

namespace ruk
{
namespace
{
// Plain range tests keep the answer independent of the locale: an accented letter counts as
// neither letter nor digit.
Bool isAsciiLetterOrDigit(UTFString::code_point c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
}

cTextLine::cTextLine(cView* parent)
    : cControl(parent), m_space_width(10), m_multiplier(1), m_width(0), m_height(0), m_intersymbol(1),
      m_fit_width(0), m_align(0), m_localized(true)
{
    setMultiSprites(true);
}

cTextLine::cTextLine(const cTextLine& line)
    : cControl(line), m_font_name(line.m_font_name), m_space_width(line.m_space_width),
      m_multiplier(line.m_multiplier), m_width(line.m_width), m_height(line.m_height),
      m_intersymbol(line.m_intersymbol), m_fit_width(line.m_fit_width), m_align(line.m_align),
      m_localized(line.m_localized), m_font(line.m_font)
{
    // The source's text is already translated: shown as it is.
    m_text = line.m_text;
    // The copied extent comes from the source's layout; the mark makes the copy lay itself out.
    markChanged();
}

cTextLine::~cTextLine() {}

Int cTextLine::getType() { return VIEW_TYPE_TEXT_LINE; }

void cTextLine::setText(const UTFString& text)
{
    const UTFString shown = m_localized ? iStringManager::getSingletonPtr()->getString(text) : text;
    // Compared after translation, so a different key that translates to the same words costs no
    // new layout.
    if (shown == m_text)
        return;
    m_text = shown;
    markChanged();
}

void cTextLine::setFont(const String& name)
{
    if (name == m_font_name)
        return;
    // The name is kept even if the font is not found, so asking for the same name again returns
    // early without another load.
    m_font_name = name;
    m_font = iResourceManager::getSingletonPtr()->getFont(name);
    // An unknown font (the resource manager names it) leaves the line undrawn.
    if (!m_font)
    {
        markChanged();
        return;
    }
    const Ogre::MaterialPtr& material = m_font->getMaterial();
    setTextureByName(material->getTechnique(0)->getPass(0)->getTextureUnitState(0)->getTextureName());
    markChanged();
}

void cTextLine::setMultiplier(const Float& multiplier)
{
    if (multiplier == m_multiplier)
        return;
    m_multiplier = multiplier;
    markChanged();
}

void cTextLine::setFitWidth(Float width)
{
    if (width == m_fit_width)
        return;
    m_fit_width = width;
    markChanged();
}

void cTextLine::setAlign(const UInt& align)
{
    if (align == m_align)
        return;
    m_align = align;
    markChanged();
}

// Gives the width after fitting, where measureWidth gives it before: a text measuring 200 on a
// line with fit width 150 reports 150 here.
Float cTextLine::getWidth()
{
    RUK_TRY
    if (isChanged())
        makeTransform();
    return m_width;
    RUK_CATCH("Float cTextLine::getWidth()")
}

Float cTextLine::getHeight()
{
    RUK_TRY
    if (isChanged())
        makeTransform();
    return m_height;
    RUK_CATCH("Float cTextLine::getHeight()")
}

void cTextLine::disabled()
{
    if (isChanged())
        makeTransform();
    cControl::disabled();
}

sTextLook cTextLine::look() const
{
    sTextLook result;
    result.multiplier = m_multiplier;
    result.intersymbol = m_intersymbol;
    result.spaceWidth = m_space_width;
    result.align = m_align;
    return result;
}

// Runs the same layout as makeSprites but passes no sprite vector, so only the extent comes back.
// The origin and paint are placeholders, and the line's stored width and height stay untouched.
// Without a font the result is 0.
Float cTextLine::measureWidth(const UTFString& text) const
{
    if (!m_font)
        return 0;
    const Ogre::TexturePtr texture = getTexture();
    const Vector2 size = texture ? Vector2(Float(texture->getSrcWidth()), Float(texture->getSrcHeight())) : Vector2(0, 0);
    return layoutTextLine(text, *m_font, size, look(), Vector2(0, 0), sGlyphPaint(), nullptr).width;
}

void cTextLine::makeSprite(sSpriteElement& sprite, UInt, Float)
{
    sprite.vertices.clear();
    sprite.vertexCount = 0;
}

void cTextLine::makeSprites(tSpriteElementVector& sprites, UInt, Float alpha)
{
    RUK_TRY
    // Without a font nothing is drawn and the last extent stays.
    if (!m_font)
    {
        sprites.clear();
        return;
    }
    const Ogre::TexturePtr texture = getTexture();
    sGlyphPaint paint;
    paint.colour = vertexColor(alpha);
    paint.texture = texture ? texture->getHandle() : 0;
    paint.renderFlags = getRenderType();
    const Vector2 size = texture ? Vector2(Float(texture->getSrcWidth()), Float(texture->getSrcHeight())) : Vector2(0, 0);
    // A copy of the settings: shrinking it leaves m_multiplier alone, so a shorter text set later
    // returns to full size.
    sTextLook shown = look();
    // Widths grow with the multiplier: this one makes the text just as wide as the fit width.
    const Float width = m_fit_width > 0 ? measureWidth(m_text) : 0;
    // With multiplier 2, a width of 200 and a fit width of 150, the text is drawn at 2 * 150 / 200
    // = 1.5. With fit width 0 the measured width is 0 as well, so nothing is scaled.
    if (width > m_fit_width)
        shown.multiplier *= m_fit_width / width;
    const sTextExtent extent = layoutTextLine(m_text, *m_font, size, shown, getScreenPosition(), paint, &sprites);
    m_width = extent.width;
    m_height = extent.height;
    RUK_CATCH("cTextLine::makeSprites")
}

void cTextLine::loadXML(iXml* xml)
{
    RUK_TRY
    cControl::loadXML(xml);
    UTFString text = decodeUtf8(xml->getAttribute("String"));
    const String font = xml->getAttribute("Font");
    fromString(m_space_width, xml->getAttribute("SpaceWidth"));
    fromString(m_multiplier, xml->getAttribute("Multiplier"));
    fromString(m_localized, xml->getAttribute("Localized"));
    fromString(m_intersymbol, xml->getAttribute("Intersymbol"));
    fromString(m_fit_width, xml->getAttribute("FitWidth"));
    // Done before setText, so the string looked up for translation already has its breaks
    // replaced.
    replaceLineBreaks(text);
    // An empty attribute keeps the font the line already has.
    if (!font.empty())
        setFont(font);
    m_align = 0;
    fromString(m_align, xml->getAttribute("Align"));
    setMultiSprites(true);
    // Must follow the reading of Localized, because setText decides by that flag whether to
    // translate.
    setText(text);
    // Several fields above were written without their setters, and setText marks nothing when the
    // text is unchanged, so the mark is set here in any case.
    markChanged();
    if (m_visible)
        show();
    RUK_CATCH("void cTextLine::loadXML(iXML* xml_doc)")
}

void cTextLine::getDebugInfo(tDebugInfo& info)
{
    cControl::getDebugInfo(info);
    info["Type"] = toString(Int(VIEW_TYPE_TEXT_LINE));
    info["Text"] = m_text.asUTF8();
    // Read straight from the fields without forcing a layout: a line with a pending change shows
    // its previous extent.
    info["Width"] = toString(m_width);
    info["Height"] = toString(m_height);
    info["Font"] = m_font_name;
}

UTFString cTextLine::rotateString(const UTFString& text)
{
    RUK_TRY
    UTFString result;
    // Characters of the current run, gathered back to front; flush reverses them once more and so
    // restores the reading order.
    UTFString::dstring run;
    auto flush = [&]() {
        for (auto it = run.rbegin(); it != run.rend(); ++it)
            result.push_back(UTFString::code_point(*it));
        run.clear();
    };
    const UTFString::code_point* data = text.data();
    for (size_t i = text.size(); i-- > 0;)
    {
        if (isAsciiLetterOrDigit(data[i]))
        {
            run.push_back(data[i]);
            continue;
        }
        flush();
        result.push_back(data[i]);
    }
    // A run that reaches the start of the text meets no separator. In "ab cd!" the loop has output
    // "!cd " by now, and this adds the "ab".
    flush();
    return result;
    RUK_CATCH("cTextLine::rotateString")
}
}
