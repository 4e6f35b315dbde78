/*
 * Drives the multiplier of a text line it does not own through a single pulse. start() rewinds the
 * clock, process() sets the multiplier from the elapsed time, and stop() restores the base, also
 * when the pulse runs out. The line must outlive the effect's use of it.
 */
#include "Effects/cScaleEffect.h"
#include "core/callStack.h"
#include "core/iXml.h"
#include "ui/views/widgets/cTextLine.h"
#include "utils/fromString.h"
#include "utils/iTime.h"
#include <OgreMath.h>
#include <cmath>

using namespace ruk;

cScaleEffect::cScaleEffect(cView* parent, cTextLine* object)
    : cControl(parent), m_object(object), m_running(false), m_flash_period(0), m_amp(0), m_elapsed(0),
      m_baseMultiplier(object->getMultiplier())
{
}

cScaleEffect::~cScaleEffect() {}

void cScaleEffect::loadXML(iXml* xml_doc)
{
    RUK_TRY
    cControl::loadXML(xml_doc);
    fromString(m_amp, xml_doc->getAttribute("amp"));
    fromString(m_flash_period, xml_doc->getAttribute("flash_period"));
    hide();
    RUK_CATCH("void cScaleEffect::loadXML(iXml* xml_doc)")
}

// Call it while no pulse runs: during one, the swollen multiplier would be taken as the base and
// kept after the stop.
void cScaleEffect::init() { m_baseMultiplier = m_object->getMultiplier(); }

void cScaleEffect::start()
{
    RUK_TRY
    if (m_running)
        return;
    m_elapsed = 0;
    m_running = true;
    m_object->setMultiplier(m_baseMultiplier);
    show();
    RUK_CATCH("void cScaleEffect::start()")
}

void cScaleEffect::stop()
{
    RUK_TRY
    m_running = false;
    m_object->setMultiplier(m_baseMultiplier);
    hide();
    RUK_CATCH("void cScaleEffect::stop()")
}

void cScaleEffect::process()
{
    RUK_TRY
    cControl::process();
    if (!m_running)
        return;
    // A pulse of no length cannot be played.
    if (m_flash_period <= 0)
    {
        stop();
        return;
    }
    // Returning before the clock advances holds the pulse where it is until the line is opaque.
    if (m_object->getAlpha() < 1)
        return;
    // With amp 0.2 and a period of 0.5 s the factor is 1 at the start, 1.2 at 0.25 s and 1 again
    // at 0.5 s.
    m_object->setMultiplier(m_baseMultiplier *
                            (1 + m_amp * std::sin(Ogre::Math::PI * m_elapsed / m_flash_period)));
    m_elapsed += iTime::getSingletonPtr()->getLastFrameTime();
    if (m_elapsed > m_flash_period)
        stop();
    RUK_CATCH("void cScaleEffect::process()")
}
