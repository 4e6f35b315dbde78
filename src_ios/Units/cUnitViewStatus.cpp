// The status icon over a unit: why it does not earn, or that its rent is ready; and the
// upgrade widget's button as the level's bag changes.
#include "Controllers/ActionItem.h"
#include "Interface/iGame.h"
#include "Tips/tipPlacement.h"
#include "UI/Hud/cGameUI.h"
#include "UI/Hud/cSpecialProgress.h"
#include "Units/cUnit.h"
#include "Units/cUnitView.h"
#include "Units/cViewState.h"
#include "Util/cZoomObj.h"
#include "core/callStack.h"
#include "ui/views/widgets/cTextAnimButton.h"
#include <cmath>

using namespace ruk;

namespace
{
// The most controls and tips a bubble keeps clear of.
const size_t FIELD_CONTROLS = 16;

// The latest status shown wins; hiding one takes the icon away only while it shows it.
void changeStatus(cUnitView& view, eStatusIcons status, const String cGameUI::*texture, Bool show)
{
    if (!show)
    {
        view.hideStatusIcon(status);
        return;
    }
    if (view.getStatus() == status)
        return;
    view.hideStatusIcon(STATUS_NONE);
    // Without the factory there is no level on the screen: the status is kept, not drawn.
    if (const cGameUI* factory = cGameUI::getSingletonPtr())
        view.showStatusIcon(factory->*texture);
    view.setStatus(status);
}
}

void cUnitView::showDamagedIcon(Bool show)
{
    RUK_TRY
    changeStatus(*this, STATUS_DAMAGED, &cGameUI::m_damaged_icon, show);
    RUK_CATCH("void cUnitView::showDamagedIcon( Bool show )")
}

void cUnitView::showNoPowerIcon(Bool show)
{
    RUK_TRY
    changeStatus(*this, STATUS_NO_POWER, &cGameUI::m_no_power_icon, show);
    RUK_CATCH("void cUnitView::showNoPowerIcon( Bool show )")
}

void cUnitView::showNoMoneyIcon(Bool show)
{
    RUK_TRY
    changeStatus(*this, STATUS_NO_MONEY, &cGameUI::m_no_money_icon, show);
    RUK_CATCH("void cUnitView::showNoMoneyIcon( Bool show )")
}

void cUnitView::showNoEcoIcon(Bool show)
{
    RUK_TRY
    changeStatus(*this, STATUS_NO_ECO, &cGameUI::m_bad_eco_icon, show);
    RUK_CATCH("void cUnitView::showNoEcoIcon( Bool show )")
}

void cUnitView::showStatusIcon(const String& icon_path)
{
    RUK_TRY
    const cGameUI* factory = cGameUI::getSingletonPtr();
    if (!factory)
        return;
    if (!m_statusIcon)
    {
        m_statusIcon = new cTextAnimButton(*factory->m_status_icon);
        m_statusIcon->setParent(this);
        m_statusIconSize = m_statusIcon->getSize();
    }
    // A layout that names no picture for the status leaves the prototype's.
    if (!icon_path.empty())
        m_statusIcon->setTextureByName(icon_path);
    m_statusIcon->setPosition(m_position + m_statusOffset);
    // While the controls leave it no place over the unit it waits hidden.
    if (!m_statusIconBlocked)
        m_statusIcon->show();
    m_statusIcon->setDeepProcessing(false);
    if (m_bubbleTime > 0)
    {
        m_statusIcon->setSize(Vector2::ZERO);
        m_statusIconSpeed = m_statusIconSize / m_bubbleTime;
        m_statusIconGrowing = true;
    }
    else
    {
        // Without a bubble time the icon shows at its full size at once.
        m_statusIcon->setSize(m_statusIconSize * cZoomObj::s_scale);
        m_statusIconGrowing = false;
    }
    RUK_CATCH("void cUnitView::showStatusIcon( const String& icon_path )")
}

