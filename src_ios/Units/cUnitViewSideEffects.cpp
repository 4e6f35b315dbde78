// The reach of a unit's side effects, the units that stand in front of it, and the
// previews of its effects on the houses around it.
#include "Config/GameStatics.h"
#include "UI/Hud/cGameUI.h"
#include "UI/Hud/cIconTextExt.h"
#include "Units/cUnit.h"
#include "Units/cUnitView.h"
#include "Units/cViewState.h"
#include "Units/unitOverlays.h"
#include "Util/Util.h"
#include "Level/cGameBase.h"
#include "Config/cGameConfig.h"
#include "Util/cZoomObj.h"
#include "core/callStack.h"
#include <string>

using namespace ruk;

namespace
{

// The units whose eco side effect changes the rent of the houses around them.
Bool changesRent(const cUnitPtr& unit)
{
    // Showing and hiding the previews share this test, so a kind of unit added here has its rent
    // previews removed as well.
    return unit->isCategoryOf(CATEGORY_ECO_UNIT) || unit->isGarbage();
}

// A house that a preview may mark now.
Bool previewable(const cUnitPtr& house)
{
    return !house->isLocked() && house->isCategoryOf(CATEGORY_HOUSE) && !house->isDamaged() &&
           house->getState() == US_IDLE;
}

const tUnitsPtrList& unitsOf(const cUnitPtr& unit)
{
    // The static empty list lets a reference be returned for a unit without a game base; the
    // callers' loops then do nothing.
    static const tUnitsPtrList none;
    return unit->m_game_base ? unit->m_game_base->m_units : none;
}

// A copy of the factory's side-effect icon over the view, following the zoom.
cIconTextExt* newSideIcon(cUnitView* view, const cIconTextExt& proto)
{
    // Copying leaves the factory's prototype unchanged. The caller keeps the pointer in a member
    // and later passes it to discardOverlay.
    cIconTextExt* icon = new cIconTextExt(proto);
    icon->setParent(view);
    icon->useZoom();
    return icon;
}
}

// Tests whether two cell rectangles overlap, with both ends included, so one shared cell is
// enough. With an area of 3 to 7 on x, a unit on cells 7 to 8 is inside, and one on 8 to 9 is
// outside because 8 > 7.
Bool cUnitView::inSideEffectArea(const cUnitPtr& unit) const
{
    const Vector2& min = unit->getCellMin();
    const Vector2& max = unit->getCellMax();
    return !(whole(max.x) < whole(m_sideAreaMin.x) || whole(min.x) > whole(m_sideAreaMax.x) ||
             whole(max.y) < whole(m_sideAreaMin.y) || whole(min.y) > whole(m_sideAreaMax.y));
}

// Rebuilds the list of units that may hide this one, which the fade methods walk later. The
// draw-order edges must be up to date before the call: a dead link throws here, whereas
// fadeNeighbours just skips one.
void cUnitView::updateNeighbours()
{
    RUK_TRY
    m_neighbours.clear();
    for (const sEdge& edge : m_edges)
    {
        cUnitPtr other = edge.link.lock();
        if (!other)
            OGRE_EXCEPT(Ogre::Exception::ERR_INVALID_STATE, "A draw-order edge names a unit that is gone",
                        "cUnitView::updateNeighbours");
        // The whole cells between the two footprints on each axis.
        const Int dx = whole(other->getCellMin().x - m_cellMax.x) - 1;
        const Int dy = whole(other->getCellMin().y - m_cellMax.y) - 1;
        const Int* height = other->unitType()->m_height;
        // The other unit must be near enough for its height on both axes. If this footprint ends
        // at x 4 and the other starts at 6, dx is 1, which passes a height of 2 but not of 1.
        // Overlapping cells give a negative gap and pass.
        if (dx < height[0] && dy < height[1])
            m_neighbours.push_back(edge.link);
    }
    RUK_CATCH("void cUnitView::updateNeighbours()")
}

