// What a building being dragged would do, shown before it is built: the rent and
// people it would change on houses, the units in front of it faded, and the flashing
// hint of where the tutorial wants a building.
#include "Level/DragBuilding.h"
#include "Interface/iTutorialManager.h"
#include "Units/cUnit.h"
#include "Units/cUnitsConfig.h"
#include "Units/cViewState.h"
#include "Util/Util.h"
#include "Effects/cFlashEffect.h"
#include "Level/cGame.h"
#include "core/cXmlManager.h"
#include "core/callStack.h"
#include "Level/sFootprint.h"
#include <vector>

using namespace ruk;
using namespace drag_building;

namespace
{
// Shows the player the consequences of a dragged building at its current cell, and where the
// tutorial wants one placed. A dragged source marks the houses within its reach, while a dragged
// house adds up what the existing sources would bring to it. Both previews run from
// processDragHouse when the cell changes or an update is forced, and the house preview needs the
// unit's cell bounds set beforehand. Fading compares the units now in front with the set kept from
// the previous call, so only changes touch a unit. The tutorial hint is a separate ghost unit with
// a flash effect linked to it.
const char* const BUILD_HINT_ID = "build_tutor";
const char* const BUILD_HINT_FLASH = "Effects/BuildTutorFlash.xml";


// Whole-cell rectangles that share at least one cell.
Bool cellRectsMeet(const Vector2& min_a, const Vector2& max_a, const Vector2& min_b, const Vector2& max_b)
{
    // Bounds are inclusive: a rectangle ending at cell 4 meets one starting at 4, but not one
    // starting at 5.
    return whole(max_a.x) >= whole(min_b.x) && whole(min_a.x) <= whole(max_b.x) && whole(max_a.y) >= whole(min_b.y) &&
           whole(min_a.y) <= whole(max_b.y);
}

}

// A house in reach of a dragged source shows what the source would bring; the icon of
// the other effect stays as it was.
void cGame::showDragSideIcons(cUnit& house, Bool eco, Float e, Bool ppl, Float p)
{
    if (eco)
        house.showEcoEffectRent(e);
    if (ppl)
        house.showPplSideEffect(p, false);
}

void cGame::hideDragSideIcons(cUnit& house)
{
    house.hideEcoEffectRent();
    house.hidePplSideEffect();
}

// The dragged house itself: its people icon shows the extra people it stores.
void cGame::showDragOwnSideIcons(cUnit& house, Bool eco, Float e, Bool ppl)
{
    // Unlike showDragSideIcons, a missing effect hides its icon here, because the house may have
    // just left a source's reach.
    if (eco)
        house.showEcoEffectRent(e);
    else
        house.hideEcoEffectRent();
    if (ppl)
        house.showPplSideEffect(-1, false);
    else
        house.hidePplSideEffect();
}

void cGame::startDragFade(cUnit& unit) { unit.startFadeEffect(); }
void cGame::stopDragFade(cUnit& unit) { unit.stopFadeEffect(); }

// Besides returning the sum, this stores it in the candidate, replacing what an earlier cell left
// there.
Float cGame::calcSideEcoEffect(cUnitPtr candidate)
{
    RUK_TRY
    Float sum = 0.0f;
    candidate->setEcoSideRent(0.0f);
    for (const cUnitPtr& source : m_units)
        if (source->isGenerateSideEcoEffect() && source->inSideEffectArea(candidate))
            sum += source->unitType()->getEcoSideEffect(source->m_eco_up_level);
    candidate->setEcoSideRent(sum);
    return sum;
    RUK_CATCH("ruk::Float cGame::calcSideEcoEffect( cUnitPtr candidate )")
}

Float cGame::calcSidePplEffect(cUnitPtr candidate)
{
    RUK_TRY
    Float sum = 0.0f;
    // Both figures start from zero because the value below is built up source by source; without
    // the reset, every move of the house would add to the last.
    candidate->setPplSideK(0.0f);
    candidate->setPplSideValue(0);
    for (const cUnitPtr& source : m_units)
    {
        if (!source->isGenerateSidePplEffect() || !source->inSideEffectArea(candidate))
            continue;
        const Float p = source->unitType()->getPplSideEffect(source->m_eco_up_level);
        sum += p;
        // Each source's share is rounded on its own, as updateSideEffects does. If pplValue gives
        // 10 and two sources have 0.25 each, both add 3 (2.5 rounded up), making 6 rather than 5.
        candidate->setPplSideValue(candidate->getPplSideValue() +
                                   static_cast<Int>(static_cast<Float>(candidate->pplValue(false) * p) + 0.5f));
    }
    candidate->setPplSideK(sum);
    return sum;
    RUK_CATCH("ruk::Float cGame::calcSidePplEffect( cUnitPtr candidate )")
}

