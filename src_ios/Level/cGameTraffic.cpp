// The level's traffic start and the workers tip.
#include "Interface/iTutorialManager.h"
#include "Tips/iTooltips.h"
#include "Tutorial/TutorialTips.h"
#include "UI/Hud/cGameUI.h"
#include "UI/Hud/cIconText.h"
#include "UI/Hud/cIconTextExt.h"
#include "UI/Hud/cLevelUI.h"
#include "UI/Hud/cParamPanel.h"
#include "Level/cGame.h"
#include "Config/cGameConfig.h"
#include "core/callStack.h"
#include "core/iConstants.h"
#include "core/log.h"
#include "ui/views/widgets/cPyroEffect.h"

using namespace ruk;


// Traffic starts on, and only the "traffic" property in the constants can turn it off. The field
// is worked out before anything starts, so a level whose cell steps are refused gets neither
// vehicles nor pedestrians, just a warning in the log.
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
        return;
    }
    m_controller.startVehicles(cells_w, cells_h);
    m_controller.startPeds();
    RUK_CATCH("void cGame::startTraffic()")
}

// Only step_right.x and step_down.y count, cut to whole pixels first: a step of 0.9 becomes 0 and
// is refused, which also keeps the divisions below from dividing by zero. On false the two outputs
// are left as they were.
Bool cGame::trafficField(const Vector2& screen, const Vector2& step_right, const Vector2& step_down, Int& cells_w,
                         Int& cells_h)
{
    const Int dx = static_cast<Int>(step_right.x);
    const Int dy = static_cast<Int>(step_down.y);
    if (dx <= 0 || dy <= 0)
        return false;
    // The doubling comes after the cut to a whole number, so the result is even. A screen of 1024
    // x 768 with steps of 64 and 32 gives 2 * 17 = 34 by 2 * 25 = 50 cells.
    cells_w = 2 * static_cast<Int>(screen.x / dx + 1);
    cells_h = 2 * static_cast<Int>(screen.y / dy + 1);
    return true;
}

void cGame::checkWorkersTutorial()
{
    RUK_TRY
    iTutorialManager* tutorial = iTutorialManager::instance();
    // The tip is only for a level with no workers left, and not once it has been done.
    if (!tutorial || tutorial->isTipDone(TIP_NO_WORKERS) || m_resources.getItemValue(RES_MEN) != 0)
        return;
    // The tip points at the HUD's workers counter.
    cLevelUI* hud = getLevelUI();
    // Without a HUD or its panel the counter is null, and the tip is still requested.
    cView* counter = hud && hud->m_param_panel ? hud->m_param_panel->m_men_text : nullptr;
    // Other tooltips are hidden only when checkAndShow reports true, so a refused tip leaves them
    // alone.
    if (tutorial->checkAndShow(TIP_NO_WORKERS, TIP_TYPE_PAUSING, true, counter, cUnitWPtr(), Vector2::ZERO))
        if (iTooltips* tips = iTooltips::get())
            tips->hideAllTooltips();
    RUK_CATCH("void cGame::checkWorkersTutorial()")
}

Vector2 cGame::getFlyRentDstPos()
{
    RUK_TRY
    cLevelUI* hud = getLevelUI();
    // Until the HUD has its money counter, the base class supplies the target.
    if (!hud || !hud->m_money)
        return iGame::getFlyRentDstPos();
    return hud->m_money->getScreenPosition();
    RUK_CATCH("Vector2 cGame::getFlyRentDstPos()")
}

void cGame::startRentAddedEffect()
{
    RUK_TRY
    cGameUI* factory = cGameUI::getSingletonPtr();
    if (!factory || !factory->m_money_effect)
        return;
    // A copy of the factory's effect is started, so each call gets its own and the shared one
    // stays unused as a template.
    cPyroEffect* effect = new cPyroEffect(*factory->m_money_effect);
    effect->setParent(this);
    effect->setPosition(getFlyRentDstPos());
    effect->start(true, 0, nullptr, nullptr);
    effect->show();
    RUK_CATCH("void cGame::startRentAddedEffect()")
}
