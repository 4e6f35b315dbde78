/*
 * Runs each fade as a countdown: the alpha methods set a state and the seconds left, and process()
 * takes off the frame time and writes the matching alpha to the controls below. Alpha is the part
 * of the time left while fading out, and one minus that part while fading in. A request that
 * interrupts a fade converts the time left so that the alpha does not jump.
 */
#include "ui/views/core/cAlphaBack.h"
#include "core/callStack.h"
#include "core/iXml.h"
#include "ui/utils/layoutError.h"
#include "ui/utils/uiScavenger.h"
#include "ui/views/core/cControl.h"
#include "utils/fromString.h"
#include "utils/iTime.h"
#include "utils/toString.h"

namespace ruk
{
namespace
{
// The part of a fade of that length that the time left stands for; a fade of no
// length is over.
Float fraction(Float timeLeft, Float length) { return length > 0 ? timeLeft / length : 0; }

// Reads a fade length; a negative one is refused with an error naming the file.
void readFadeTime(iXml* xml, const String& attribute, Float& value)
{
    Float read = value;
    fromString(read, xml->getAttribute(attribute));
    // Written as a negation so that NaN, which fails the comparison, is refused too.
    if (!(read >= 0))
        logLayoutError(xml, attribute, "must not be negative; keeping " + toString(value));
    else
        value = read;
}
}

cAlphaBack::cAlphaBack(cView* parent)
    : cBack(parent), m_alphaState(ALPHA_NONE), m_showTime(1), m_hideTime(1), m_timer(0), m_currentAlpha(0)
{
}

cAlphaBack::~cAlphaBack() {}

Int cAlphaBack::getType() { return VIEW_TYPE_ALPHA_BACK; }

void cAlphaBack::alphaShow()
{
    RUK_TRY
    show();
    switch (m_alphaState)
    {
    case ALPHA_SHOWING:
        break;
    // With 0.5 of 2 seconds left the alpha is 0.25; a show time of 1 then leaves 0.75 seconds,
    // which again stands for 0.25.
    case ALPHA_HIDING:
    case ALPHA_DISCARDING:
        // The fade-in continues from the alpha the fade-out reached.
        m_timer = (1 - fraction(m_timer, m_hideTime)) * m_showTime;
        break;
    default:
        m_timer = m_showTime;
        // The content goes transparent now, or it would keep its old alpha until the next
        // process().
        setupAlpha(0);
        break;
    }
    m_alphaState = ALPHA_SHOWING;
    RUK_CATCH("cAlphaBack::alphaShow")
}

Float cAlphaBack::fadeOutTimer() const
{
    switch (m_alphaState)
    {
    case ALPHA_SHOWING:
        // A fade-in with 0.25 of 1 second left stands at alpha 0.75, so a hide time of 2 leaves
        // 1.5 seconds.
        return (1 - fraction(m_timer, m_showTime)) * m_hideTime;
    case ALPHA_HIDING:
    case ALPHA_DISCARDING:
        return m_timer;
    default:
        // Content already at alpha 0 gets no time, so the next process() ends the fade.
        return m_currentAlpha * m_hideTime;
    }
}

void cAlphaBack::alphaHide()
{
    RUK_TRY
    m_timer = fadeOutTimer();
    m_alphaState = ALPHA_HIDING;
    RUK_CATCH("cAlphaBack::alphaHide")
}

void cAlphaBack::alphaDiscard()
{
    RUK_TRY
    // Without a running fade the fade-out is a full one, whatever the current alpha.
    m_timer = m_alphaState == ALPHA_NONE ? m_hideTime : fadeOutTimer();
    m_alphaState = ALPHA_DISCARDING;
    RUK_CATCH("cAlphaBack::alphaDiscard")
}

void cAlphaBack::alphaNone()
{
    RUK_TRY
    m_alphaState = ALPHA_NONE;
    RUK_CATCH("cAlphaBack::alphaNone")
}

void cAlphaBack::onAlphaShow() {}

void cAlphaBack::onAlphaHide() { hide(); }

void cAlphaBack::process()
{
    RUK_TRY
    cBack::process();
    if (m_alphaState == ALPHA_NONE)
        return;
    m_timer -= iTime::getSingletonPtr()->getLastFrameTime();
    if (m_timer <= 0)
    {
        const Int finished = m_alphaState;
        // Cleared before the end step, so a fade started from onAlphaShow or onAlphaHide is not
        // overwritten.
        m_alphaState = ALPHA_NONE;
        switch (finished)
        {
        case ALPHA_SHOWING:
            // The timer usually runs past zero, so the end value is written exactly;
            // isFullyShown() compares with 1.
            setupAlpha(1);
            onAlphaShow();
            break;
        case ALPHA_HIDING:
            setupAlpha(0);
            onAlphaHide();
            break;
        default:
            // The content keeps its last alpha while it waits for deletion.
            disable();
            cScavenger::discard(this);
            break;
        }
        return;
    }
    setupAlpha(m_alphaState == ALPHA_SHOWING ? 1 - fraction(m_timer, m_showTime) : fraction(m_timer, m_hideTime));
    RUK_CATCH("cAlphaBack::process")
}

void cAlphaBack::setupSubtreeAlpha(cView* view, Float alpha)
{
    // A view that is not a control has no alpha to set, but the walk still goes on to its
    // children.
    if (cControl* control = dynamic_cast<cControl*>(view))
        control->setAlpha(alpha);
    for (cView* child : view->getChildren())
        setupSubtreeAlpha(child, alpha);
}

void cAlphaBack::setupAlpha(Float alpha)
{
    RUK_TRY
    for (cView* child : m_children)
        setupSubtreeAlpha(child, alpha);
    m_currentAlpha = alpha;
    RUK_CATCH("cAlphaBack::setupAlpha")
}

Bool cAlphaBack::isFullyShown() const { return m_alphaState == ALPHA_NONE && m_currentAlpha == 1 && isVisible(); }

void cAlphaBack::hid()
{
    RUK_TRY
    cBack::hid();
    // The alpha reached is kept, but a later alphaShow() finds no running fade and starts from 0.
    m_alphaState = ALPHA_NONE;
    RUK_CATCH("cAlphaBack::hid")
}

void cAlphaBack::loadXML(iXml* xml)
{
    RUK_TRY
    cBack::loadXML(xml);
    readFadeTime(xml, "ShowTime", m_showTime);
    readFadeTime(xml, "HideTime", m_hideTime);
    RUK_CATCH("cAlphaBack::loadXML")
}

void cAlphaBack::getDebugInfo(tDebugInfo& info)
{
    cBack::getDebugInfo(info);
    info["Type"] = "3";
    info["Show_time"] = toString(m_showTime);
    info["Hide_time"] = toString(m_hideTime);
    info["Alpha"] = toString(m_currentAlpha);
}
}
