/*
 * Shows a panel whose content appears in one frame after a wait. setShowing makes a hidden tip
 * visible at alpha 0 and loads m_delay; process counts it down and, once it falls below 0, raises
 * the alpha and shows the price lists. m_delay is thus both the countdown and the mark of being
 * up. For the footprint, setUnitType has to come before drawUnitSize, which places the cells from
 * the tip's position at that moment.
 */
#include "Tips/cToolTip.h"
#include "Tips/tipPlacement.h"
#include "UI/Hud/cPriceList.h"
#include "Config/cGameConfig.h"
#include "core/callStack.h"
#include "core/iXml.h"
#include "core/log.h"
#include "Util/setAlphaRecursive.h"
#include "ui/utils/loadChild.h"
#include "ui/utils/uiScavenger.h"
#include "utils/fromString.h"
#include "utils/iTime.h"
#include <cmath>

using namespace ruk;

cToolTip::cToolTip(cView* parent)
    : cPicture(parent), m_offset(Vector2::ZERO), m_show_delay_time(0), m_delay(0), m_in_res(new cPriceList(this)),
      m_out_res(new cPriceList(this)), m_row_height(0), m_first_cell_pos(Vector2::ZERO),
      m_next_cell_pos(Vector2::ZERO), m_cell_proto(new cPicture(this)), m_flip_pos(Vector2::ZERO)
{
}

cToolTip::~cToolTip()
{
    hide();
    disable();
    clearTags();
}

void cToolTip::loadXML(iXml* xml_doc)
{
    RUK_TRY
    fromString(m_show_delay_time, xml_doc->getAttribute("ShowDelayTime"));
    fromString(m_row_height, xml_doc->getAttribute("rowHeight"));
    fromString(m_first_cell_pos, xml_doc->getAttribute("FirstCellPos"));
    fromString(m_next_cell_pos, xml_doc->getAttribute("NextCellPos"));
    fromString(m_flip_pos, xml_doc->getAttribute("FlipPos"));
    loadChild(xml_doc, "InRes", m_in_res);
    loadChild(xml_doc, "OutRes", m_out_res);
    loadChild(xml_doc, "Cell", m_cell_proto);
    m_cell_proto->hide();
    iXml* panel = nullptr;
    // Without a "Panel" the tip's own picture and m_offset stay as they were.
    if (xml_doc->getChild("Panel", panel))
    {
        cPicture::loadXML(panel);
        fromString(m_offset, panel->getAttribute("Offset"));
    }
    loadTags(xml_doc, this, true);
    hide();
    RUK_CATCH("void cToolTip::loadXML(iXml* xml_doc)")
}

void cToolTip::setAlpha(const Float& v)
{
    RUK_TRY
    cPicture::setAlpha(v);
    forEachChild<const Float&>(&cControl::setAlpha, v);
    RUK_CATCH("void cToolTip::setAlpha(const Float& v)")
}

void cToolTip::updatePos(const Vector2& _pos)
{
    RUK_TRY
    placeBeside(this, _pos, m_offset, m_flip_pos);
    RUK_CATCH("void cToolTip::updatePos(const Vector2& _pos)")
}

void cToolTip::setShowing()
{
    RUK_TRY
    const Bool wasShown = m_visible;
    show();
    if (wasShown)
        return;
    m_delay = m_show_delay_time;
    setAlphaRecursive(this, 0);
    m_in_res->hide();
    m_out_res->hide();
    RUK_CATCH("void cToolTip::setShowing()")
}

void cToolTip::setHiding()
{
    RUK_TRY
    hide();
    // m_delay is not touched, so isUp goes on answering true for a hidden tip that had come up.
    setParent(nullptr);
    RUK_CATCH("void cToolTip::setHiding()")
}

void cToolTip::process()
{
    RUK_TRY
    cPicture::process();
    if (m_delay < 0)
        return;
    m_delay -= iTime::getSingletonPtr()->getLastFrameTime();
    // With 0.5 to wait and frames of 0.2, the tip comes up in the third frame, at -0.1. A delay of
    // 0 still counts as waiting, so such a tip comes up in the first frame that takes any time.
    if (m_delay >= 0)
        return;
    setAlphaRecursive(this, 1);
    m_in_res->show();
    m_out_res->show();
    RUK_CATCH("void cToolTip::process()")
}

Bool cToolTip::isWholeSize(const Vector2& size)
{
    // Refuses 0, 2.5 and negative sizes, so the conversion to UInt in drawUnitSize drops no
    // fraction.
    return size.x >= 1 && size.y >= 1 && std::floor(size.x) == size.x && std::floor(size.y) == size.y;
}

void cToolTip::drawUnitSize()
{
    RUK_TRY
    for (cPicture* cell : m_cells)
        cScavenger::discard(cell);
    // The old cells go before the type is checked, so a missing or unsuitable type leaves no grid.
    m_cells.clear();
    const cUnitTypePtr type = getUnitType();
    if (!type)
    {
        logError("cToolTip::drawUnitSize: no unit type to draw");
        return;
    }
    const Vector2& size = type->m_size;
    if (!isWholeSize(size))
    {
        logWarning("Unit type " + type->m_name + " has a Size of " + std::to_string(size.x) + " x " +
                   std::to_string(size.y) + ", not whole cells: its tooltip draws no footprint");
        return;
    }
    const cGameConfig* config = cGameConfig::getSingletonPtr();
    const Float square = config ? Float(config->max_unit_size) : 0.0f;
    // The free cells on each side centre the footprint in the square.
    const Vector2 margin((square - size.x) / 2, (square - size.y) / 2);
    const Vector2 start = getPosition() + m_first_cell_pos;
    // In a square of 4 cells a 2 x 3 type has margins of 1 and 0.5; with steps of 10 the first
    // cell lies 10 right and 5 down from start.
    const Float x0 = start.x + m_next_cell_pos.x * margin.x;
    Float y = start.y + m_next_cell_pos.y * margin.y;
    const UInt columns = UInt(size.x), rows = UInt(size.y);
    m_cells.reserve(columns * rows);
    for (UInt r = 0; r < rows; ++r)
    {
        Float x = x0;
        for (UInt c = 0; c < columns; ++c)
        {
            cPicture* cell = new cPicture(*m_cell_proto);
            // Whole units; the rounded place is where the next step starts.
            x = Float(Int(x + 0.5f));
            // For places from 0 up, y is whole after the first column, so the row stays level.
            // With steps of 10.4 from 0, x takes 0, 10, 20 and 30, not 31.
            y = Float(Int(y + 0.5f));
            cell->setPosition(x, y);
            cell->setParent(this);
            cell->show();
            m_cells.push_back(cell);
            x += m_next_cell_pos.x;
        }
        y += m_next_cell_pos.y;
    }
    RUK_CATCH("void cToolTip::drawUnitSize()")
}
