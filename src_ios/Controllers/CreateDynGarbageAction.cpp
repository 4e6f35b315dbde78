/*
 * Places a piece of garbage that fades in, and offers the tutorial tip about garbage when the fade
 * ends. start needs the type for the name to place, while finish works from m_unit alone, because
 * m_ut is empty in an action made by the default constructor.
 */
#include "Controllers/CreateDynGarbageAction.h"
#include "Controllers/UnitActionRules.h"
#include "Interface/iTutorialManager.h"
#include "Tutorial/TutorialTips.h"
#include "Tips/iTooltips.h"
#include "Tutorial/TutorialGate.h"
#include "Units/cViewState.h"
#include "Config/cGameConfig.h"
#include "core/callStack.h"
#include "core/log.h"
#include "utils/toString.h"

using namespace ruk;

CreateDynGarbageAction::CreateDynGarbageAction()
    : FadeInUnitAction(AT_CREATE_DYN_GARBAGE, Vector2::ZERO, Vector2::ZERO)
{
}

CreateDynGarbageAction::CreateDynGarbageAction(const Vector2& cell, cUnitTypePtr ut, const Vector2& cur_pos)
    : FadeInUnitAction(AT_CREATE_DYN_GARBAGE, cell, cur_pos), m_ut(ut)
{
}

void CreateDynGarbageAction::start()
{
    RUK_TRY
    if (!checkAction(bool(m_ut), "ut", "CreateDynGarbageAction::start"))
        return ActionItem::cancel();
    place(m_ut->m_name, cGameConfig::getSingletonPtr()->waste_show_time);
    // An empty unit means that place put nothing on the field, so there is nothing to fade.
    if (!m_unit)
        return ActionItem::cancel();
    ActionItem::start();
    RUK_CATCH("void CreateDynGarbageAction::start()")
}

void CreateDynGarbageAction::finish()
{
    RUK_TRY
    // A fade read back from a save knows its unit only, not the type it was made from.
    if (m_unit && !m_unit->isDestroyed())
        logMessage("CreateDynGarbageAction: " + m_unit->unitType()->m_name + " lies at cell " + toString(m_unit->getCellPos()));
    // checkAndShow can put the tip on screen, so it is asked last, after the unit and its view are
    // known to exist. The click limits below are set only if it returns true.
    if (m_unit && m_unit->getCurrentState() &&
        iTutorialManager::instance()->checkAndShow(TIP_GARBAGE, TIP_TYPE_POINTER, false, m_unit->getCurrentState(),
                                                   cUnitWPtr(), Vector2::ZERO))
    {
        if (iTooltips* tips = iTooltips::get())
            tips->hideAllTooltips();
        addEnabledUnit(m_unit);
        addEnabledView(nullptr);
    }
    FadeInUnitAction::finish();
    RUK_CATCH("void CreateDynGarbageAction::finish()")
}
