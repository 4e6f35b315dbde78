// The status a unit view shows, and the reach of a unit's side effects.
#include "UI/cSpecialProgress.h"
#include "Units/cUnit.h"
#include "Units/cUnitView.h"
#include "core/callStack.h"

using namespace ruk;

namespace
{
// The latest status shown wins; hiding one takes the icon away only while it shows it.
void changeStatus(cUnitView& view, eStatusIcons status, Bool show)
{
    if (!show)
    {
        view.hideStatusIcon(status);
        return;
    }
    if (view.getStatus() == status)
        return;
    view.hideStatusIcon(STATUS_NONE);
    view.setStatus(status);
}

Int whole(Float v) { return static_cast<Int>(v); }
}

void cUnitView::showDamagedIcon(Bool show) { changeStatus(*this, STATUS_DAMAGED, show); }

void cUnitView::showNoPowerIcon(Bool show) { changeStatus(*this, STATUS_NO_POWER, show); }

void cUnitView::showNoMoneyIcon(Bool show) { changeStatus(*this, STATUS_NO_MONEY, show); }

void cUnitView::showNoEcoIcon(Bool show) { changeStatus(*this, STATUS_NO_ECO, show); }

void cUnitView::hideStatusIcon(Int status)
{
    if (status == STATUS_NONE || status == m_status)
        m_status = STATUS_NONE;
}

// The icons' pictures come with the unit view's overlays.
void cUnitView::onResourcesChanged(cGameResources*)
{
    RUK_TRY
    if (m_specProgress)
        m_specProgress->updateActionButton();
    RUK_CATCH("void cUnitView::onResourcesChanged( cGameResources* res )")
}

Bool cUnitView::inSideEffectArea(const cUnitPtr& unit) const
{
    const Vector2& min = unit->getCellMin();
    const Vector2& max = unit->getCellMax();
    return !(whole(max.x) < whole(m_sideAreaMin.x) || whole(min.x) > whole(m_sideAreaMax.x) ||
             whole(max.y) < whole(m_sideAreaMin.y) || whole(min.y) > whole(m_sideAreaMax.y));
}
