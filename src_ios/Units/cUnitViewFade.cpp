// A unit in front of a selected or dragged one turns translucent so that the player sees
// behind it.
#include "Units/cUnitView.h"
#include "Units/cViewState.h"
#include "Config/cGameConfig.h"
#include "core/callStack.h"
#include "ui/views/widgets/cTextAnimButton.h"

using namespace ruk;

void cUnitView::startFadeEffect()
{
    RUK_TRY
    // A fade already running goes on; when the new wait ends it starts again from here.
    if (getUnit())
        m_fadeDelay = cGameConfig::loaded().fade_buffer_time;
    RUK_CATCH("void cUnitView::startFadeEffect()")
}

void cUnitView::stopFadeEffect()
{
    RUK_TRY
    setAlphaChilds(1);
    if (m_statusIcon)
        m_statusIcon->setAlpha(1);
    m_fadeDelay = m_fadeTimer = 0;
    RUK_CATCH("void cUnitView::stopFadeEffect()")
}

void cUnitView::processFade(Float dt)
{
    const cGameConfig& config = cGameConfig::loaded();
    if (m_fadeDelay > 0)
    {
        m_fadeDelay -= dt;
        if (m_fadeDelay <= 0)
        {
            m_fadeDelay = 0;
            m_fadeTimer = config.fade_time;
        }
    }
    if (m_fadeTimer <= 0)
        return;
    m_fadeTimer -= dt;
    if (!m_current_state)
        return;
    const Float alpha = m_current_state->getAlpha();
    Float next = config.fade_alpha;
    if (m_fadeTimer > 0 && alpha > config.fade_alpha)
        next = alpha - m_fadeSpeed * dt;
    else
        m_fadeTimer = 0;
    setAlphaChilds(next);
    if (m_statusIcon)
        m_statusIcon->setAlpha(next);
}
