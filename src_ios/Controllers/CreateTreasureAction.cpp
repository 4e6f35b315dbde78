/*
 * Places a treasure, starts its fade and hands it to the controller for its later removal.
 */
#include "Controllers/CreateTreasureAction.h"
#include "Controllers/GameController.h"
#include "Config/GameStatics.h"
#include "Config/cGameConfig.h"
#include "core/callStack.h"

using namespace ruk;

CreateTreasureAction::CreateTreasureAction() : FadeInUnitAction(AT_CREATE_TREASURE, Vector2::ZERO, Vector2::ZERO) {}

CreateTreasureAction::CreateTreasureAction(const Vector2& cell, const Vector2& cur_pos)
    : FadeInUnitAction(AT_CREATE_TREASURE, cell, cur_pos)
{
}

void CreateTreasureAction::start()
{
    RUK_TRY
    const cGameConfig* config = cGameConfig::getSingletonPtr();
    place(UNIT_TYPE_TREASURE, config->treasure_show_time);
    if (!m_unit)
        return ActionItem::cancel();
    // The life runs from here and includes the fade: with 2 to appear and 30 to live, the treasure
    // stands fully visible for 28.
    m_controller->destroyTreasure(m_unit, config->treasure_live_time);
    ActionItem::start();
    RUK_CATCH("void CreateTreasureAction::start()")
}

Bool CreateTreasureAction::isGone() const { return m_unit->isDestroyed(); }
