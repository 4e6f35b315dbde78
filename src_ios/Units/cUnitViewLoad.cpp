/*
 * Fills a unit's view from the XML file of its type: overlay offsets, click sound, upgrade table
 * and view states. The table gives a state name for an upgrade level and a unit state, and
 * m_states gives the object for that name; findState joins the two. The names are not checked
 * against each other here, so a cell naming an unknown state comes to light in onStateChanged,
 * which logs it and keeps the old look.
 */
#include "Config/GameStatics.h"
#include "Units/cUnitView.h"
#include "Units/cViewState.h"
#include "Util/cZoomObj.h"
#include "core/cXmlManager.h"
#include "core/callStack.h"
#include "core/iXml.h"
#include "core/log.h"
#include "utils/fromString.h"
#include <OgreResourceGroupManager.h>

using namespace ruk;

// The type name is the file name: "Cafe" reads "Units/Cafe.xml". When that resource is missing the
// method returns before it touches a member.
void cUnitView::loadXML(const String& unitTypeName)
{
    RUK_TRY
    const String path = "Units/" + unitTypeName + ".xml";
    if (!Ogre::ResourceGroupManager::getSingleton().resourceExists(RESOURCE_GROUP_GAME_DATA, path))
    {
        // Without its file the unit can never be seen.
        logError("the view file \"" + path + "\" of the unit type \"" + unitTypeName +
                 "\" is missing; its units show nothing");
        return;
    }
    cXmlResourcePtr document = cXmlManager::getSingletonPtr()->getXml(path);
    iXml* root = document->getXml();
    fromString(m_progressOffset, root->getAttribute("progress_offset"));
    fromString(m_rentProgressOffset, root->getAttribute("rent_progress_offset"));
    fromString(m_powerOffset, root->getAttribute("power_offset"));
    fromString(m_ecoOffset, root->getAttribute("eco_offset"));
    fromString(m_statusOffset, root->getAttribute("status_offset"));
    fromString(m_ecoRentOffset, root->getAttribute("eco_rent_offset"));
    fromString(m_ecoPriceOffset, root->getAttribute("eco_price_offset"));
    fromString(m_pplSideOffset, root->getAttribute("ppl_side_offset"));
    fromString(m_moveOffset, root->getAttribute("move_offset"));
    fromString(m_tipOffset, root->getAttribute("tip_offset"));
    fromString(m_salutOffset, root->getAttribute("salut_offset"));
    fromString(m_dragOffset, root->getAttribute("drag_offset"));
    fromString(m_buildBtnOffset, root->getAttribute("build_btn_offset"));
    fromString(m_cancelBtnOffset, root->getAttribute("cancel_btn_offset"));
    m_onClickedSound = root->getAttribute("on_clicked_sound");
    loadUpgradesTable(root);
    loadStates(root);
    RUK_CATCH("void cUnitView::loadXML( const String& unitTypeName )")
}

void cUnitView::loadUpgradesTable(iXml* xml_doc)
{
    RUK_TRY
    m_up_table.clear();
    iXml* matrix = nullptr;
    // Without a matrix the table stays empty, and findState then returns null for every state.
    if (!xml_doc->getChild("UpStatesMatrix", matrix))
        return;
    const UInt rows = matrix->getChildCount();
    // The row index is the upgrade level, so three rows serve levels 0 to 2 and findState returns
    // null for level 3.
    m_up_table.resize(rows);
    for (UInt i = 0; i < rows; ++i)
    {
        iXml* row_xml = nullptr;
        if (!matrix->getChild(i, row_xml))
            continue;
        std::vector<String> row(US_STATES_COUNT);
        // Cells are looked up by state name, so the order of attributes in the file does not
        // matter, while the column index must match the unit state's value.
        for (Int j = 0; j < US_STATES_COUNT; ++j)
            row[j] = row_xml->getAttribute(UNIT_STATE_NAMES[j]);
        m_up_table[i].swap(row);
    }
    RUK_CATCH("void cUnitView::loadUpgradesTable( iXml* xml_doc )")
}

void cUnitView::loadStates(iXml* xml_doc)
{
    RUK_TRY
    m_states.clear();
    iXml* states = nullptr;
    if (!xml_doc->getChild("ViewStates", states))
        return;
    const UInt count = states->getChildCount();
    for (UInt i = 0; i < count; ++i)
    {
        iXml* state_xml = nullptr;
        if (!states->getChild(i, state_xml))
            continue;
        const String name = state_xml->getAttribute("Name");
        cViewState* state = new cZoomObjT<cViewState>(this);
        state->loadXml(state_xml);
        // A loaded state stays hidden until onStateChanged picks it; otherwise several looks could
        // be drawn over one another.
        state->hide();
        // The first state of a name is the one the matrix selects.
        m_states.insert(std::make_pair(name, state));
    }
    RUK_CATCH("void cUnitView::loadStates( iXml* xml_doc )")
}
