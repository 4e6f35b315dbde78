/*
 * Shows a scrolling window onto a column of text buttons, each copied from one hidden prototype
 * row. Adding, removing, clearing and scrolling change m_rows or m_first_line and then call
 * updateList, which clamps the first line, places the rows inside the window, hides the rest and
 * shows the scroll buttons where there is more to see. Each row carries its index in m_userData;
 * the static callbacks find their list through the parent of the clicked button, and a row's click
 * passes that index to the owner's callback.
 */
#include "ui/views/widgets/cListBox.h"
#include "ui/utils/layoutError.h"
#include "core/callStack.h"
#include "core/iXml.h"
#include "core/log.h"
#include "ui/utils/uiScavenger.h"
#include "utils/fromString.h"
#include "utils/toString.h"
#include "utils/utf8.h"
#include <algorithm>
#include <cmath>

namespace ruk
{
namespace
{
// Capacity reserved up front, not a limit on the rows.
const UInt RESERVED_ROWS = 20;

UTFString captionOf(const cTextButton* row) { return row->getCaption()->m_text; }
}

cListBox::cListBox(cView* parent)
    : cPicture(parent), m_on_item_select(nullptr), m_up_button(nullptr), m_down_button(nullptr), m_max_rows(10),
      m_top_left(0, 0), m_bottom_right(0, 0), m_interlinear(50), m_first_line(0), m_row_proto(nullptr)
{
    RUK_TRY
    m_rows.reserve(RESERVED_ROWS);
    m_up_button = new cButton(this);
    m_down_button = new cButton(this);
    m_row_proto = new cTextButton(this);
    m_row_proto->hide();
    m_up_button->setOnUnclick(onUpButton);
    m_down_button->setOnUnclick(onDownButton);
    // Every row copied from the prototype reports itself.
    m_row_proto->setOnUnclick(onItemSelect);
    RUK_CATCH("cListBox::cListBox(cView* parent)")
}

// The rows, the buttons and the prototype go with the list's subtree.
cListBox::~cListBox() {}

Int cListBox::getType() { return VIEW_TYPE_LIST_BOX; }

void cListBox::loadXML(iXml* xml)
{
    RUK_TRY
    cPicture::loadXML(xml);
    // Parsed into a local so that a zero, negative, infinite or NaN value never replaces the valid
    // distance, by which getWindowRows divides.
    Float interlinear = m_interlinear;
    fromString(interlinear, xml->getAttribute("Interlinear"));
    // Rows one on another would leave the window without a size.
    if (interlinear > 0 && std::isfinite(interlinear))
        m_interlinear = interlinear;
    else
        logError("List box: Interlinear must be a positive distance, not '" + xml->getAttribute("Interlinear") +
                 "'; keeping " + toString(m_interlinear));
    fromString(m_max_rows, xml->getAttribute("MaxRows"));
    fromString(m_top_left, xml->getAttribute("TopLeft"));
    fromString(m_bottom_right, xml->getAttribute("BottomRight"));
    iXml* child = nullptr;
    if (xml->getChild("UpButton", child))
        m_up_button->loadXML(child);
    if (xml->getChild("DownButton", child))
        m_down_button->loadXML(child);
    // Must be read before the strings, since each row is a copy of the prototype as it stands
    // then.
    if (xml->getChild("Button", child))
    {
        m_row_proto->loadXML(child);
        m_row_proto->hide();
    }
    if (xml->getChild("Strings", child))
    {
        // No more rows than the element names strings for (its other attributes).
        UInt count = 0;
        // The Count attribute itself is taken off the limit: with four attributes at most three
        // strings are read, str0 to str2. The max keeps an element without attributes from
        // wrapping the unsigned subtraction.
        readLayoutNumber(child, "Count", count, 0u, std::max(child->getAttributeCount(), 1u) - 1);
        for (UInt i = 0; i < count; ++i)
            appendRow(decodeUtf8(child->getAttribute("str" + std::to_string(i))));
    }
    updateList();
    RUK_CATCH("void cListBox::loadXML(iXML* xml_doc)")
}

void cListBox::getDebugInfo(tDebugInfo& info)
{
    cPicture::getDebugInfo(info);
    info["Type"] = toString(Int(VIEW_TYPE_LIST_BOX));
    info["Max_rows"] = toString(m_max_rows);
    info["Top_left"] = toString(m_top_left);
    info["Bottom_right"] = toString(m_bottom_right);
}

// Leaves the layout alone, so a caller can add many rows and call updateList once.
cTextButton* cListBox::appendRow(const UTFString& text)
{
    cTextButton* row = new cTextButton(*m_row_proto);
    m_rows.push_back(row);
    row->setParent(this);
    row->m_userData = UInt(m_rows.size() - 1);
    row->setText(text);
    return row;
}

void cListBox::addItem(const UTFString& text)
{
    RUK_TRY
    cTextButton* row = appendRow(text);
    // The new row's OnUnhover, copied from the prototype, runs once by hand, before the row is
    // placed.
    if (const cButtonPrototype::tCallback& onUnhover = row->getOnUnhover())
        onUnhover(row);
    updateList();
    RUK_CATCH("void cListBox::addItem(const UTFString& _str)")
}

// The index must be below the row count, and the caller updates the layout. Removing row 1 of four
// turns the former rows 2 and 3 into 1 and 2.
void cListBox::removeAt(UInt index)
{
    cTextButton* row = m_rows[index];
    m_rows.erase(m_rows.begin() + index);
    // Every row reports its position in the list, also after a removal.
    for (UInt i = index; i < m_rows.size(); ++i)
        m_rows[i]->m_userData = i;
    // Its callback may be running right now: the row goes at the end of the frame.
    cScavenger::discard(row);
}

void cListBox::removeItem(const UTFString& text)
{
    RUK_TRY
    const Int index = findItem(text);
    if (index < 0)
        return;
    removeAt(UInt(index));
    updateList();
    RUK_CATCH("void cListBox::removeItem(const UTFString& _str)")
}

void cListBox::removeItem(UInt index)
{
    RUK_TRY
    if (index >= m_rows.size())
    {
        logError("List box: no row " + toString(index) + " to remove, the list has " + toString(UInt(m_rows.size())));
        return;
    }
    removeAt(index);
    updateList();
    RUK_CATCH("void cListBox::removeItem(UInt _index)")
}

// Gives the first match, so among rows with equal captions removal by text takes only the topmost.
Int cListBox::findItem(const UTFString& text) const
{
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (captionOf(m_rows[i]) == text)
            return Int(i);
    return -1;
}

void cListBox::clear()
{
    RUK_TRY
    for (cTextButton* row : m_rows)
        cScavenger::discard(row);
    // m_first_line keeps its value, as updateList returns early on an empty list; it is clamped
    // once rows are added again.
    m_rows.clear();
    updateList();
    RUK_CATCH("void cListBox::clear()")
}

void cListBox::setFirstLine(UInt line)
{
    RUK_TRY
    m_first_line = line;
    updateList();
    RUK_CATCH("void cListBox::setFirstLine(UInt val)")
}

// The whole rows that fit, never more than the list has: a height of 220 at a distance of 50 gives
// 4.4, so 4, or 3 in a list of three. Comparing as floats first keeps a huge quotient out of the
// integer conversion, and the negated test also catches NaN.
UInt cListBox::getWindowRows() const
{
    const Float height = m_bottom_right.y - m_top_left.y;
    const Float rows = height / m_interlinear;
    // A window upside down holds nothing; one taller than the list holds all of it.
    if (!(rows >= 1))
        return 0;
    return rows >= Float(m_rows.size()) ? UInt(m_rows.size()) : UInt(rows);
}

void cListBox::updateList()
{
    RUK_TRY
    const UInt n = UInt(m_rows.size());
    if (n == 0)
    {
        m_up_button->hide();
        m_down_button->hide();
        return;
    }
    // Keeps the window full where it can. With 10 rows, 4 visible and a first line of 8, only 2
    // rows would remain, so the first line goes back to 6 and rows 6 to 9 show. k never exceeds n,
    // so n - k cannot wrap.
    const UInt k = getWindowRows();
    m_first_line = std::min(m_first_line, n - 1);
    if (n - m_first_line < k)
        m_first_line = n - k;
    const UInt last = std::min(m_first_line + k, n);

    const Float height = m_bottom_right.y - m_top_left.y;
    // The window is centred on the list's position and rows are placed by their middle: for y 300,
    // height 200 and distance 50 the rows land at 225, 275, 325 and 375.
    Vector2 place(getPosition().x, getPosition().y - height / 2 + m_interlinear / 2);
    for (UInt i = 0; i < n; ++i)
    {
        cTextButton* row = m_rows[i];
        if (i < m_first_line || i >= last)
        {
            row->hide();
            continue;
        }
        row->show();
        row->enable();
        row->setPosition(place);
        place.y += m_interlinear;
    }
    // No rows remain below the window, so there is nothing to scroll down to.
    if (last == n)
        m_down_button->hide();
    else
        m_down_button->show();
    if (m_first_line == 0)
        m_up_button->hide();
    else
        m_up_button->show();
    RUK_CATCH("void cListBox::updateList()")
}

// The callbacks are plain function pointers that receive only the button, so the list is found
// through its parent; a parent of another type gives null.
cListBox* cListBox::listOf(cView* child) { return child ? dynamic_cast<cListBox*>(child->getParent()) : nullptr; }

void cListBox::onUpButton(cView* button)
{
    RUK_TRY
    cListBox* list = listOf(button);
    // The zero test also keeps the unsigned first line from wrapping below.
    if (!list || list->m_first_line == 0)
        return;
    --list->m_first_line;
    list->updateList();
    RUK_CATCH("void cListBox::onUpButton(cView* _parent)")
}

void cListBox::onDownButton(cView* button)
{
    RUK_TRY
    cListBox* list = listOf(button);
    if (!list || list->m_first_line + 1 >= list->m_rows.size())
        return;
    // May step past the last full window; updateList pulls it back, as from 7 to 6 with 10 rows
    // and 4 visible.
    ++list->m_first_line;
    list->updateList();
    RUK_CATCH("void cListBox::onDownButton(cView* _parent)")
}

void cListBox::onItemSelect(cView* row)
{
    RUK_TRY
    cListBox* list = listOf(row);
    if (list && list->m_on_item_select)
        list->m_on_item_select(row->m_userData, list);
    RUK_CATCH("void cListBox::onItemSelect(cView* _parent)")
}
}