void cUnitView::hideStatusIcon(Int status)
{
    RUK_TRY
    if (!(status == STATUS_NONE || status == m_status))
        return;
    if (m_statusIcon)
    {
        m_statusIcon->hide();
        m_statusIcon->setOnRelease(nullptr);
    }
    m_status = STATUS_NONE;
    RUK_CATCH("void cUnitView::hideStatusIcon( Int status )")
}

void cUnitView::onResourcesChanged(cGameResources*)
{
    RUK_TRY
    if (m_specProgress)
        m_specProgress->updateActionButton();
    RUK_CATCH("void cUnitView::onResourcesChanged( cGameResources* res )")
}

void cUnitView::processStatusIcon(Float dt)
{
    const Vector2 target = m_statusIconSize * cZoomObj::s_scale;
    if (m_statusIconGrowing)
    {
        const Vector2& size = m_statusIcon->getSize();
        if ((target - size).dotProduct(target) > 0)
            m_statusIcon->setSize(size + m_statusIconSpeed * dt);
        else
            m_statusIconGrowing = false;
    }
    const Vector2 place = m_position + m_statusOffset * cZoomObj::s_scale;
    Vector2 spot(std::floor(place.x), std::floor(place.y));
    // A bubble never covers a control nor sits under a tip: it moves aside, but only as far
    // as it still stands over its own unit, lest it be taken for a neighbour's. Where no
    // such place is clear it is hidden until the control or tip goes.
    cRect controls[FIELD_CONTROLS];
    const size_t count = iGame::instance()->fieldControlBoxes(controls, FIELD_CONTROLS);
    Bool blocked = false;
    if (count > 0)
    {
        const Vector2 half = m_statusIcon->getSize() / 2;
        const cRect home(spot - half, spot + half);
        spot += clearingMove(home, controls, count, bubbleRoom(home));
        blocked = !clearOf(cRect(spot - half, spot + half), controls, count);
    }
    m_statusIcon->setPosition(spot);
    if (blocked == m_statusIconBlocked)
        return;
    m_statusIconBlocked = blocked;
    if (m_status == STATUS_NONE)
        return;
    if (blocked)
    {
        m_statusIcon->hide();
        return;
    }
    m_statusIcon->show();
    // Back in step with the unit's fade.
    if (m_current_state)
        m_statusIcon->setAlpha(m_current_state->getAlpha());
}

cRect cUnitView::bubbleRoom(const cRect& home) const
{
    const cControl* target = m_current_state ? m_current_state->clickTarget() : nullptr;
    if (!target)
        return unboundedBox();
    // One bubble's height above its place, down over the unit's click target and no wider
    // than the two.
    const cRect above(home.left, 2 * home.top - home.bottom, home.right - home.left, home.bottom - home.top);
    return unite(unite(above, home), boxOf(target));
}

void cUnitView::setRentStatusIcon(const boost::shared_ptr<ActionItem>& action)
{
    RUK_TRY
    hideStatusIcon(STATUS_NONE);
    cGameUI* factory = cGameUI::getSingletonPtr();
    if (factory)
    {
        showStatusIcon(factory->m_rent_icon);
        m_statusIcon->setOnRelease(&cUnitView::onRentStatusHovered_s);
    }
    m_status = STATUS_RENT;
    m_wpRentAction = action;
    // The pointer already rests on the unit: the rent is collected at once.
    if (m_selected)
    {
        if (m_statusIcon)
            onRentStatusHovered_s(m_statusIcon);
        else
            requireUnit("cUnitView::setRentStatusIcon")->giveRent();
    }
    RUK_CATCH("void cUnitView::setRentStatusIcon( ActionItemPtr action )")
}

void cUnitView::onRentStatusHovered_s(cView* v)
{
    RUK_TRY
    cUnitView* view = v ? dynamic_cast<cUnitView*>(v->getParent()) : nullptr;
    if (!view)
        OGRE_EXCEPT(Ogre::Exception::ERR_INVALIDPARAMS, "The rent icon belongs to no unit",
                    "cUnitView::onRentStatusHovered_s");
    view->requireUnit("cUnitView::onRentStatusHovered_s")->giveRent();
    RUK_CATCH("void cUnitView::onRentStatusHovered_s( cView* v )")
}
