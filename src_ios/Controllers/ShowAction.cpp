/*
 * Switches a view's visibility once, either as the action starts or when its countdown runs out;
 * pausing halts the countdown.
 */
#include "Controllers/ShowAction.h"
#include "Level/levelFrameTime.h"
#include "core/callStack.h"
#include "Util/showOrHide.h"
#include "ui/views/core/cView.h"

using namespace ruk;

ShowAction::ShowAction() : ActionItem(AT_SHOW), m_view(nullptr), m_show(false), m_atStart(false), m_time(0) {}

void ShowAction::start()
{
    RUK_TRY
    ActionItem::start();
    if (m_atStart)
        showOrHide(m_view, m_show);
    RUK_CATCH("void ShowAction::start()")
}

// A time below 0 on entry is left alone, so an action given a negative time does not finish from
// here.
void ShowAction::Update()
{
    RUK_TRY
    if (m_paused || m_time < 0)
        return;
    m_time -= levelFrameTime();
    if (m_time <= 0)
        finish();
    RUK_CATCH("void ShowAction::Update()")
}

void ShowAction::finish()
{
    RUK_TRY
    if (!m_atStart)
        showOrHide(m_view, m_show);
    ActionItem::finish();
    RUK_CATCH("void ShowAction::finish()")
}