// This only starts each neighbour's waiting time; the alpha changes later in processFade. If the
// pointer leaves before the wait ends, stopFadeEffect clears it and no fade is seen.
void cUnitView::fadeNeighbours()
{
    RUK_TRY
    for (const cUnitWPtr& link : m_neighbours)
        if (cUnitPtr neighbour = link.lock())
            if (neighbour->getState() == US_IDLE)
                neighbour->startFadeEffect();
    RUK_CATCH("void cUnitView::fadeNeighbours()")
}

void cUnitView::showNeighboursSideEffects(cUnitPtr unit)
{
    RUK_TRY
    if (!unit)
        OGRE_EXCEPT(Ogre::Exception::ERR_INVALIDPARAMS, "No unit", "cUnitView::showNeighboursSideEffects");
    const cUnitTypePtr type = unit->unitType();
    // The rent branch comes first, so a unit that passes both tests previews its rent effect
    // alone.
    if (changesRent(unit))
    {
        // The houses need not be the player's: their rent changes all the same.
        const Float percent = type->getEcoSideEffect(unit->m_eco_up_level);
        for (const cUnitPtr& house : unitsOf(unit))
            if (previewable(house) && unit->inSideEffectArea(house))
                house->showEcoEffectRent(percent);
    }
    else if (unit->isGenerateSidePplEffect())
    {
        const Float percent = type->getPplSideEffect(unit->m_eco_up_level);
        for (const cUnitPtr& house : unitsOf(unit))
            if (previewable(house) && house->getPlayer() && unit->inSideEffectArea(house))
                house->showPplSideEffect(percent, true);
    }
    RUK_CATCH("void cUnitView::showNeighboursSideEffects(cUnitPtr unit)")
}

void cUnitView::hideNeighboursSideEffect()
{
    RUK_TRY
    cUnitPtr unit = getUnit();
    if (!unit || !(changesRent(unit) || unit->isCategoryOf(CATEGORY_COMMERCIAL)))
        return;
    // The filter is looser than previewable: a house that was locked or damaged after its preview
    // appeared still loses it. Both kinds are hidden because nothing records which one was shown.
    for (const cUnitPtr& house : unitsOf(unit))
        if (house->isCategoryOf(CATEGORY_HOUSE) && house->getState() == US_IDLE && unit->inSideEffectArea(house))
        {
            house->hideEcoEffectRent();
            house->hidePplSideEffect();
        }
    RUK_CATCH("void cUnitView::hideNeighboursSideEffect()")
}

void cUnitView::showEcoEffectRent(const Float& percent)
{
    RUK_TRY
    cUnitPtr house = requireUnit("cUnitView::showEcoEffectRent");
    // The percent is a fraction of the house's rent: 0.1 of 200 is 20 before roundPrice. A result
    // of 0 returns before an icon is made.
    const Int delta = roundPrice(house->rentValue(false) * percent);
    if (delta == 0)
        return;
    const cGameUI* factory = cGameUI::getSingletonPtr();
    if (!factory)
        return;
    // An icon already present is reused with its current alpha, so a repeated call updates the
    // text and colour without restarting the fade.
    if (!m_ecoRentIcon)
    {
        m_ecoRentIcon = newSideIcon(this, *factory->m_eco_side_effect_icon);
        m_ecoRentIcon->enable();
        m_ecoRentIcon->show();
        m_ecoRentIcon->setAlpha(0);
        m_ecoRentAlpha = 0;
    }
    // The offset is scaled by the zoom: at a scale of 0.5, an offset of 40 becomes 20.
    m_ecoRentIcon->setPosition(m_position + m_ecoRentOffset * cZoomObj::s_scale);
    const cGameConfig& config = cGameConfig::loaded();
    const Bool gain = delta > 0;
    m_ecoRentIcon->update(gain ? 1 : -1);
    // The look's text colour carries an alpha of its own; the icon keeps fading in.
    m_ecoRentIcon->setAlpha(m_ecoRentAlpha);
    if (m_current_state)
        m_current_state->setControlColor(gain ? config.green_unit_color : config.red_unit_color);
    // to_string writes the minus itself, so only a gain needs a sign added: 20 gives "+20" and -20
    // gives "-20".
    m_ecoRentIcon->setText(UTFString((gain ? "+" : "") + std::to_string(delta)));
    // While this is set, updateDimmish leaves the state's colour alone and updateBar the bars'
    // colour, so a power-off flicker does not wipe out the preview's tint.
    m_sideEffectTint = true;
    m_ecoRentShown = true;
    RUK_CATCH("void cUnitView::showEcoEffectRent( const Float& percent )")
}

