/*
 * Keeps the drawn side of a unit in step with the unit and moves its timed overlays on. loadView()
 * ties the view to its unit through a weak pointer and loads the type's view file. Position and
 * depth are stored in the view first and passed on to the shown state if there is one, so they can
 * be set before any state is shown. process() hands one frame time to each overlay step, and
 * destroy() takes the overlays down.
 */
#include "Units/cUnitView.h"
#include "Interface/iGame.h"
#include "UI/Hud/cGameUI.h"
#include "Units/cUnit.h"
#include "Units/cViewState.h"
#include "Units/unitOverlays.h"
#include "Config/cGameConfig.h"
#include "Effects/cSpriteAnimEffect.h"
#include "UI/Buttons/cUIButton.h"
#include "Util/cZoomObj.h"
#include "core/callStack.h"
#include "Util/setAlphaRecursive.h"
#include "ui/views/core/cPicture.h"
#include "utils/iTime.h"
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
      m_startBuildBtn(nullptr), m_cancelBuildBtn(nullptr), m_game_base(nullptr), m_statusIcon(nullptr),
      m_statusIconSize(Vector2::ZERO), m_statusIconSpeed(Vector2::ZERO), m_statusIconGrowing(false),
      m_statusIconBlocked(false), m_bubbleTime(0), m_powerProgress(nullptr), m_ecoProgress(nullptr), m_featuresAlpha(0),
      m_featuresAlphaSpeed(0), m_sideEffectTint(false), m_fadeDelay(0), m_fadeTimer(0), m_fadeSpeed(0),
      m_ecoRentIcon(nullptr), m_ecoRentAlpha(0), m_ecoRentAlphaSpeed(0), m_ecoRentShown(false),
      m_pplSideIcon(nullptr), m_pplSideAlpha(0), m_pplSideAlphaSpeed(0), m_pplSideShown(false), m_flyRent(nullptr),
      m_flyRentActive(false), m_flyRentVelX(0), m_flyRentVelY(0), m_flyRentTime(0), m_flyRentAccY(0),
      m_flyRentElapsed(0), m_flyRentStart(Vector2::ZERO), m_powerOffTime(0), m_powerOffChance(0), m_powerOffBlink(0)
{
    hide();
    enable();
    // Without a config the times and speeds stay 0. The fade speed is the alpha lost per unit of
    // time: going down to 0.4 in 0.5 gives (1 - 0.4) / 0.5 = 1.2.
    if (const cGameConfig* config = cGameConfig::getSingletonPtr())
    {
        m_bubbleTime = config->show_bubble_time;
        m_featuresAlphaSpeed = fadeInSpeed(config->feature_show_time);
        m_ecoRentAlphaSpeed = m_pplSideAlphaSpeed = fadeInSpeed(config->eco_rent_show_time);
        // Without a fade time the fade never runs.
        if (config->fade_time > 0)
            m_fadeSpeed = (1 - config->fade_alpha) / config->fade_time;
    }
}

cUnitView::~cUnitView() {}

void cUnitView::destroy()
{
    RUK_TRY
    deletePowerProgress();
    deleteEcoProgress();
    // A coin still on its way would stay frozen on the HUD.
    m_flyRentActive = false;
    // process() moves the coin as long as the flag is set, so the flag is cleared before the
    // picture goes.
    discardOverlay(m_flyRent);
    RUK_CATCH("void cUnitView::destroy()")
}

void cUnitView::process()
{
    RUK_TRY
    cView::process();
    // The base view is processed even without a running game, but the overlays stand still and
    // their timers keep their values.
    if (!iGame::isRunning())
        return;
    const Float dt = iTime::getSingletonPtr()->getLastFrameTime();
    processFade(dt);
    processFeaturesAlpha(dt);
    processEcoRentIcon(dt);
    processPplSideIcon(dt);
    // The steps above run each frame, while the ones from here on run only when their effect is
    // active.
    if (m_flyRentActive)
        processFlyingRent(dt);
    if (m_powerOffTime > 0)
        processPowerOffEffect(dt);
    if (m_statusIcon)
        processStatusIcon(dt);
    RUK_CATCH("void cUnitView::process()")
}

