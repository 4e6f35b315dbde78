/*
 * Pulses the alpha of a picture and of the control linked to it between two bounds. start() begins
 * at the lower bound, process() moves the alpha each frame and turns it at either bound, and
 * stop() hides the picture and leaves the control opaque. The current alpha is kept in the picture
 * itself, so setting it from elsewhere during a flash shifts the sweep.
 */
#include "Effects/cFlashEffect.h"
#include "core/callStack.h"
#include "core/iXml.h"
#include "Util/setAlphaRecursive.h"
#include "utils/fromString.h"
#include "utils/iTime.h"

using namespace ruk;

cFlashEffect::cFlashEffect(cView* parent)
    : cPicture(parent), m_linked(nullptr), m_flashing(false), m_flash_period(0), m_elapsed(0), m_cycles(0),
      m_min_alpha(0), m_max_alpha(1), m_speed(0)
{
}

// Takes the settings of the prototype but not its running state, so the copy waits for its own
// start(). The control is held by plain pointer and must outlive the flashing.
cFlashEffect::cFlashEffect(const cFlashEffect& proto, cControl* control)
    : cPicture(proto), m_linked(control), m_flashing(false), m_flash_period(proto.m_flash_period), m_elapsed(0),
      m_cycles(proto.m_cycles), m_min_alpha(proto.m_min_alpha), m_max_alpha(proto.m_max_alpha), m_speed(0)
{
}

cFlashEffect::~cFlashEffect() {}

void cFlashEffect::loadXML(iXml* xml_doc)
{
    RUK_TRY
    cPicture::loadXML(xml_doc);
    fromString(m_flash_period, xml_doc->getAttribute("flash_period"));
    fromString(m_cycles, xml_doc->getAttribute("cycles"));
    fromString(m_min_alpha, xml_doc->getAttribute("min_alpha"));
    fromString(m_max_alpha, xml_doc->getAttribute("max_alpha"));
    // An upper bound of 0 would leave nothing to see, so it counts as full alpha.
    if (m_max_alpha == 0)
        m_max_alpha = 1;
    hide();
    RUK_CATCH("void cFlashEffect::loadXML(iXml* xml_doc)")
}

void cFlashEffect::setFlashAlpha(Float alpha)
{
    setAlpha(alpha);
    setAlphaRecursive(m_linked, alpha);
}

void cFlashEffect::start()
{
    RUK_TRY
    if (m_flashing)
        return;
    m_elapsed = 0;
    m_flashing = true;
    // The period is one sweep between the bounds: from 0.2 to 1 in 0.5 seconds gives 1.6 per
    // second.
    m_speed = m_flash_period > 0 ? (m_max_alpha - m_min_alpha) / m_flash_period : 0;
    setFlashAlpha(m_min_alpha);
    show();
    // The UI's per-frame pass, which moves the flash on, skips disabled views.
    enable();
    RUK_CATCH("void cFlashEffect::start()")
}

void cFlashEffect::stop()
{
    RUK_TRY
    m_flashing = false;
    // The control ends at full alpha, whatever it had before the flash.
    setFlashAlpha(1);
    hide();
    disable();
    RUK_CATCH("void cFlashEffect::stop()")
}

void cFlashEffect::process()
{
    RUK_TRY
    cPicture::process();
    if (!m_flashing)
        return;
    // A sweep of no length cannot be played.
    if (m_flash_period <= 0)
    {
        stop();
        return;
    }
    const Float dt = iTime::getSingletonPtr()->getLastFrameTime();
    const Float alpha = getAlpha() + m_speed * dt;
    if (alpha >= m_max_alpha || alpha <= m_min_alpha)
        m_speed = -m_speed;
    setFlashAlpha(alpha);
    m_elapsed += dt;
    // A cycle is a single sweep, up or down: 4 cycles of 0.5 seconds end after 2 seconds. With -1
    // the flash runs until stop() is called.
    if (m_cycles != -1 && m_cycles <= m_elapsed / m_flash_period)
        stop();
    RUK_CATCH("void cFlashEffect::process()")
}
