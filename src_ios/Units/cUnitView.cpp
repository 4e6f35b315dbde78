#include "Units/cUnitView.h"
#include "Units/cUnit.h"
#include "Units/cViewState.h"
#include "cGameConfig.h"
#include "cUIButton.h"
#include "cZoomObj.h"
#include "core/callStack.h"
#include "setAlphaRecursive.h"
#include <OgreException.h>
#include <cmath>

using namespace ruk;

cUnitView::cUnitView(cView*)
    : cView(nullptr), m_sort_mark(0), m_sort_index(0), m_current_state(nullptr), m_dimmed(false), m_moveOffset(0),
      m_positionOffset(Vector2::ZERO), m_cellMin(Vector2::ZERO), m_cellMax(Vector2::ZERO),
      m_sideAreaMin(Vector2::ZERO), m_sideAreaMax(Vector2::ZERO), m_statusOffset(Vector2::ZERO),
      m_progressOffset(Vector2::ZERO), m_rentProgressOffset(Vector2::ZERO), m_powerOffset(Vector2::ZERO),
      m_ecoOffset(Vector2::ZERO), m_ecoRentOffset(Vector2::ZERO), m_ecoPriceOffset(Vector2::ZERO),
      m_pplSideOffset(Vector2::ZERO), m_tipOffset(Vector2::ZERO), m_salutOffset(Vector2::ZERO),
      m_buildBtnOffset(Vector2::ZERO), m_cancelBtnOffset(Vector2::ZERO), m_dragOffset(Vector2::ZERO),
      m_status(STATUS_NONE), m_selected(false), m_position(Vector2::ZERO), m_deep(0), m_size(Vector2::ZERO),
      m_startBuildBtn(nullptr), m_cancelBuildBtn(nullptr), m_game_base(nullptr)
{
    hide();
    enable();
}

cUnitView::~cUnitView() {}

void cUnitView::destroy() {}

void cUnitView::setPosition(const Vector2& pos)
{
    m_position = pos + m_positionOffset;
    if (m_current_state)
        m_current_state->setPosition(m_position);
}

void cUnitView::setDeep(Float v)
{
    m_deep = v;
    if (m_current_state)
        m_current_state->setDeep(v);
}

void cUnitView::setAlphaChilds(Float v)
{
    if (m_current_state)
        setAlphaRecursive(m_current_state, v);
}

void cUnitView::initStates(Bool)
{
    RUK_TRY
    for (const auto& entry : m_states)
    {
        entry.second->setPosition(m_position);
        entry.second->applyPyroHack();
    }
    RUK_CATCH("void cUnitView::initStates( Bool use_only_zoom )")
}

Bool cUnitView::pointInRect(const Vector2& pnt, Bool for_drag) const
{
    if (!m_current_state)
        return false;
    if (!for_drag)
        return m_current_state->pointInRect(pnt);
    const cGameConfig* config = cGameConfig::getSingletonPtr();
    const Float k = (config ? config->drag_unit_size_k : 0) * cZoomObj::s_scale;
    const Vector2 half = m_current_state->getLargestPartSize() * k * 0.5f;
    const Vector2& centre = m_current_state->getPosition();
    return std::fabs(pnt.x - centre.x) <= half.x && std::fabs(pnt.y - centre.y) <= half.y;
}

void cUnitView::loadView(cUnitPtr unit)
{
    RUK_TRY
    if (m_wpUnit.lock())
        OGRE_EXCEPT(Ogre::Exception::ERR_INVALID_STATE, "The unit view is bound already", "cUnitView::loadView");
    m_wpUnit = unit;
    // Resources are counted, never drawn: they have no view file.
    if (!unit->isCategoryOf(CATEGORY_RES))
        loadXML(unit->unitType()->m_name);
    RUK_CATCH("void cUnitView::loadView( cUnitPtr unit )")
}

void cUnitView::onUnitUpgraded(cUnitPtr unit) { onStateChanged(unit, true); }

namespace
{
// Shows the button at the unit's position + offset and holds it; the unit must show a state.
void placeBuildButton(const cUnitView& view, cUIButton* btn, const Vector2& offset, cUIButton*& held)
{
    if (!view.getCurrentState())
        OGRE_EXCEPT(Ogre::Exception::ERR_INVALID_STATE, "The unit shows no state", "cUnitView::placeBuildButton");
    btn->setPosition(view.getPosition() + offset);
    btn->show();
    held = btn;
}
}

void cUnitView::setupStartBuildBtn(cUIButton* btn)
{
    RUK_TRY
    placeBuildButton(*this, btn, m_buildBtnOffset, m_startBuildBtn);
    RUK_CATCH("void cUnitView::setupStartBuildBtn( cUIButton* btn )")
}

void cUnitView::setupCancelBuildBtn(cUIButton* btn)
{
    RUK_TRY
    placeBuildButton(*this, btn, m_cancelBtnOffset, m_cancelBuildBtn);
    RUK_CATCH("void cUnitView::setupCancelBuildBtn( cUIButton* btn )")
}

void cUnitView::resetBuildButtons()
{
    if (m_startBuildBtn)
        m_startBuildBtn->hide();
    if (m_cancelBuildBtn)
        m_cancelBuildBtn->hide();
    m_startBuildBtn = nullptr;
    m_cancelBuildBtn = nullptr;
}

// The overlays that these operations show come with their own files; until then the
// unit's decisions reach them and nothing is drawn.
void cUnitView::updateDimmish() {}
void cUnitView::fadeNeighbours() {}
void cUnitView::stopFadeEffect() {}
void cUnitView::showNeighboursSideEffects(cUnitPtr) {}
void cUnitView::hideNeighboursSideEffect() {}
void cUnitView::processFeaturesAlpha(Float) {}
void cUnitView::updateNeighbours() {}
void cUnitView::startPowerOffEffect() {}
void cUnitView::stopPowerOffEffect() {}
void cUnitView::startFlyRentEffect(const Vector2&) {}