// Always zero, so the price effect never brings up an icon in showDragHousePreview.
Float cGame::calcSideEcoPriceEffect(cUnitPtr) { return 0.0f; }

void cGame::showDragSourcePreview()
{
    if (!m_drag_has_eco_side && !m_drag_has_ppl_side)
        return;
    const Float e = m_drag_has_eco_side ? m_drag_unit_type->getEcoSideEffect(-1) : 0.0f;
    const Float p = m_drag_has_ppl_side ? m_drag_unit_type->getPplSideEffect(-1) : 0.0f;
    const sFootprint footprint(*m_drag_unit_type, m_drag_cell);
    const Float r = cGameConfig::getSingletonPtr()->eco_effect_distance;
    // The reach is the footprint grown by the effect distance on all four sides. A footprint over
    // cells 4 to 5 with a distance of 2 reaches 2 to 7, so a house starting at 7 is marked and one
    // starting at 8 is not.
    const Vector2 reach_min = footprint.topLeft() - Vector2(r, r);
    const Vector2 reach_max = footprint.bottomRight() + Vector2(r, r);
    for (const cUnitPtr& unit : m_units)
    {
        if (unit->isLocked() || !unit->isCategoryOf(CATEGORY_HOUSE))
            continue;
        // The else branch clears houses that the building has moved away from. It hides both
        // icons, even when the source brings only one effect.
        if (cellRectsMeet(unit->getCellMin(), unit->getCellMax(), reach_min, reach_max))
            showDragSideIcons(*unit, m_drag_has_eco_side, e, m_drag_has_ppl_side, p);
        else
            hideDragSideIcons(*unit);
    }
}

void cGame::showDragHousePreview(Bool fits)
{
    if (!fits)
    {
        // Icons from the previous cell go first, since no effect applies where the house cannot
        // stand.
        hideDragSideIcons(*m_drag_unit);
        colourDragUnit(m_forbid_drag_color);
        return;
    }
    const Float e = calcSideEcoEffect(m_drag_unit);
    const Float p = calcSidePplEffect(m_drag_unit);
    const Float q = calcSideEcoPriceEffect(m_drag_unit);
    // The eco icon also appears for a negative effect, while the people icon needs a positive one.
    showDragOwnSideIcons(*m_drag_unit, e != 0.0f || q != 0.0f, e, p > 0.0f);
    // Taking an icon away gives the house its plain colour; without icons it keeps the
    // colour of a place where it fits.
    if (!m_drag_unit->m_ecoRentIcon && !m_drag_unit->m_pplSideIcon)
        colourDragUnit(m_normal_drag_color);
}

