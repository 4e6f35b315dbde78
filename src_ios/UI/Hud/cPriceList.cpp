/*
 * Holds the display settings of a resource list together with one hidden icon text that serves as
 * the pattern for its rows. loadXML reads both from the layout, and the getters hand out the
 * pattern and its loaded position; no rows are built here.
 */
#include "UI/Hud/cPriceList.h"
#include "UI/Hud/cIconTextExt.h"
#include "core/callStack.h"
#include "core/iXml.h"
#include "utils/fromString.h"

using namespace ruk;

// m_item_origin reads m_item_proto, so the prototype has to stay declared before it in the class.
cPriceList::cPriceList(cView* _parent)
    : cControl(_parent), m_disable_text_color(1, 96 / 255.0f, 96 / 255.0f, 1),
      m_enable_text_color(224 / 255.0f, 224 / 255.0f, 0, 1), m_show_with_criteria(false), m_show_if_zero(false),
      m_show_with_x(false), m_show_with_plus(false), m_show_only_icons(false), m_compact(true),
      m_linear_offset(Vector2::ZERO), m_compact_offset(Vector2::ZERO), m_item_proto(new cIconTextExt(this)),
      m_item_origin(m_item_proto->getPosition())
{
}

void cPriceList::loadXML(iXml* xml_doc)
{
    RUK_TRY
    cControl::loadXML(xml_doc);
    fromString(m_disable_text_color, UTFString(xml_doc->getAttribute("DisableTextColor")));
    fromString(m_enable_text_color, UTFString(xml_doc->getAttribute("EnableTextColor")));
    fromString(m_show_with_criteria, xml_doc->getAttribute("ShowWithCriteria"));
    fromString(m_show_if_zero, xml_doc->getAttribute("ShowIfZero"));
    fromString(m_show_with_x, xml_doc->getAttribute("ShowWithX"));
    fromString(m_show_with_plus, xml_doc->getAttribute("ShowWithPlus"));
    fromString(m_show_only_icons, xml_doc->getAttribute("ShowOnlyIcons"));
    fromString(m_compact, xml_doc->getAttribute("Compact"));
    fromString(m_linear_offset, xml_doc->getAttribute("linear_offset"));
    fromString(m_compact_offset, xml_doc->getAttribute("compact_offset"));
    iXml* proto = nullptr;
    if (xml_doc->getChild("ItemProto", proto))
        m_item_proto->loadXML(proto);
    m_item_proto->hide();
    // Read after the prototype has loaded, so that it is the layout's position; without an
    // "ItemProto" child it stays the one from construction.
    m_item_origin = m_item_proto->getPosition();
    RUK_CATCH("void cPriceList::loadXML( iXml* xml_doc )")
}

void cPriceList::setAlpha(const Float& v)
{
    RUK_TRY
    cControl::setAlpha(v);
    // The hidden prototype is a child too, so its alpha changes along with the list's.
    forEachChild<const Float&>(&cControl::setAlpha, v);
    RUK_CATCH("void cPriceList::setAlpha( const Float &v )")
}
