#include "ui/views/widgets/cTextInput.h"
#include "core/callStack.h"
#include "core/iXml.h"
#include "ui/input/uiInputManager.h"
#include "ui/utils/charCodes.h"
#include "utils/fromString.h"
#include "utils/iTime.h"
#include "utils/toString.h"
#include <algorithm>
#include <cmath>

namespace ruk
{
namespace
{
const UTFString::unicode_char UNDERSCORE = 95;

Bool isLowSurrogate(UTFString::code_point c) { return c >= 0xDC00 && c <= 0xDFFF; }
Bool isHighSurrogate(UTFString::code_point c) { return c >= 0xD800 && c <= 0xDBFF; }
}

cTextInput::cTextInput(cView* parent)
    : cTextLine(parent), m_char_filter(nullptr), m_on_change(nullptr), m_max_length(10), m_blinking_period(0.7f),
      m_backspace_period(0.3f), m_backspace_held(false), m_blink_time(0), m_backspace_time(0), m_cursor_width(0),
      m_focused(false), m_cursor_shown(false)
{
    // Typed text is never a key of the localisation table.
    m_localized = false;
    for (sSpriteVertex& v : m_cursor.vertices)
        v = sSpriteVertex();
}

cTextInput::~cTextInput() { unbindKeys(); }

Int cTextInput::getType() { return VIEW_TYPE_TEXT_INPUT; }

void cTextInput::loadXML(iXml* xml)
{
    RUK_TRY
    cTextLine::loadXML(xml);
    // The layout's text may be a key; what is typed afterwards never is.
    m_localized = false;
    fromString(m_max_length, xml->getAttribute("MaxLength"));
    fromString(m_blinking_period, xml->getAttribute("BlinkingPeriod"));
    fromString(m_backspace_period, xml->getAttribute("BackspacePeriod"));
    makeCursor();
    RUK_CATCH("void cTextInput::loadXML(iXML* xml_doc)")
}

void cTextInput::makeCursor()
{
    m_cursor_width = 0;
    m_cursor.vertices.assign(4, sSpriteVertex());
    if (!m_font)
        return;
    // A font without an underscore fails here, naming the code point and the font.
    const Ogre::Font::UVRect& rect = m_font->getGlyphInfo(UNDERSCORE).uvRect;
    const Ogre::TexturePtr texture = getTexture();
    const Float textureWidth = texture ? Float(texture->getSrcWidth()) : 0;
    const Float textureHeight = texture ? Float(texture->getSrcHeight()) : 0;
    const Float w = (rect.right - rect.left) * textureWidth;
    const Float h = (rect.bottom - rect.top) * textureHeight;
    m_cursor_width = w;
    const Vector2 corners[4] = {Vector2(-w / 2, -h / 2), Vector2(w / 2, -h / 2), Vector2(w / 2, h / 2),
                                Vector2(-w / 2, h / 2)};
    const Vector2 uvs[4] = {Vector2(rect.left, rect.top), Vector2(rect.right, rect.top),
                            Vector2(rect.right, rect.bottom), Vector2(rect.left, rect.bottom)};
    for (size_t i = 0; i < 4; ++i)
    {
        m_cursor.vertices[i].position = corners[i];
        m_cursor.vertices[i].uv = uvs[i];
    }
}

void cTextInput::setText(const UTFString& text) { cTextLine::setText(text); }

void cTextInput::onTextChanged(const UTFString& text) { setText(text); }

void cTextInput::onActiveChanged(Bool active)
{
    m_focused = active;
    markChanged();
}

void cTextInput::setFocus(Bool focused)
{
    m_focused = focused;
    if (focused)
        bindKeys();
    else
    {
        unbindKeys();
        // The release of a held Backspace no longer reaches an unfocused input.
        releaseBackspace();
    }
    markChanged();
}

void cTextInput::bindKeys()
{
    cInputManagerUI* input = cInputManagerUI::getSingletonPtr();
    if (!input)
        return;
    if (!input->isBindedKeyPress(this, onKeyPressed))
        input->bindKeyPress(this, onKeyPressed);
    if (!input->isBindedKeyRelease(this, onKeyReleased))
        input->bindKeyRelease(this, onKeyReleased);
}

void cTextInput::unbindKeys()
{
    cInputManagerUI* input = cInputManagerUI::getSingletonPtr();
    if (!input)
        return;
    if (input->isBindedKeyPress(this, onKeyPressed))
        input->unbindKeyPress(this, onKeyPressed);
    if (input->isBindedKeyRelease(this, onKeyReleased))
        input->unbindKeyRelease(this, onKeyReleased);
}

void cTextInput::releaseBackspace()
{
    m_backspace_held = false;
    m_backspace_time = 0;
}

void cTextInput::deleteLast()
{
    if (!m_text.empty())
    {
        UTFString text = m_text;
        size_t cut = text.size() - 1;
        // A character outside the basic plane goes as a whole.
        if (cut > 0 && isLowSurrogate(text[cut]) && isHighSurrogate(text[cut - 1]))
            --cut;
        text.erase(cut);
        cTextLine::setText(text);
    }
    if (m_on_change)
        m_on_change(this);
}

void cTextInput::append(UTFString::unicode_char code)
{
    if (!m_font)
        return;
    const Bool blank = code == SPACE || code == NO_BREAK_SPACE;
    // A character the font lacks is dropped; blanks need no glyph.
    if (!blank)
    {
        const Ogre::Font::UVRect& rect = m_font->getGlyphTexCoords(code);
        if (rect.left == 0 && rect.top == 0 && rect.right == 0 && rect.bottom == 0)
            return;
    }
    UTFString candidate = m_text;
    candidate.append(1, code);
    // Measured as the line will lay it out, so the limit holds for what is drawn even
    // after several keys within one frame.
    if (m_max_length > m_cursor_width + measureWidth(candidate))
        cTextLine::setText(candidate);
}

Bool cTextInput::onKeyPressed(cView* view, const OIS::KeyEvent& evt)
{
    RUK_TRY
    cTextInput* input = static_cast<cTextInput*>(view);
    if (!input->isEnabled())
        return false;
    if (evt.key == OIS::KC_BACK)
    {
        // X repeats a held key with further presses; the repeat is ours, by the period.
        if (input->m_backspace_held)
            return true;
        input->m_backspace_held = true;
        input->m_backspace_time = 0;
        input->deleteLast();
        return true;
    }
    const UInt code = evt.text;
    if (input->m_char_filter && !input->m_char_filter(code))
        return false;
    if (code == LINE_FEED || code == CARRIAGE_RETURN)
        return true;
    const UTFString before = input->m_text;
    input->append(code);
    if (input->m_on_change && input->m_text != before)
        input->m_on_change(input);
    return true;
    RUK_CATCH("cTextInput::onKeyPressed")
}

Bool cTextInput::onKeyReleased(cView* view, const OIS::KeyEvent& evt)
{
    cTextInput* input = static_cast<cTextInput*>(view);
    // The release ends a hold even on an input disabled meanwhile, so that the repeat
    // does not start again when it is enabled.
    if (evt.key == OIS::KC_BACK)
        input->releaseBackspace();
    return input->isEnabled();
}

Float cTextInput::getCursorBlink() const
{
    if (!(m_blinking_period > 0))
        return 1;
    return std::min(1.0f, std::max(0.0f, std::sin(Float(M_PI) * m_blink_time / m_blinking_period)));
}

void cTextInput::process()
{
    RUK_TRY
    const Float dt = iTime::getSingletonPtr()->getLastFrameTime();
    m_blink_time = m_blinking_period > 0 ? std::fmod(m_blink_time + dt, m_blinking_period) : 0;
    if (m_backspace_held)
    {
        m_backspace_time += dt;
        if (m_backspace_period > 0)
        {
            // One deletion per period that has passed, even in a long frame.
            while (m_backspace_held && m_backspace_time > m_backspace_period)
            {
                m_backspace_time -= m_backspace_period;
                deleteLast();
            }
        }
        else
            deleteLast();
    }
    if (m_cursor_shown && !m_sprites.empty())
        paintCursor(m_sprites.back());
    cTextLine::process();
    RUK_CATCH("void cTextInput::process()")
}

void cTextInput::paintCursor(sSpriteElement& cursor) const
{
    Color colour = vertexColor(1);
    colour.a *= getCursorBlink();
    for (sSpriteVertex& v : cursor.vertices)
        v.colour = colour;
}

void cTextInput::makeSprites(tSpriteElementVector& sprites, UInt frame, Float alpha)
{
    RUK_TRY
    cTextLine::makeSprites(sprites, frame, alpha);
    m_cursor_shown = false;
    if (!m_focused || !isEnabled() || !m_font)
        return;
    const Vector2 anchor = getScreenPosition();
    const Float c = m_cursor_width;
    // After the text's right end: the alignment tells where that is from the anchor.
    Float x = anchor.x + m_width + c / 2;
    if (m_align == 0)
        x = anchor.x + m_width / 2 + c / 2;
    else if (m_align == 2)
        x = anchor.x + c / 2;
    sprites.push_back(m_cursor);
    sSpriteElement& cursor = sprites.back();
    for (sSpriteVertex& v : cursor.vertices)
        v.position += Vector2(x, anchor.y);
    const Ogre::TexturePtr texture = getTexture();
    cursor.texture = texture ? texture->getHandle() : 0;
    cursor.renderFlags = getRenderType();
    paintCursor(cursor);
    m_cursor_shown = true;
    RUK_CATCH("cTextInput::makeSprites")
}

void cTextInput::enabled()
{
    cTextLine::enabled();
    markChanged();
}

void cTextInput::disabled()
{
    releaseBackspace();
    // Laid out again without the cursor.
    markChanged();
    cTextLine::disabled();
}

void cTextInput::getDebugInfo(tDebugInfo& info)
{
    cTextLine::getDebugInfo(info);
    info["Type"] = toString(Int(VIEW_TYPE_TEXT_INPUT));
    info["Max_length"] = toString(m_max_length);
    info["Delete_period"] = toString(m_backspace_period);
    info["Is_input_active"] = m_focused ? "true" : "false";
}
}
