// The selection corners: four pictures on the outer corners of the selected unit's
// footprint, following the field's zoom and scrolling.
#include "UI/Hud/cToolPanel.h"
#include "Units/cUnit.h"
#include "Level/cGame.h"
#include "Config/cGameConfig.h"
#include "core/callStack.h"
#include "core/iXml.h"
#include "ui/views/core/cPicture.h"
#include <OgreException.h>

using namespace ruk;

namespace
{
// The layout's elements of the large and the small set, in the order of cToolPanel::eCorner.
const char* const LARGE_CORNERS[cToolPanel::CORNERS_COUNT] = {"TopLeft", "BottomRight", "TopRight2", "BottomLeft"};
const char* const SMALL_CORNERS[cToolPanel::CORNERS_COUNT] = {"TopLeftSmall", "BottomRightSmall", "TopRight2Small",
                                                              "BottomLeftSmall"};
// The largest type, in cells along each axis, that the small corners frame.
const Float SMALL_UNIT_SIZE = 2;

void loadSet(cView* panel, iXml* xml_doc, const char* const (&names)[cToolPanel::CORNERS_COUNT],
             cToolPanel::tCorners& corners)
{
    for (Int corner = 0; corner < cToolPanel::CORNERS_COUNT; ++corner)
    {
        cZoomObjT<cPicture>* picture = new cZoomObjT<cPicture>(panel);
        iXml* element = nullptr;
        if (xml_doc->getChild(names[corner], element) && element)
            picture->loadXML(element);
        picture->hide();
        corners[corner] = picture;
    }
    for (cZoomObjT<cPicture>* picture : corners)
    {
        picture->storeModelPos();
        picture->zoom();
    }
}
} // namespace

void cToolPanel::loadCorners(iXml* xml_doc)
{
    loadSet(this, xml_doc, LARGE_CORNERS, m_large_corners);
    loadSet(this, xml_doc, SMALL_CORNERS, m_small_corners);
}

void cToolPanel::updateSelection()
{
    RUK_TRY
    if (!m_unit_view)
        return;
    const cUnitPtr unit = m_unit_view->getUnit();
    if (!unit)
        OGRE_EXCEPT(Ogre::Exception::ERR_INVALID_STATE, "The selected view has lost its unit",
                    "cToolPanel::updateSelection");
    const Vector2& size = unit->unitType()->m_size;
    const Bool small = size.x <= SMALL_UNIT_SIZE && size.y <= SMALL_UNIT_SIZE;
    for (cZoomObjT<cPicture>* picture : small ? m_large_corners : m_small_corners)
        picture->hide();
    placeCorners(small ? m_small_corners : m_large_corners);
    RUK_CATCH("void cToolPanel::updateSelection()")
}

void cToolPanel::placeCorners(const tCorners& corners)
{
    const Float deep = m_unit_view->getDeep();
    const Float front = deep + cGameConfig::getSingletonPtr()->toolpanel_sel_deep;
    const Vector2& first = m_unit_view->getCellMin();
    const Vector2& last = m_unit_view->getCellMax();
    // Half a cell beyond the centres of the first and the last cell; the top-left corner
    // lies behind the unit, the others in front of it.
    const Vector2 points[CORNERS_COUNT] = {first - Vector2(0.5f, 0.5f), last + Vector2(0.5f, 0.5f),
                                           Vector2(last.x + 0.5f, first.y - 0.5f),
                                           Vector2(first.x - 0.5f, last.y + 0.5f)};
    const Bool use_zoom = cGameConfig::getSingletonPtr()->m_use_zoom;
    for (Int corner = 0; corner < CORNERS_COUNT; ++corner)
    {
        cZoomObjT<cPicture>* picture = corners[corner];
        picture->setDeep(corner == CORNER_TOP_LEFT ? deep - 1 : front);
        const Vector2 pos = m_game->fromCellsToScreenPos(points[corner]);
        if (use_zoom)
        {
            picture->setModelPos(pos);
            picture->zoom();
        }
        else
            picture->setPosition(cZoomObj::modelToScreen(pos));
        picture->show();
    }
}
