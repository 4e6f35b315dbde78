/*
 * Adds two looks, ok and bad, to an icon text and picks one by the value. loadXML reads a font and
 * a colour for each look; update compares the value with the inherited threshold and sets icon
 * frame, colour and font together. setFrame and changeFont set one part directly, until the next
 * update chooses again.
 */
#include "UI/Hud/cIconTextExt.h"
#include "core/callStack.h"
#include "core/iXml.h"
#include "utils/fromString.h"

using namespace ruk;

cIconTextExt::cIconTextExt(cView* parent)
    : cIconText(parent), m_ok_color(Color::White), m_bad_color(Color::White), m_show_time(0), m_hide_time(0)
{
}

void cIconTextExt::loadXML(iXml* xml_doc)
{
    RUK_TRY
    cIconText::loadXML(xml_doc);
    const String& okFont = xml_doc->getAttribute("TextureOk");
    // An empty attribute keeps the font already held.
    if (!okFont.empty())
        m_ok_font = okFont;
    const String& badFont = xml_doc->getAttribute("TextureBad");
    if (!badFont.empty())
        m_bad_font = badFont;
    fromString(m_ok_color, UTFString(xml_doc->getAttribute("OkTextColor")));
    fromString(m_bad_color, UTFString(xml_doc->getAttribute("BadTextColor")));
    fromString(m_show_time, xml_doc->getAttribute("ShowTime"));
    fromString(m_hide_time, xml_doc->getAttribute("HideTime"));
    RUK_CATCH("void cIconTextExt::loadXML(iXml* xml_doc)")
}

void cIconTextExt::update(Int value)
{
    RUK_TRY
    m_value = value;
    // The threshold itself is ok: at a threshold of 10, a value of 10 gives frame 0 and 9 gives
    // frame 1.
    const Bool ok = value >= m_ok_threshold;
    setFrame(ok ? 0 : 1);
    setColor(ok ? m_ok_color : m_bad_color);
    const String& font = ok ? m_ok_font : m_bad_font;
    // A look without a font leaves the text in its current one.
    if (!font.empty())
        setFont(font);
    RUK_CATCH("void cIconTextExt::update(Int value)")
}

void cIconTextExt::setFrame(Int frame) { m_icon->setAnimFrame(UInt(frame)); }

void cIconTextExt::changeFont(Bool is_ok)
{
    if (is_ok && !m_ok_font.empty())
        setFont(m_ok_font);
    else if (!m_bad_font.empty())
        setFont(m_bad_font);
}
