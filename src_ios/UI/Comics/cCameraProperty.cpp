/*
 * Reads one camera key from its XML element, resetting the position but not scale or time.
 */
#include "UI/Comics/cCameraProperty.h"
#include "core/iXml.h"
#include "utils/fromString.h"

using namespace ruk;

void cCameraProperty::loadXML(iXml* xml)
{
    m_pos = Vector2::ZERO;
    fromString(m_pos, xml->getAttribute("pos"));
    fromString(m_time, xml->getAttribute("time"));
    fromString(m_scale, xml->getAttribute("scale"));
}
