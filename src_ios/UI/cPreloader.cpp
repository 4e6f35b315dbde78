#include "UI/cPreloader.h"
#include "UI/iLoading.h"
#include "core/callStack.h"
#include "ui/utils/uiScavenger.h"

using namespace ruk;

cPreloader::cPreloader(const sLevelInfo& info) : cView(nullptr), m_info(info), m_current(0), m_finished(false)
{
    // Shown and enabled, so that the UI runs it every frame; it draws nothing.
    show();
    enable();
}

cPreloader::~cPreloader()
{
    for (iLoading* step : m_steps)
        if (step->m_delete_on_finish)
            delete step;
}

void cPreloader::addLoading(iLoading* loading) { m_steps.push_back(loading); }

void cPreloader::process()
{
    RUK_TRY
    if (m_finished)
        return;
    if (m_current < m_steps.size())
    {
        // A step may append further steps while it runs.
        if (m_steps[m_current]->processLoad())
            ++m_current;
        return;
    }
    finish();
    RUK_CATCH("void cPreloader::process()")
}

void cPreloader::finish()
{
    m_finished = true;
    disable();
    std::vector<iLoading*> steps;
    steps.swap(m_steps);
    if (!steps.empty())
        steps.front()->onLoadFinish();
    for (iLoading* step : steps)
        if (step->m_delete_on_finish)
            delete step;
    cScavenger::discard(this);
}
