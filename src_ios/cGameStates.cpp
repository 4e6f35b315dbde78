// The level's first states: it comes onto the screen, then waits for the player's first
// command with its pause text shown.
#include "UI/cIconText.h"
#include "cGame.h"
#include "cGameConfig.h"
#include "cUIButton.h"
#include "core/callStack.h"

using namespace ruk;

namespace
{
const Int LEVEL_BRIEFING_STOPPED = 2;
const Int LEVEL_READY = 3;
}

// Resets the counters, then brings the view and its interface up. The level info passed in is not
// read: the values come from members set earlier.
void cGame::start(sLevelInfo&)
{
    RUK_TRY
    m_unit_counter = 1;
    m_level_time = 0;
    // The first rent falls due after a full period.
    m_rent_countdown = m_rent_time;
    m_workers = m_resources.getItemValue(RES_MEN);
    enable();
    alphaShow();
    m_level_ui->show();
    m_level_ui->init();
    onActionFinished();
    m_resources.changed();
    if (cGameConfig::getSingletonPtr()->m_use_zoom)
        cZoomObj::storeAllModelPos();
    RUK_CATCH("void cGame::start( sLevelInfo& lvl_info )")
}

void cGame::onBriefingStop()
{
    RUK_TRY
    m_level_state = LEVEL_BRIEFING_STOPPED;
    // The state is not yet LEVEL_READY while setPause runs, so that call leaves the pause text
    // alone; it is shown once, below, after the state has moved on.
    m_start_effect_done = false;
    setPause(false);
    m_start_effect_done = true;
    m_level_state = LEVEL_READY;
    m_pause_text->show();
    RUK_CATCH("void cGame::onBriefingStop()")
}

// Passes the flag on to the interface, the controller and each unit, and drops a mouse press begun
// before the change.
void cGame::setPause(Bool flag)
{
    RUK_TRY
    m_active = !flag;
    if (flag)
        m_menu_button->disable();
    else
        m_menu_button->enable();
    if (m_level_state == LEVEL_READY)
    {
        if (flag)
            m_pause_text->hide();
        else
            m_pause_text->show();
    }
    m_level_ui->setPause(flag);
    m_controller.setPause(flag);
    for (const cUnitPtr& unit : m_units)
        unit->setPause(flag);
    m_mouse_pressed = false;
    RUK_CATCH("void cGame::setPause( Bool flag )")
}

void cGame::process()
{
    RUK_TRY
    cAlphaBack::process();
    if (!m_active)
        return;
    m_controller.Update();
    RUK_CATCH("void cGame::process()")
}
