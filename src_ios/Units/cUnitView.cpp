#include "Units/cUnitView.h"
#include "Units/cUnit.h"
#include "core/callStack.h"
#include <OgreException.h>

using namespace ruk;

cUnitView::cUnitView(cView*)
    : cView(nullptr), m_sort_mark(0), m_sort_index(0), m_current_state(nullptr), m_dimmed(false), m_moveOffset(0),
      m_positionOffset(Vector2::ZERO), m_cellMin(Vector2::ZERO), m_cellMax(Vector2::ZERO),
      m_sideAreaMin(Vector2::ZERO), m_sideAreaMax(Vector2::ZERO), m_statusOffset(Vector2::ZERO),
      m_progressOffset(Vector2::ZERO), m_rentProgressOffset(Vector2::ZERO), m_powerOffset(Vector2::ZERO),
      m_ecoOffset(Vector2::ZERO), m_ecoRentOffset(Vector2::ZERO), m_ecoPriceOffset(Vector2::ZERO),
      m_pplSideOffset(Vector2::ZERO), m_tipOffset(Vector2::ZERO), m_salutOffset(Vector2::ZERO),
      m_buildBtnOffset(Vector2::ZERO), m_cancelBtnOffset(Vector2::ZERO), m_dragOffset(Vector2::ZERO), m_status(-1),
      m_selected(false), m_position(Vector2::ZERO), m_deep(0), m_size(Vector2::ZERO), m_startBuildBtn(nullptr),
      m_cancelBuildBtn(nullptr), m_game_base(nullptr)
{
    hide();
    enable();
}

cUnitView::~cUnitView() {}

void cUnitView::destroy() {}

void cUnitView::setPosition(const Vector2& pos) { m_position = pos + m_positionOffset; }

void cUnitView::loadView(cUnitPtr unit)
{
    RUK_TRY
    if (m_wpUnit.lock())
        OGRE_EXCEPT(Ogre::Exception::ERR_INVALID_STATE, "The unit view is bound already", "cUnitView::loadView");
    m_wpUnit = unit;
    RUK_CATCH("void cUnitView::loadView( cUnitPtr unit )")
}

// The view states, icons and effects that these operations show come with the unit
// view's pictures; until then the unit's decisions reach them and nothing is drawn.
void cUnitView::onStateChanged(cUnitPtr, Bool) {}
void cUnitView::onUnitUpgraded(cUnitPtr) {}
void cUnitView::initStates() {}
void cUnitView::updateDimmish() {}
void cUnitView::updateNeighbours() {}
void cUnitView::startPowerOffEffect() {}
void cUnitView::stopPowerOffEffect() {}
void cUnitView::startFlyRentEffect(const Vector2&) {}
void cUnitView::createSpecialProgress(Bool) {}
void cUnitView::deleteSpecialProgress() {}
void cUnitView::setSpecialProgressValue(Float) {}
