/*
 * Chooses between a tip beside the carried building and hiding the message tips, by searching the
 * building's footprint for a cell without a plot.
 */
#include "Level/dragRefusal.h"
#include "Config/GameStatics.h"
#include "Level/cGame.h"
#include "Level/sFootprint.h"
#include "Tips/iTooltips.h"
#include "Units/cUnit.h"
#include "core/callStack.h"
#include "core/iStringManager.h"

using namespace ruk;

namespace
{
// The key in the string table of why a building can't stand where the ground has no plots.
const char* const NO_PLOTS_TIP = "tip_no_plots";
}

void showDragRefusal(cGame& game, Bool fits)
{
    RUK_TRY
    iTooltips* tips = iTooltips::get();
    if (!tips)
        return;
    // The drag pointers are tested before the footprint uses the type. The walk stops at the first
    // cell that is empty or holds another type of unit, and forEach's false then makes bare true.
    // An empty footprint visits nothing, so it is not bare.
    const Bool bare = !fits && game.m_drag_unit && game.m_drag_unit_type &&
                      !sFootprint(*game.m_drag_unit_type, game.m_drag_cell).forEach([&game](const Vector2& pos) {
                          const cUnitPtr cell = game.getCell(pos);
                          return cell && cell->isTypeOf(UNIT_TYPE_LOT_CELL);
                      });
    if (!bare)
    {
        tips->hideAllNotUnitTips();
        return;
    }
    iStringManager* strings = iStringManager::getSingletonPtr();
    tips->showInfotip(strings ? strings->getString(NO_PLOTS_TIP) : UTFString(NO_PLOTS_TIP),
                      game.m_drag_unit->getPosition());
    RUK_CATCH("void showDragRefusal( cGame& game, Bool fits )")
}