// The tint flag has to be cleared before updateDimmish runs, or that method would skip the state
// and the preview's colour would stay.
void cUnitView::hideEcoEffectRent()
{
    RUK_TRY
    m_sideEffectTint = false;
    m_ecoRentShown = false;
    discardOverlay(m_ecoRentIcon);
    // The dimmed or plain colour comes back.
    if (m_current_state)
        updateDimmish();
    RUK_CATCH("void cUnitView::hideEcoEffectRent()")
}

// With with_delete set, the old icon goes first, even if the new value turns out to be 0, and the
// fade starts again from 0.
void cUnitView::showPplSideEffect(const Float& percent, Bool with_delete)
{
    RUK_TRY
    if (with_delete)
        hidePplSideEffect();
    cUnitPtr house = requireUnit("cUnitView::showPplSideEffect");
    // A percent of -1 asks for the house's own side value. Otherwise adding 0.5 before the cast
    // rounds to the nearest whole: 30 * 0.25 is 7.5, which becomes 8, while 0.4 becomes 0 and
    // shows nothing.
    const Int value = percent == -1 ? house->getPplSideValue()
                                    : static_cast<Int>(house->pplValue(false) * percent + 0.5f);
    if (value <= 0)
        return;
    const cGameUI* factory = cGameUI::getSingletonPtr();
    if (!factory)
        return;
    if (!m_pplSideIcon)
    {
        m_pplSideIcon = newSideIcon(this, *factory->m_ppl_side_effect_icon);
        m_pplSideAlpha = 0;
    }
    m_pplSideIcon->setPosition(m_position + m_pplSideOffset * cZoomObj::s_scale);
    m_pplSideIcon->setAlpha(0);
    m_pplSideIcon->show();
    m_pplSideIcon->setText(UTFString("+" + std::to_string(value)));
    m_pplSideIcon->enable();
    if (m_current_state)
        m_current_state->setControlColor(cGameConfig::loaded().green_unit_color);
    m_pplSideShown = true;
    RUK_CATCH("void cUnitView::showPplSideEffect( const Float& percent, Bool with_delete )")
}

void cUnitView::hidePplSideEffect()
{
    RUK_TRY
    m_pplSideShown = false;
    // Returning here without an icon keeps repeated calls cheap, as processPplSideIcon comes
    // through here whenever no preview is shown.
    if (!m_pplSideIcon)
        return;
    if (m_current_state)
        updateDimmish();
    discardOverlay(m_pplSideIcon);
    RUK_CATCH("void cUnitView::hidePplSideEffect()")
}

void cUnitView::processEcoRentIcon(const Float& dt)
{
    RUK_TRY
    if (!m_ecoRentShown || !m_ecoRentIcon)
        return;
    // The alpha is kept in a member as well as in the icon, so that showEcoEffectRent can restore
    // it after changing the icon's look.
    m_ecoRentAlpha = fadeInStep(m_ecoRentAlpha, m_ecoRentAlphaSpeed, dt);
    m_ecoRentIcon->setAlpha(m_ecoRentAlpha);
    RUK_CATCH("void cUnitView::processEcoRentIcon( const Float& dt )")
}

void cUnitView::processPplSideIcon(const Float& dt)
{
    RUK_TRY
    if (!m_pplSideShown)
    {
        // A cleared flag also removes an icon that is still there, so clearing m_pplSideShown is
        // enough to end the preview at the next step.
        hidePplSideEffect();
        return;
    }
    if (!m_pplSideIcon)
        return;
    m_pplSideAlpha = fadeInStep(m_pplSideAlpha, m_pplSideAlphaSpeed, dt);
    m_pplSideIcon->setAlpha(m_pplSideAlpha);
    RUK_CATCH("void cUnitView::processPplSideIcon( const Float& dt )")
}