// The returned pointer keeps the unit alive while the caller works with it, which the weak link
// alone would not.
cUnitPtr cUnitView::requireUnit(const char* where) const
{
    cUnitPtr unit = getUnit();
    if (!unit)
        OGRE_EXCEPT(Ogre::Exception::ERR_INVALID_STATE, "The view has no unit", where);
    return unit;
}

void cUnitView::startSpriteEffect()
{
    RUK_TRY
    cGameUI* factory = cGameUI::getSingletonPtr();
    // Tested before the unit is asked for, so a view without a HUD returns quietly even when its
    // unit is gone.
    if (!factory || !factory->getLevelUI())
        return;
    cUnitPtr unit = requireUnit("cUnitView::startSpriteEffect");
    // With zoom on, the cast below relies on the unit having been created as a cZoomObjT<cUnit>.
    // Without zoom the view's own position serves, and the salute offset is added either way.
    const cGameConfig& config = cGameConfig::loaded();
    // The effect is placed by the zoom from a model point.
    const Vector2 place =
        (config.m_use_zoom ? static_cast<cZoomObjT<cUnit>*>(unit.get())->getModelPos() : m_position) + m_salutOffset;
    cZoomObjT<cSpriteAnimEffect>* effect = factory->createFireworksEffect(place);
    // The depth is taken relative to the shown state; with no state the effect keeps the depth it
    // was created with.
    if (m_current_state)
        effect->setDeep(m_current_state->getDeep() + config.units_pyro_deep_offset);
    effect->setStarted(true);
    effect->show();
    RUK_CATCH("void cUnitView::startSpriteEffect()")
}

// getPosition() returns the sum, not pos: (100, 50) with offset (0, -8) is kept as (100, 42).
// Feeding that result back in would add the offset twice.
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

// Unlike position and depth the alpha is not stored, so with no state shown the call has no
// effect.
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
        // setPosition() moves the shown state alone, so the hidden ones are brought to the current
        // place here.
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
    // The factor scales the whole box, which is then halved around the centre. A largest part of
    // 80 x 60 with factor 1.5 and scale 1 reaches 60 to each side and 45 up and down. Without a
    // config the box shrinks to the centre point.
    const Float k = (config ? config->drag_unit_size_k : 0) * cZoomObj::s_scale;
    const Vector2 half = m_current_state->getLargestPartSize() * k * 0.5f;
    const Vector2& centre = m_current_state->getPosition();
    return std::fabs(pnt.x - centre.x) <= half.x && std::fabs(pnt.y - centre.y) <= half.y;
}

// The unit must not be null, as its category is asked at once. The check looks for a living unit,
// so a view whose unit has gone can be bound again.
void cUnitView::loadView(cUnitPtr unit)
{
    RUK_TRY
    if (m_wpUnit.lock())
        OGRE_EXCEPT(Ogre::Exception::ERR_INVALID_STATE, "The unit view is bound already", "cUnitView::loadView");
    // Bound before the file is loaded, so getUnit() already answers during the loading.
    m_wpUnit = unit;
    // Resources are counted, never drawn: they have no view file.
    if (!unit->isCategoryOf(CATEGORY_RES))
        loadXML(unit->unitType()->m_name);
    RUK_CATCH("void cUnitView::loadView( cUnitPtr unit )")
}

// Takes the same path as a state change, with the animation reset asked for.
void cUnitView::onUnitUpgraded(cUnitPtr unit) { onStateChanged(unit, true); }

namespace
{
// Shows the button at the unit's position + offset and holds it; the unit must show a state.
void placeBuildButton(const cUnitView& view, cUIButton* btn, const Vector2& offset, cUIButton*& held)
{
    // Checked before the button is touched, so a refused call leaves the button and the held
    // pointer as they were.
    if (!view.getCurrentState())
        OGRE_EXCEPT(Ogre::Exception::ERR_INVALID_STATE, "The unit shows no state", "cUnitView::placeBuildButton");
    // The place is worked out once; setPosition() does not carry the button along, so a moved unit
    // needs the setup call again.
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

// Hides the buttons and forgets them without deleting, as they belong to the level. The null
// checks allow a call when one or both were never set, or a second call in a row.
void cUnitView::resetBuildButtons()
{
    if (m_startBuildBtn)
        m_startBuildBtn->hide();
    if (m_cancelBuildBtn)
        m_cancelBuildBtn->hide();
    m_startBuildBtn = nullptr;
    m_cancelBuildBtn = nullptr;
}
