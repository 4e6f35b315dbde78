/*
 * Turns pointer events and panel selection into what a unit's view shows. Hovering and selecting
 * both set m_selected, start the fade of the units in front and show the side-effect previews;
 * unhovering and unselecting undo this. The m_selected flag then decides whether
 * processFeaturesAlpha shows the feature bars. A click runs through a chain of early returns, and
 * what passes them opens the tool panel for this view or closes it. The current tutorial tip can
 * block these steps.
 */
#include "Interface/iGame.h"
#include "Interface/iTutorialManager.h"
#include "Tips/iTooltips.h"
#include "Tutorial/TutorialTips.h"
#include "Tutorial/TutorialGate.h"
#include "UI/Hud/cSpecialProgress.h"
#include "Units/cUnit.h"
#include "Units/cUnitView.h"
#include "Config/cGameConfig.h"
#include "Config/cGameSounds.h"
#include "core/callStack.h"
#include "ui/input/uiInputManager.h"
#include <OgreException.h>

using namespace ruk;

namespace
{
// The tips that end when the player clicks a unit.
const Int TIPS_ENDED_BY_CLICK[] = {TIP_TOOL_PANEL, TIP_SMALL_HOUSE, TIP_GARBAGE, TIP_CAFE, TIP_SPARE_34};
// How long a unit's click sound keeps quiet after it played.
const Float CLICK_SOUND_SILENCE = 4.0f;

Bool pointerOn(cSpecialProgress& widget)
{
    const cInputManagerUI* input = cInputManagerUI::getSingletonPtr();
    return input && widget.pointInRect(input->getMousePosition());
}

Bool tipIs(Int tip) { return iTutorialManager::instance()->currentTipId() == tip; }

Bool useZoom()
{
    // Before the config singleton exists this answers false instead of failing.
    const cGameConfig* config = cGameConfig::getSingletonPtr();
    return config && config->m_use_zoom;
}

// Units in front go back to opaque once the pointer or the panel leaves the unit.
void stopNeighboursFade(const tUnitsWPtrList& neighbours)
{
    // The links are weak, so a unit that has gone since the list was built is skipped.
    for (const cUnitWPtr& link : neighbours)
        if (cUnitPtr neighbour = link.lock())
            if (neighbour->getState() == US_IDLE)
                neighbour->stopFadeEffect();
}
}

void cUnitView::selectUnit()
{
    RUK_TRY
    cUnitPtr unit = requireUnit("cUnitView::selectUnit");
    iTutorialManager* tutorial = iTutorialManager::instance();
    const Int tip = tutorial->currentTipId();
    // With zoom in use any current tip blocks the selection, since -1 stands for no tip. Without
    // zoom only TIP_TOOL_PANEL does, so TIP_CAFE would let it through.
    if (tip == TIP_TOOL_PANEL || (useZoom() && tip != -1))
        return;
    if (!tutorial->isTipShown())
        if (iTooltips* tips = iTooltips::get())
            tips->unitHovered(this);
    fadeNeighbours();
    m_selected = true;
    showNeighboursSideEffects(unit);
    RUK_CATCH("void cUnitView::selectUnit()")
}

void cUnitView::unselectUnit()
{
    RUK_TRY
    cUnitPtr unit = requireUnit("cUnitView::unselectUnit");
    if (tipIs(TIP_TOOL_PANEL))
        return;
    if (unit->isTypeOf(UNIT_TYPE_ROAD_CELL))
        iGame::instance()->cheatHideCellPos();
    if (iTooltips* tips = iTooltips::get())
        tips->unitUnhovered();
    m_selected = false;
    // With m_selected already false, a step of 0 sets the bars' alpha to 0 and hides them at once.
    // Called before the flag is cleared, it would show them instead.
    processFeaturesAlpha(0);
    hideNeighboursSideEffect();
    stopNeighboursFade(m_neighbours);
    RUK_CATCH("void cUnitView::unselectUnit()")
}

void cUnitView::clicked()
{
    RUK_TRY
    cUnitPtr unit = requireUnit("cUnitView::clicked");
    if (!isUnitClickable(m_wpUnit))
        return;
    iGame* game = iGame::instance();
    cGameSounds* sounds = cGameSounds::getSingletonPtr();
    // The sound comes before the category and lock checks, so treasures and locked units are heard
    // too.
    if (!m_onClickedSound.empty() && sounds && game->isActive())
        sounds->playSingle(m_onClickedSound, CLICK_SOUND_SILENCE, 0);
    if (unit->isCategoryOf(CATEGORY_TREASURE))
    {
        game->pickupTreasure(unit);
        return;
    }
    if (unit->isCategoryOf(CATEGORY_DECKING) || unit->isCategoryOf(CATEGORY_DECORFLAT) || unit->isLocked())
        return;
    iTutorialManager* tutorial = iTutorialManager::instance();
    const Int tip = tutorial->currentTipId();
    for (Int ended : TIPS_ENDED_BY_CLICK)
        if (tip == ended)
        {
            clearEnabledViews();
            clearEnabledUnits();
            tutorial->stopCurrentTip();
            break;
        }
    iToolPanel* panel = game->getToolPanel();
    if (!panel)
        return;
    // A click on the unit the panel already shows closes the panel, unless the pointer is over the
    // panel itself. With another unit's view in it, control falls through to start, which moves
    // the panel to this view without a stop first.
    if (panel->isShown())
    {
        cUnitView* shown = panel->getUnitView();
        if (!shown)
            return;
        if (shown == this)
        {
            if (!panel->isMouseOver())
                panel->stop();
            return;
        }
    }
    // A click on the upgrade widget's button is the widget's own.
    else if (m_specProgress && pointerOn(*m_specProgress))
        return;
    panel->start(this);
    RUK_CATCH("void cUnitView::clicked()")
}

void cUnitView::hovered()
{
    RUK_TRY
    if (iGame::instance()->isDragging() || tipIs(TIP_TOOL_PANEL))
        return;
    cUnitPtr unit = requireUnit("cUnitView::hovered");
    if (unit->isCategoryOf(CATEGORY_DECORDEEP) || unit->isCategoryOf(CATEGORY_DECORFLAT) ||
        unit->isCategoryOf(CATEGORY_DECKING) || unit->isLocked())
        return;
    if (iTooltips* tips = iTooltips::get())
        tips->unitHovered(this);
    fadeNeighbours();
    m_selected = true;
    showNeighboursSideEffects(unit);
    // Hovering is enough to collect rent; no click is needed.
    if (m_status == STATUS_RENT)
        unit->giveRent();
    RUK_CATCH("void cUnitView::hovered()")
}

// Besides the pointer leaving, releaseHover calls this when a hovered state is about to be hidden.
void cUnitView::unhovered()
{
    RUK_TRY
    if (iGame::instance()->isDragging() || tipIs(TIP_TOOL_PANEL))
        return;
    requireUnit("cUnitView::unhovered");
    if (iTooltips* tips = iTooltips::get())
        tips->unitUnhovered();
    m_selected = false;
    hideNeighboursSideEffect();
    stopNeighboursFade(m_neighbours);
    RUK_CATCH("void cUnitView::unhovered()")
}
