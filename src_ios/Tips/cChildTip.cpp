/*
 * Borrows rows, stacks them against the parent tip and gives them back. Rows come in through
 * addRow, setShowing starts the fade and calls update for the layout, and setHiding ends with
 * clear. A row may be deleted or moved to another column meanwhile, so layout and hand-back both
 * ask holds before they change one.
 */
#include "Tips/cChildTip.h"
#include "Tips/cTip.h"
#include "Tips/cTipRowItem.h"
#include "core/callStack.h"
#include "core/iXml.h"
#include "Util/setAlphaRecursive.h"
#include "ui/utils/cUI.h"
#include "utils/fromString.h"
#include <algorithm>

using namespace ruk;

cChildTip::cChildTip(cTip* parent)
    : cControl(parent), m_parent_tip(parent), m_offset(Vector2::ZERO), m_row_offset(Vector2::ZERO), m_rows_height(0),
      m_outset_k(0), m_child_above_parent_tips(false)
{
}

cChildTip::~cChildTip()
{
    // A lent row is one of this control's children, which go with it: handed back first,
    // it stays its owner's to delete.
    clear();
    hide();
    disable();
}

void cChildTip::loadXML(iXml* xml_doc)
{
    RUK_TRY
    cControl::loadXML(xml_doc);
    // The loaded position is kept here because update overwrites it with the column's place.
    m_offset = getPosition();
    m_fade.loadXML(xml_doc);
    fromString(m_row_offset, xml_doc->getAttribute("rowOffset"));
    fromString(m_outset_k, xml_doc->getAttribute("outsetK"));
    fromString(m_child_above_parent_tips, xml_doc->getAttribute("ChildAboveParentTips"));
    setAlphaRecursive(this, 0);
    hide();
    RUK_CATCH("void cChildTip::loadXML(iXml* xml_doc)")
}

Bool cChildTip::holds(const cTipRowItem* row) const
{
    // A row its owner has deleted meanwhile is no longer a view to ask.
    return cUI::isAlive(row) && row->getParent() == this;
}

void cChildTip::addRow(cTipRowItem* row)
{
    RUK_TRY
    if (!row || std::find(m_rows.begin(), m_rows.end(), row) != m_rows.end())
        return;
    m_rows.push_back(row);
    row->setParent(this);
    m_rows_height += row->getHeight();
    RUK_CATCH("void cChildTip::addRow(cTipRowItem* row)")
}

void cChildTip::clear()
{
    RUK_TRY
    for (cTipRowItem* row : m_rows)
    {
        // Another column may have taken the row, and resetting it here would blank it there.
        if (!holds(row))
            continue;
        row->setAlpha(0);
        row->setParent(nullptr);
        row->hide();
    }
    m_rows_height = 0;
    m_rows.clear();
    RUK_CATCH("void cChildTip::clear()")
}

void cChildTip::update()
{
    RUK_TRY
    if (m_rows.empty())
    {
        hide();
        return;
    }
    // Rows of 20 and 30 with insets of 5 and 5 give h = 60. Under a tip at y 100 of height 40,
    // with an offset of 2, the column's centre is at 100 + 20 + 30 + 2 = 152.
    const Float h = Float(m_rows_height) + getLUOffset().y + getRDOffset().y;
    setSize(Vector2(getSize().x, h));
    const Vector2& tip = m_parent_tip->getPosition();
    const Float tipHalfHeight = m_parent_tip->getSize().y / 2;
    if (m_child_above_parent_tips)
        setPosition(tip.x - m_offset.x, tip.y - tipHalfHeight - h / 2 - m_offset.y);
    else
        setPosition(tip.x + m_offset.x, tip.y + tipHalfHeight + h / 2 + m_offset.y);

    const Vector2& centre = getPosition();
    const Float x = centre.x + m_row_offset.x;
    const cTipRowItem* first = m_rows.front();
    const Float firstHeight = cUI::isAlive(first) ? Float(first->getHeight()) : 0.0f;
    // With centre 152, h 60 and no row offset, the first row's centre is 152 - 30 + 5 + 10 = 137.
    // The second's is 137 + 10 + 15 = 162, and its lower edge at 177 leaves the inset of 5.
    Float y = centre.y - h / 2 + getLUOffset().y + m_row_offset.y + firstHeight / 2;
    Bool placed = false;
    for (cTipRowItem* row : m_rows)
    {
        if (!holds(row))
            continue;
        const Float half = Float(row->getHeight()) / 2;
        // y already includes half of the front row, so the first row placed adds nothing.
        if (placed)
            y += half;
        placed = true;
        row->setPosition(x + row->getOffset().x, y + row->getOffset().y);
        row->show();
        row->setAlpha(0);
        y += half;
    }
    RUK_CATCH("void cChildTip::update()")
}

void cChildTip::setShowing()
{
    RUK_TRY
    m_fade.start(this);
    // Comes after the fade's start so that the hide for an empty column has the last word.
    update();
    RUK_CATCH("void cChildTip::setShowing()")
}

void cChildTip::setHiding()
{
    RUK_TRY
    setAlphaRecursive(this, 0);
    hide();
    m_fade.direction = -1;
    clear();
    RUK_CATCH("void cChildTip::setHiding()")
}

void cChildTip::process()
{
    RUK_TRY
    cControl::process();
    m_fade.frame(this, false);
    RUK_CATCH("void cChildTip::process()")
}
