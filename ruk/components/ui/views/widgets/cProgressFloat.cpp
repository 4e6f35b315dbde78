/*
 * Draws one cell of a picture sheet as a quad and cuts away the part of it that the current value
 * does not reach. makeTransform finds the cell, trims atlas margins, moves one edge by the cut
 * share and then rotates and places the corners. Horizontal and vertical edges go through the same
 * two helpers, each screen edge paired with its texture coordinate. progressChanged forces a
 * rebuild and then sets the lid from the finished vertices.
 */
#include "ui/views/widgets/cProgressFloat.h"
#include "core/callStack.h"
#include "core/iXml.h"
#include "ui/views/core/sFrameCell.h"
#include "utils/fromString.h"
#include "utils/rotation.h"
#include "utils/toString.h"
#include <algorithm>

namespace ruk
{
namespace
{
// The edges of the quad: positions relative to the centre and texture coordinates.
struct sEdges
{
    Float xLeft, xRight, yTop, yBottom;
    Float uLeft, uRight, vTop, vBottom;
};

// Trims the transparent margins an atlas cut off the image from the cells at the
// border of the sheet. first and last: the cell is in the first (last) column or row;
// near and far: the margins on the low and high side; extent: the whole sheet's
// extent in texture coordinates and on screen.
void trimBorderCell(Bool first, Bool last, Bool mirrored, Float nearMargin, Float farMargin, Float textureExtent,
                    Float screenExtent, Float& uLow, Float& uHigh, Float& xLow, Float& xHigh)
{
    // A mirrored cell shows the far side of the image on its low side, so the margins change
    // places: a single mirrored cell with margins 0.1 and 0.2 loses 0.2 on the low side.
    const Float lowMargin = mirrored ? farMargin : nearMargin;
    const Float highMargin = mirrored ? nearMargin : farMargin;
    const Float direction = mirrored ? -1.0f : 1.0f;
    if (first)
    {
        // Margins are fractions of the whole sheet: 0.1 of a sheet four cells wide is 0.4 of a
        // cell, which is 40 units on a cell 100 wide.
        uLow += direction * lowMargin * textureExtent;
        xLow += lowMargin * screenExtent;
    }
    if (last)
    {
        uHigh -= direction * highMargin * textureExtent;
        xHigh -= highMargin * screenExtent;
    }
}

// Moves one edge (moving) towards the other (staying) by the cut fraction g; a
// texture coordinate follows its edge in the texture's own direction, so a mirrored
// cell shows the texels that belong where they are drawn.
void cutEdge(Float g, Float screenSize, Float cellSize, Bool fromLow, Bool mirrored, Float& xMoving, Float& xStaying,
             Float& uMoving, Float& uStaying)
{
    const Float toStaying = fromLow ? 1.0f : -1.0f;
    const Float texture = mirrored ? -toStaying : toStaying;
    const Float xStart = xMoving;
    const Float uStart = uMoving;
    // With g = 0.75 on the left of a bar 200 wide, xMoving goes from -100 to 50 and uMoving
    // advances by 0.75 of the cell, so the quarter that is left is not stretched.
    xMoving += toStaying * g * screenSize;
    uMoving += texture * g * cellSize;
    auto beyond = [](Float direction, Float a, Float b) { return direction > 0 ? std::max(a, b) : std::min(a, b); };
    xMoving = beyond(toStaying, xMoving, xStart);
    uMoving = beyond(texture, uMoving, uStart);
    // Trimmed margins may have brought the edges closer together than screenSize. The staying edge
    // is then pushed along, so the quad shrinks to nothing instead of turning inside out: with
    // xStaying at 80 and xMoving at 100, both end at 100.
    xStaying = beyond(toStaying, xStaying, xMoving);
    uStaying = beyond(texture, uStaying, uMoving);
}
}

cProgressFloat::cProgressFloat(cView* parent)
    : cPicture(parent), m_max_value(100), m_current_value(0), m_side(SIDE_TOP), m_lid(nullptr)
{
}

cProgressFloat::cProgressFloat(const cProgressFloat& other)
    : cPicture(other), m_max_value(other.m_max_value), m_current_value(other.m_current_value), m_side(other.m_side),
      m_lid(nullptr)
{
    RUK_TRY
    if (other.m_lid)
    {
        // The lid is cloned, not shared, because each bar moves and hides its own.
        m_lid = new cPicture(*other.m_lid);
        m_lid->setParent(this);
    }
    progressChanged();
    RUK_CATCH("cProgressFloat::cProgressFloat(const cProgressFloat& other)")
}

Int cProgressFloat::getType() { return VIEW_TYPE_PROGRESS_FLOAT; }

void cProgressFloat::loadXML(iXml* xml_doc)
{
    RUK_TRY
    cPicture::loadXML(xml_doc);
    fromString(m_max_value, xml_doc->getAttribute("ProgressMaxValue"));
    fromString(m_current_value, xml_doc->getAttribute("ProgressCurrentValue"));
    // The default here is SIDE_LEFT, whatever side the constructor or setSide gave before.
    UInt side = SIDE_LEFT;
    fromString(side, xml_doc->getAttribute("Side"));
    setSide(side);
    iXml* lid = nullptr;
    if (xml_doc->getChild("Lid", lid))
    {
        // A bar loaded again keeps its one lid.
        if (!m_lid)
            m_lid = new cPicture(this);
        m_lid->loadXML(lid);
    }
    progressChanged();
    RUK_CATCH("void cProgressFloat::loadXML(iXml* xml_doc)")
}

void cProgressFloat::getDebugInfo(tDebugInfo& info)
{
    cPicture::getDebugInfo(info);
    info["Type"] = toString(Int(VIEW_TYPE_PROGRESS_FLOAT));
    info["Max_value"] = toString(m_max_value);
    info["Current_value"] = toString(m_current_value);
    info["Progress_side"] = toString(m_side);
}

void cProgressFloat::progressChanged()
{
    RUK_TRY
    markChanged();
    // Needs the mark set just before, as it returns at once for an unchanged bar. The lid code
    // below relies on its fresh vertices and on the value it has clamped.
    makeTransform();
    if (!m_lid)
        return;
    // The indices follow the order of corners in makeTransform: clockwise on the screen from the
    // top left.
    const std::vector<sSpriteVertex>& v = m_sprite.vertices;
    const Vector2 &topLeft = v[0].position, &topRight = v[1].position, &bottomRight = v[2].position,
                  &bottomLeft = v[3].position;
    switch (m_side)
    {
    case SIDE_LEFT:
        m_lid->setPosition(topLeft.x, (topLeft.y + bottomLeft.y) / 2);
        break;
    case SIDE_RIGHT:
        m_lid->setPosition(topRight.x, (topRight.y + bottomRight.y) / 2);
        break;
    case SIDE_TOP:
        m_lid->setPosition((topLeft.x + topRight.x) / 2, topLeft.y);
        break;
    case SIDE_BOTTOM:
        m_lid->setPosition((bottomRight.x + bottomLeft.x) / 2, bottomLeft.y);
        break;
    default:
        break;
    }
    // A negative value has become 0 by now, so the lid disappears with the empty bar. show() and
    // hide() run only when the visibility has to change.
    if (m_current_value != 0 && !m_lid->m_visible)
        m_lid->show();
    else if (m_current_value == 0 && m_lid->m_visible)
        m_lid->hide();
    RUK_CATCH("void cProgressFloat::progressChanged()")
}

void cProgressFloat::makeTransform()
{
    // Writing the value fields alone changes nothing on the screen: without the changed mark the
    // old quad stays.
    if (!isChanged())
        return;
    RUK_TRY
    m_animPosition = normalizeAnimPosition(m_animPosition);

    // The sheet's rectangle widened by the margins an atlas trimmed off the image.
    const cRect& padding = m_texturePadding;
    const cRect rect(Vector2(m_textureRect.left - m_imageSize.x * padding.left,
                             m_textureRect.top - m_imageSize.y * padding.top),
                     Vector2(m_textureRect.right + m_imageSize.x * padding.right,
                             m_textureRect.bottom + m_imageSize.y * padding.bottom));
    const sFrameCell cell = sFrameCell::make(*this, rect, getCurrentFrame());
    // Counts of 0 are read as 1, so that the last-cell tests and the sheet extents below also work
    // for a picture without frames.
    const UInt columns = std::max(m_animColumns, 1u);
    const UInt rows = std::max(m_animRows, 1u);

    sEdges e;
    // Mirroring swaps only the texture ends while the positions stay, so m_side names the same
    // edge of the quad either way.
    e.uLeft = m_inverceX ? cell.left + cell.width : cell.left;
    e.uRight = m_inverceX ? cell.left : cell.left + cell.width;
    e.vTop = m_inverceY ? cell.top + cell.height : cell.top;
    e.vBottom = m_inverceY ? cell.top : cell.top + cell.height;
    e.xLeft = -m_size.x / 2;
    e.xRight = m_size.x / 2;
    e.yTop = -m_size.y / 2;
    e.yBottom = m_size.y / 2;
    trimBorderCell(cell.column == 0, cell.column + 1 == columns, m_inverceX, padding.left, padding.right,
                   Float(columns) * cell.width, Float(columns) * m_size.x, e.uLeft, e.uRight, e.xLeft, e.xRight);
    trimBorderCell(cell.row == 0, cell.row + 1 == rows, m_inverceY, padding.top, padding.bottom,
                   Float(rows) * cell.height, Float(rows) * m_size.y, e.vTop, e.vBottom, e.yTop, e.yBottom);

    // The clamped value is written back to the field owners read. The lower limit is applied last,
    // so a maximum of -5 gives 0 and not -5.
    m_current_value = std::max(std::min(m_current_value, m_max_value), 0.0f);
    // Without a positive maximum nothing shows.
    const Float fraction = m_max_value > 0 ? m_current_value / m_max_value : 0;
    // The share to cut away: 25 of 100 gives 0.75.
    const Float g = 1 - fraction;
    switch (m_side)
    {
    case SIDE_LEFT:
        cutEdge(g, m_size.x, cell.width, true, m_inverceX, e.xLeft, e.xRight, e.uLeft, e.uRight);
        break;
    case SIDE_RIGHT:
        cutEdge(g, m_size.x, cell.width, false, m_inverceX, e.xRight, e.xLeft, e.uRight, e.uLeft);
        break;
    case SIDE_TOP:
        cutEdge(g, m_size.y, cell.height, true, m_inverceY, e.yTop, e.yBottom, e.vTop, e.vBottom);
        break;
    case SIDE_BOTTOM:
        cutEdge(g, m_size.y, cell.height, false, m_inverceY, e.yBottom, e.yTop, e.vBottom, e.vTop);
        break;
    default:
        break;
    }

    const Vector2 corners[4] = {{e.xLeft, e.yTop}, {e.xRight, e.yTop}, {e.xRight, e.yBottom}, {e.xLeft, e.yBottom}};
    const Vector2 uvs[4] = {{e.uLeft, e.vTop}, {e.uRight, e.vTop}, {e.uRight, e.vBottom}, {e.uLeft, e.vBottom}};
    const sMatrix3 rotation = makeRotationMatrix(m_angle);
    const Vector2 centre = getScreenPosition();
    const Color colour = vertexColor(1);
    m_sprite.vertices.resize(4);
    // The corners are relative to the centre, so they are turned before the screen position is
    // added; the other way round the bar would swing about the screen's origin.
    for (int i = 0; i < 4; ++i)
        m_sprite.vertices[i] = sSpriteVertex{transformPoint(corners[i], rotation) + centre, uvs[i], colour};
    m_sprite.vertexCount = 4;
    m_sprite.operationType = Ogre::RenderOperation::OT_TRIANGLE_LIST;
    m_sprite.texture = m_texture ? m_texture->getHandle() : 0;
    m_sprite.renderFlags = m_renderType;
    m_changed = false;
    RUK_CATCH("void cProgressFloat::makeTransform()")
}
}
