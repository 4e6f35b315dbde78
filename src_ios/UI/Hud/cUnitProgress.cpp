/*
 * Keeps a bar and its background picture in step: the setters for alpha, mirroring and angle pass
 * each change to the base bar and then to the substrate. Values take another path, through
 * setMaxValue and setCurrent, which store them and call progressChanged to refresh the bar.
 */
#include "UI/Hud/cUnitProgress.h"
#include "core/callStack.h"
#include "core/iXml.h"
#include <algorithm>

using namespace ruk;

cUnitProgress::cUnitProgress(cView* parent) : cProgressFloat(parent), m_substrate(new cZoomObjT<cPicture>(this))
{
    // Erased once construction is over, so that a walk over s_objects does not reach the
    // substrate; useZoom hands it to scaleWithZoom instead.
    cZoomObj::s_objects.erase(m_substrate);
}

cUnitProgress::cUnitProgress(const cUnitProgress& _inst)
    : cProgressFloat(_inst), m_substrate(new cZoomObjT<cPicture>(*_inst.m_substrate))
{
    RUK_TRY
    m_substrate->setParent(this);
    // The clone is a separate object from the prototype's substrate, so it needs its own parent
    // and its own removal from the registry.
    cZoomObj::s_objects.erase(m_substrate);
    RUK_CATCH("cUnitProgress::cUnitProgress( const cUnitProgress& _inst )")
}

cUnitProgress::~cUnitProgress() {}

void cUnitProgress::loadXML(iXml* xml_doc)
{
    RUK_TRY
    cProgressFloat::loadXML(xml_doc);
    iXml* substrate = nullptr;
    // A layout without this child leaves the substrate the empty picture it was constructed as.
    if (xml_doc->getChild("Substrate", substrate))
        m_substrate->loadXML(substrate);
    RUK_CATCH("void cUnitProgress::loadXML( iXml* xml_doc )")
}

void cUnitProgress::setMaxValue(Float _val)
{
    RUK_TRY
    m_max_value = _val;
    progressChanged();
    // The new maximum is already stored, so setCurrent clamps against it: with 80 of 100, a
    // maximum of 50 gives 50 of 50, while 200 leaves 80.
    if (_val < getCurrent())
        setCurrent(_val);
    RUK_CATCH("void cUnitProgress::setMaxValue( Float _val )")
}

void cUnitProgress::setCurrent(Float _val)
{
    RUK_TRY
    m_current_value = std::min(_val, m_max_value);
    progressChanged();
    RUK_CATCH("void cUnitProgress::setCurrent( Float _val )")
}

Float cUnitProgress::getCurrent() const { return m_current_value; }

void cUnitProgress::setAlpha(const Float& v)
{
    RUK_TRY
    cProgressFloat::setAlpha(v);
    m_substrate->setAlpha(v);
    RUK_CATCH("void cUnitProgress::setAlpha( const Float& v )")
}

void cUnitProgress::setInverceX(const Bool& _flag)
{
    RUK_TRY
    cProgressFloat::setInverceX(_flag);
    m_substrate->setInverceX(_flag);
    RUK_CATCH("void cUnitProgress::setInverceX( const Bool& _flag )")
}

void cUnitProgress::setAngle(const Float& angle)
{
    RUK_TRY
    cProgressFloat::setAngle(angle);
    m_substrate->setAngle(angle);
    RUK_CATCH("void cUnitProgress::setAngle( Float angle )")
}

void cUnitProgress::useZoom()
{
    RUK_TRY
    scaleWithZoom(m_substrate);
    RUK_CATCH("void cUnitProgress::useZoom()")
}
