// The level's traffic start and the workers tip.
#include "Interface/iTutorialManager.h"
#include "Tips/iTooltips.h"
#include "cGame.h"
#include "cGameConfig.h"
#include "core/callStack.h"
#include "core/iConstants.h"
#include "core/log.h"

using namespace ruk;

namespace
{
const Int WORKERS_TIP = 18;
}

// Starts vehicles and pedestrians unless the "traffic" constant turns them off. Without a
// constants object the default of true stands.
void cGame::startTraffic()
{
    RUK_TRY
    Bool traffic = true;
    if (iConstants* constants = iConstants::getSingletonPtr())
        constants->getPropertyT("game", "traffic", traffic);
    if (!traffic)
        return;
    // The window the level was made for, in pixels.
    Int cells_w = 0, cells_h = 0;
    if (!trafficField(cGameConfig::getSingletonPtr()->m_window_size, m_cell_offset_right, m_cell_offset_down, cells_w,
                      cells_h))
    {
        logWarning("cGame: level " + std::to_string(m_level) + " has cell steps of " +
                   std::to_string(Int(m_cell_offset_right.x)) + " and " + std::to_string(Int(m_cell_offset_down.y)) +
                   " pixels; it runs without traffic");
        // Unusable cell steps cost the level its traffic only; the level itself goes on.
        return;
    }
    m_controller.startVehicles(cells_w, cells_h);
    m_controller.startPeds();
    RUK_CATCH("void cGame::startTraffic()")
}

// Gives the field's size in cells, or returns false and leaves both outputs untouched.
Bool cGame::trafficField(const Vector2& screen, const Vector2& step_right, const Vector2& step_down, Int& cells_w,
                         Int& cells_h)
{
    const Int dx = static_cast<Int>(step_right.x);
    const Int dy = static_cast<Int>(step_down.y);
    // Tested after the cast, so a step of 0.9 counts as 0 and is refused before it can divide.
    if (dx <= 0 || dy <= 0)
        return false;
    // Truncated before doubling, so the result is even: 1000 pixels at a step of 64 give 16.6,
    // then 16, then 32 cells.
    cells_w = 2 * static_cast<Int>(screen.x / dx + 1);
    cells_h = 2 * static_cast<Int>(screen.y / dy + 1);
    return true;
}

// Offers the tip only while the level has no men left and the tip is not yet done; tooltips are
// hidden only if it really appears.
void cGame::checkWorkersTutorial()
{
    RUK_TRY
    iTutorialManager* tutorial = iTutorialManager::instance();
    if (tutorial->isTipDone(WORKERS_TIP) || m_resources.getItemValue(RES_MEN) != 0)
        return;
    if (tutorial->checkAndShow(WORKERS_TIP, 1, true, nullptr, cUnitWPtr(), Vector2::ZERO))
        iTooltips::get().hideAllTooltips();
    RUK_CATCH("void cGame::checkWorkersTutorial()")
}