// Splits the units in front into those just entered and those already known. Known ones are taken
// out of m_faded_neighbours, so whatever remains there afterwards has been left behind and gets
// its fade stopped.
void cGame::fadeDragUnitNeighbours(cUnitPtr drag_unit)
{
    RUK_TRY
    std::set<cUnitWPtr, boost::owner_less<cUnitWPtr>> current;
    std::vector<cUnitPtr> entered;
    const cUnitType& d = *drag_unit->unitType();
    const Vector2& drag_last = drag_unit->getCellMax();
    for (const cUnitPtr& unit : m_units)
    {
        if (unit->isCategoryOf(CATEGORY_DECORFLAT) || unit->isCategoryOf(CATEGORY_DECKING))
            continue;
        const cUnitType& u = *unit->unitType();
        // Counts the cells between the dragged unit's last cell and this unit's first; direct
        // neighbours give 0. With the last cell at 5 and a height of 2, units starting at 6 or 7
        // pass the upper limit and one at 8 does not. With sizes 2 and 3 the lower limit is -5: a
        // unit over cells 1 to 3 gives exactly -5 and is out, being wholly behind cells 4 to 5.
        const Int dx = whole(unit->getCellMin().x - drag_last.x) - 1;
        const Int dy = whole(unit->getCellMin().y - drag_last.y) - 1;
        const Bool in_front_x = -(whole(d.m_size.x) + whole(u.m_size.x)) < dx && dx < u.m_height[0];
        const Bool in_front_y = -(whole(d.m_size.y) + whole(u.m_size.y)) < dy && dy < u.m_height[1];
        if (!in_front_x || !in_front_y)
            continue;
        current.insert(unit);
        auto known = m_faded_neighbours.find(unit);
        if (known != m_faded_neighbours.end())
            m_faded_neighbours.erase(known);
        else
            entered.push_back(unit);
    }
    for (const cUnitPtr& unit : entered)
        if (unit->getState() == US_IDLE)
            startDragFade(*unit);
    // The set holds weak pointers, so a unit destroyed since the last call fails to lock and is
    // skipped.
    for (const cUnitWPtr& former : m_faded_neighbours)
        if (cUnitPtr unit = former.lock())
            if (unit->getState() == US_IDLE)
                stopDragFade(*unit);
    // The units now in front become the baseline for the next call; the leftovers go with the
    // local set.
    m_faded_neighbours.swap(current);
    RUK_CATCH("void cGame::fadeDragUnitNeighbours( cUnitPtr drag_unit )")
}

void cGame::showBuildTutorUnit(const String& ut_name)
{
    RUK_TRY
    const cUnitsConfig& units = *cUnitsConfig::getSingletonPtr();
    const UnitTypeId type = units.unitIntType(ut_name);
    // A hint from an earlier call is destroyed before its pointer is overwritten.
    if (m_build_tutor_unit)
        m_build_tutor_unit->destroy();
    m_build_tutor_unit = cUnit::createUnit(this, BUILD_HINT_ID, type, 0, Vector2::ZERO);
    m_build_tutor_unit->setState(US_IDLE, true);
    m_build_tutor_unit->m_locked_by = GHOST_LOCK;
    m_build_tutor_unit->setDeep(m_drag_unit_deep);
    m_build_tutor_unit->show();

    Vector2 pos = Vector2::ZERO;
    iTutorialManager& tutorial = *iTutorialManager::instance();
    const Int tip = tutorial.isTipShown() ? tutorial.currentTipId() : -1;
    Vector2 arrow_cell;
    if (isOneOf(tip, TIPS_WITH_BUILD_PLACE) && tutorial.getTipArrowCell(tip, arrow_cell))
        pos = cellCenterPoint(arrow_cell);

    // A position still at zero means the tip named no cell, so a plot is drawn at random instead.
    if (pos.squaredLength() < 1e-12f)
    {
        std::vector<cUnitPtr> free_plots;
        for (const cUnitPtr& cell : m_cells)
            if (cell->isFreePlot())
            {
                // Flooded plots join the draw without being highlighted; canBuildUnitHere has the
                // final say on each plot drawn.
                free_plots.push_back(cell);
                if (!cell->isFlooded())
                    cell->setState(US_PLAYER, true);
            }
        const cUnitTypePtr ut = units.getUnitType(type);
        while (!free_plots.empty())
        {
            const size_t r = static_cast<size_t>(randomInt(0, Int(free_plots.size())));
            const cUnitPtr cell = free_plots[r];
            if (canBuildUnitHere(cell->getCellPos(), ut))
            {
                pos = cellCenterPoint(cell->getCellPos());
                break;
            }
            // Dropping the rejected plot means it is not drawn again and the loop ends once all
            // have been tried.
            free_plots.erase(free_plots.begin() + long(r));
        }
    }
    m_build_tutor_unit->setPosition(pos);

    // The effect is created once and reused; finishDrag only stops and unlinks it.
    if (!m_build_tutor_flash)
    {
        m_build_tutor_flash = new cFlashEffect(m_level_ui);
        m_build_tutor_flash->loadXML(cXmlManager::getSingletonPtr()->getXml(BUILD_HINT_FLASH)->getXml());
    }
    // Linked anew on each call, because the hint unit it flashes has just been replaced.
    m_build_tutor_flash->setLinkedControl(m_build_tutor_unit->getCurrentState());
    m_build_tutor_flash->start();
    markFreePlots();
    RUK_CATCH("void cGame::showBuildTutorUnit( const String& ut_name )")
}
