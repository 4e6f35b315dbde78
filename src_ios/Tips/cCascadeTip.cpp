/*
 * Runs a second countdown next to the tool tip's own: setShowing on a hidden cascade loads both,
 * and process counts both down frame by frame. When the child's runs out, the child gets its own
 * setShowing and waits its ShowDelayTime on top. setHiding stops whatever is pending.
 */
#include "Tips/cCascadeTip.h"
#include "core/callStack.h"
#include "core/iXml.h"
#include "ui/utils/loadChild.h"
#include "utils/fromString.h"
#include "utils/iTime.h"

using namespace ruk;

cCascadeTip::cCascadeTip(cToolTip* _parent)
    : cToolTip(_parent), m_child_tip(new cToolTip(this)), m_child_show_delay(0), m_child_delay(0)
{
}

void cCascadeTip::loadXML(iXml* xml_doc)
{
    RUK_TRY
    cToolTip::loadXML(xml_doc);
    fromString(m_child_show_delay, xml_doc->getAttribute("ChildShowDelay"));
    loadChild(xml_doc, "ChildTip", m_child_tip);
    m_child_tip->hide();
    RUK_CATCH("void cCascadeTip::loadXML(iXml* xml_doc)")
}

void cCascadeTip::updatePos(const Vector2& _pos)
{
    RUK_TRY
    cToolTip::updatePos(_pos);
    m_child_tip->setPosition(getPosition() + m_child_tip->getOffset());
    RUK_CATCH("void cCascadeTip::updatePos(const Vector2& _pos)")
}

void cCascadeTip::setShowing()
{
    RUK_TRY
    // A second request while the cascade is up must not put its child off again.
    const Bool wasShown = m_visible;
    cToolTip::setShowing();
    if (!wasShown)
        m_child_delay = m_child_show_delay;
    RUK_CATCH("void cCascadeTip::setShowing()")
}

void cCascadeTip::setHiding()
{
    RUK_TRY
    cToolTip::setHiding();
    // Plain hide, because the child's setHiding would also clear its parent and take it out from
    // under the cascade.
    m_child_tip->hide();
    m_child_delay = 0;
    RUK_CATCH("void cCascadeTip::setHiding()")
}

void cCascadeTip::process()
{
    RUK_TRY
    cToolTip::process();
    if (m_child_delay <= 0)
        return;
    m_child_delay -= iTime::getSingletonPtr()->getLastFrameTime();
    // With a ChildShowDelay of 0.5 and frames of 0.2 the time left goes 0.3, 0.1, -0.1, and the
    // third frame shows the child.
    if (m_child_delay > 0)
        return;
    m_child_tip->setShowing();
    m_child_delay = 0;
    RUK_CATCH("void cCascadeTip::process()")
}
