/*
 * Lays a string out as a column of text lines copied from one prototype. setText and loadXML store
 * the text; makeLines then discards the old lines, translates the text if needed, cuts it at line
 * feeds, wraps the pieces on request and shifts the finished block vertically. Setters that call
 * changed() leave this to the next process(), so several changes before it cost one layout. The
 * prototype also measures widths for the wrapping, so its look must be set before makeLines runs.
 */
#include "ui/views/widgets/cMultilineText.h"
#include "core/callStack.h"
#include "core/iStringManager.h"
#include "core/iXml.h"
#include "ui/utils/charCodes.h"
#include "ui/utils/textLayout.h"
#include "ui/utils/uiScavenger.h"
#include "ui/views/widgets/cTextLine.h"
#include "utils/fromString.h"
#include "utils/toString.h"
#include "utils/utf8.h"
#include <algorithm>

namespace ruk
{
cMultilineText::cMultilineText(cView* parent)
    : cControl(parent), m_line_proto(new cTextLine(this)), m_interlinear(40), m_localized(true), m_vertical_align(3),
      m_wrap_text(false), m_wrap_style(0), m_translated(false)
{
    // The text is translated once, here; its lines show their pieces as they are.
    m_line_proto->setLocalized(false);
    m_text_color = m_line_proto->getColor();
}

cMultilineText::cMultilineText(const cMultilineText& text)
    : cControl(text), m_line_proto(new cTextLine(*text.m_line_proto)), m_interlinear(text.m_interlinear),
      m_localized(text.m_localized), m_vertical_align(text.m_vertical_align), m_wrap_text(text.m_wrap_text),
      m_wrap_style(text.m_wrap_style), m_translated(false)
{
    m_line_proto->setParent(this);
    m_text_color = m_line_proto->getColor();
}

cMultilineText::~cMultilineText() {}

Int cMultilineText::getType() { return VIEW_TYPE_MULTILINE_TEXT; }

void cMultilineText::showed() { cView::showed(); }

void cMultilineText::hid() { cView::hid(); }

void cMultilineText::setText(const UTFString& text, Bool immediate)
{
    // After a layout m_text may hold the translation, so the comparison is with that and not with
    // the key once given. Equal text makes no new lines, even for an immediate call.
    if (text == m_text)
        return;
    m_text = text;
    m_translated = false;
    if (immediate)
        makeLines();
    else
        changed();
}

void cMultilineText::process()
{
    RUK_TRY
    cControl::process();
    if (isChanged())
        makeLines();
    RUK_CATCH("void cMultilineText::process()")
}

// Reaches the lines that exist now; newLine gives later ones the alpha through getAlpha().
void cMultilineText::setAlpha(const Float& v)
{
    RUK_TRY
    cControl::setAlpha(v);
    for (cTextLine* line : m_lines)
        line->setAlpha(v);
    RUK_CATCH("void cMultilineText::setAlpha(const Float& v)")
}

void cMultilineText::setTextRenderType(UInt renderType)
{
    setRenderType(renderType);
    for (cTextLine* line : m_lines)
        line->setRenderType(renderType);
}

Float cMultilineText::getTextMultiplier() const { return m_line_proto->getMultiplier(); }

void cMultilineText::setTextMultiplier(Float multiplier) { m_line_proto->setMultiplier(multiplier); }

void cMultilineText::setTextInterlinear(Float interlinear)
{
    m_interlinear = interlinear;
    changed();
}

Vector2 cMultilineText::getTextSize()
{
    // Without lines front() would be undefined and size() - 1 would wrap round to a huge number.
    if (m_lines.empty())
        return Vector2(0, 0);
    Float width = 0;
    for (cTextLine* line : m_lines)
        width = std::max(width, line->getWidth());
    return Vector2(width, m_lines.front()->getHeight() + m_interlinear * Float(m_lines.size() - 1));
}

cTextLine* cMultilineText::newLine(UInt k)
{
    RUK_TRY
    const Vector2 anchor = getScreenPosition();
    cTextLine* line = new cTextLine(*m_line_proto);
    line->setParent(this);
    line->setPosition(anchor.x, anchor.y + Float(k) * m_interlinear);
    line->show();
    line->enable();
    line->setColor(m_text_color);
    line->setAlpha(getAlpha());
    m_lines.push_back(line);
    return line;
    RUK_CATCH("cTextLine* cMultilineText::newLine(UInt k)")
}

void cMultilineText::makeLines()
{
    RUK_TRY
    for (cTextLine* line : m_lines)
        cScavenger::discard(line);
    m_lines.clear();
    m_line_proto->setSize(getSize());
    // A second lookup would take the translated text for a key, hence the flag; setText and
    // loadXML clear it for a new text.
    if (m_localized && !m_translated)
    {
        m_text = iStringManager::getSingletonPtr()->getString(m_text);
        m_translated = true;
    }
    UTFString text = m_text;
    replaceLineBreaks(text);

    const tTextWidth widthOf = [this](const UTFString& line) { return m_line_proto->measureWidth(line); };
    UInt k = 0;
    size_t start = 0;
    for (;;)
    {
        // An empty piece between two feeds still makes a line: "a", feed, feed, "b" gives three
        // lines, while "a" and one feed give one.
        const size_t end = text.find(LINE_FEED, start);
        const Bool last = end == UTFString::npos;
        const UTFString piece = text.substr(start, last ? UTFString::npos : end - start);
        // The empty end after a final line feed gets no line.
        if (last && piece.empty())
            break;
        const std::vector<UTFString> pieceLines =
            m_wrap_text ? wrapTextPiece(piece, getSize().x, m_wrap_style, widthOf) : std::vector<UTFString>(1, piece);
        cTextLine* line = newLine(k);
        if (last)
            line->setRenderType(getRenderType());
        line->setText(pieceLines.front());
        // k counts rows across the pieces: a first piece wrapped into three lines takes rows 0 to
        // 2, and the next piece starts at row 3.
        for (size_t i = 1; i < pieceLines.size(); ++i)
            newLine(++k)->setText(pieceLines[i]);
        ++k;
        if (last)
            break;
        start = end + 1;
    }

    const Float interlinear = m_interlinear;
    const Float n = Float(m_lines.size());
    const Float boxHeight = getSize().y;
    Float dy = 0;
    // Row 0 sits on the text's position, which is taken here as the middle of the box. With three
    // lines at 40 in a box 200 high, case 0 shifts by -40 (centres at -40, 0, 40), case 1 by -80
    // (first centre 20 below the top) and case 2 by 0 (last centre 20 above the bottom). Other
    // values leave the first line on the position.
    switch (m_vertical_align)
    {
    case 0:
        dy = (interlinear - n * interlinear) / 2;
        break;
    case 1:
        dy = interlinear / 2 - boxHeight / 2;
        break;
    case 2:
        dy = boxHeight / 2 - n * interlinear + interlinear / 2;
        break;
    default:
        break;
    }
    if (dy != 0)
        for (cTextLine* line : m_lines)
        {
            line->setPosition(line->getPosition().x, line->getPosition().y + dy);
            line->setRenderType(getRenderType());
        }
    // An immediate layout also settles a change that was waiting, so process() does not build the
    // same lines again.
    m_changed = false;
    RUK_CATCH("void cMultilineText::makeLines()")
}

void cMultilineText::loadXML(iXml* xml)
{
    RUK_TRY
    cView::loadXML(xml);
    // The prototype reads the same element for its look and position; the text, visibility and
    // localisation it may pick up there are put back below.
    m_line_proto->loadXML(xml);
    // The lines are placed from the text's position; the prototype is not moved with it.
    m_position = m_line_proto->getPosition();
    m_line_proto->setText(UTFString());
    m_line_proto->hide();
    m_line_proto->setLocalized(false);
    if (!xml->getChildValue("Text", m_text))
        m_text = decodeUtf8(xml->getAttribute("String"));
    m_translated = false;
    Vector2 size = getSize();
    setSize(fromString(size, xml->getAttribute("Size")));
    fromString(m_localized, xml->getAttribute("Localized"));
    fromString(m_interlinear, xml->getAttribute("Interlinear"));
    fromString(m_wrap_text, xml->getAttribute("WrapText"));
    m_vertical_align = 3;
    fromString(m_vertical_align, xml->getAttribute("VerticalAlign"));
    m_wrap_style = 0;
    fromString(m_wrap_style, xml->getAttribute("WrapStyle"));
    m_text_color = m_line_proto->getColor();
    // Comes last, when the settings above are in, so the lines exist before the first process().
    makeLines();
    RUK_CATCH("void cMultilineText::loadXML(iXml* xml_doc)")
}

void cMultilineText::getDebugInfo(tDebugInfo& info)
{
    cControl::getDebugInfo(info);
    info["Type"] = toString(Int(VIEW_TYPE_MULTILINE_TEXT));
    info["Text"] = m_text.asUTF8();
    info["Is_localized"] = toBoolWord(m_localized);
    info["Is_wrap_text"] = toBoolWord(m_wrap_text);
    info["Wrap_style"] = toString(m_wrap_style);
}
}
