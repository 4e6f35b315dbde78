/*
 * Raises the alpha of a newly placed unit from 0 to 1 in step with the level's time. place needs
 * the action to reach its level, so it can only work once the action is registered; it builds and
 * locks the unit, Update then counts up to m_time, and finish or cancel lets the unit go.
 */
#include "Controllers/FadeInUnitAction.h"
#include "Level/levelFrameTime.h"
#include "Controllers/UnitActionRules.h"
#include "Level/cGameBase.h"
#include "Level/cRecordReader.h"
#include "core/callStack.h"

using namespace ruk;

FadeInUnitAction::FadeInUnitAction(ActionTypes type, const Vector2& cell, const Vector2& cur_pos)
    : TimedUnitAction(type, cUnitPtr(), "fade-in record"), m_cell(cell), m_cur_pos(cur_pos)
{
}

void FadeInUnitAction::place(const String& type_name, Float time)
{
    cGameBase* level = actionLevel(*this);
    if (!checkAction(level != nullptr, "m_game", "FadeInUnitAction::start"))
        return;
    m_unit = placeUnit(*level, type_name, m_cur_pos, m_cell);
    m_elapsed = 0;
    m_time = time;
    m_unit->setAlphaChilds(0);
    holdUnit();
}

void FadeInUnitAction::Update()
{
    RUK_TRY
    if (m_paused)
        return;
    // A record read without its unit has nothing to show.
    if (!m_unit)
    {
        ActionItem::cancel();
        return;
    }
    if (isGone())
    {
        finish();
        return;
    }
    m_elapsed += levelFrameTime();
    // Tested before the division below, so a fade time of 0 ends on the first tick. With a time of
    // 2 and 0.5 elapsed the alpha is 0.25.
    if (m_elapsed >= m_time)
    {
        m_unit->setAlphaChilds(1);
        finish();
        return;
    }
    m_unit->setAlphaChilds(m_elapsed / m_time);
    RUK_CATCH("void FadeInUnitAction::Update()")
}

void FadeInUnitAction::finish()
{
    RUK_TRY
    if (m_unit)
        m_unit->m_locked_by = 0;
    ActionItem::finish();
    RUK_CATCH("void FadeInUnitAction::finish()")
}

void FadeInUnitAction::cancel()
{
    RUK_TRY
    releaseUnit();
    ActionItem::cancel();
    RUK_CATCH("void FadeInUnitAction::cancel()")
}
