/*
 * Draws one state of a unit as a picture with child parts and turns the mouse events of its button
 * parts into calls on the unit view. loadXml builds the part list that the other methods walk;
 * setForUnit then moves the state to the unit, shows the parts that fit its upgrade levels and
 * restarts the effects. A part's place is the state's position plus the part's own offset. Button
 * callbacks are static and find their state through the button's parent. Shaking is a separate
 * cycle: startShaking records base positions, process offsets from them, and stopShaking restores
 * them.
 */
#include "Units/cViewState.h"
#include "Interface/iGame.h"
#include "Units/cUnit.h"
#include "Units/cUnitsConfig.h"
#include "Units/unitPictureMask.h"
#include "UI/Buttons/cGameButton.h"
#include "Config/cGameConfig.h"
#include "Util/cZoomObj.h"
#include "core/callStack.h"
#include "core/iXml.h"
#include "core/log.h"
#include "ui/views/core/maskCovers.h"
#include "ui/views/widgets/cProgressFloat.h"
#include "ui/views/widgets/cPyroEffect.h"
#include "utils/fromString.h"
#include "utils/iTime.h"
#include <OgreException.h>
#include <algorithm>
#include <cmath>

using namespace ruk;

namespace
{
// Whether a part tied to a feature shows at the unit's level of it (0 none, 1 the first).
Bool fitsFeature(Int part_level, Bool strict, Int unit_level)
{
    // A strict part shows at exactly its own level: a part of level 2 is hidden on a unit of level
    // 3, where a part that is not strict stays. Level 0 in the description means untied, so a
    // strict part for units without the feature is marked -1 instead.
    if (strict)
        return part_level == unit_level || (part_level == -1 && unit_level == 0);
    return part_level <= unit_level;
}

void setVisible(cView* view, Bool visible)
{
    if (visible)
        view->show();
    else
        view->hide();
}

// T must be the class createPart wrapped for this part. Each cZoomObjT<T> is a distinct type, so
// with another T the cast gives null and the position is silently not set.
template <class T>
void setModelPosOf(cControl* view, const Vector2& pos)
{
    if (auto* field = dynamic_cast<cZoomObjT<T>*>(view))
        field->setModelPos(pos);
}

// What lies on the field to be cleared or picked up, small and scattered, takes the clicks
// all over its button, around its pieces too. A units table without one of these categories
// has no such unit.
Bool isScattered(const cUnit& unit)
{
    const cUnitsConfig& units = *cUnitsConfig::getSingletonPtr();
    const UnitCategoryId category = unit.unitType()->m_category_id;
    // findUnitCategory is used because unitIntCategory would throw for a category the table lacks.
    const auto scattered = [&](const char* name) { return units.findUnitCategory(name) == category; };
    return std::any_of(std::begin(GARBAGE_CATEGORIES), std::end(GARBAGE_CATEGORIES), scattered) ||
           scattered(CATEGORY_DISASTER) || scattered(CATEGORY_TREASURE);
}
}

cViewState::cViewState(cView* parent)
    : cPicture(parent), m_owner(parent), m_first_angle(0), m_end_angle(0), m_largest_part_size(Vector2::ZERO),
      m_shaking(false), m_shake_time(0), m_shake_amp(cGameConfig::loaded().shake_amp), m_shake_freq(cGameConfig::loaded().shake_freq),
      m_color_value(Color::White), m_press_handled(false)
{
}

cViewState::~cViewState() {}

// Null when the parent is not a unit view, so callers test the result before using it.
cUnitView* cViewState::owner() const { return dynamic_cast<cUnitView*>(m_owner); }

// Sets type only when it makes a part; for an unknown name it returns null and leaves type as it
// was. The type chosen here is what later static casts and setModelPos rely on, so it must match
// the class created beside it.
cControl* cViewState::createPart(const String& type_name, Int& type)
{
    if (type_name.empty() || type_name == "pic")
    {
        type = PART_PICTURE;
        return new cZoomObjT<cPicture>(this);
    }
    if (type_name == "abtn")
    {
        type = PART_BUTTON;
        return new cZoomObjT<cGameButton>(this);
    }
    if (type_name == "pyro")
    {
        type = PART_PYRO;
        return new cZoomObjT<cPyroEffect>(this);
    }
    if (type_name == "progress")
    {
        type = PART_PROGRESS;
        return new cZoomObjT<cProgressFloat>(this);
    }
    return nullptr;
}

void cViewState::loadXml(iXml* state_xml)
{
    RUK_TRY
    cPicture::loadXML(state_xml);
    m_sound_id = state_xml->getAttribute("SoundId");
    fromString(m_first_angle, state_xml->getAttribute("FirstStateAngle"));
    fromString(m_end_angle, state_xml->getAttribute("EndStateAngle"));

    m_parts.clear();
    const cUnitView* view = owner();
    const cUnitPtr unit = view ? view->getUnit() : cUnitPtr();
    // A shaped state takes clicks by its pictures, not by the whole button rectangle. With no unit
    // at hand the state counts as shaped.
    const Bool shaped = !unit || !isScattered(*unit);
    const UInt count = state_xml->getChildCount();
    m_parts.reserve(count);
    for (UInt i = 0; i < count; ++i)
    {
        iXml* part_xml = nullptr;
        if (!state_xml->getChild(i, part_xml))
            continue;
        sPart part;
        const String& type_name = part_xml->getAttribute("type");
        part.view = createPart(type_name, part.type);
        if (!part.view)
        {
            // A part the game cannot draw is left out rather than breaking the whole unit.
            logError(state_xml->getDocumentName() + ": the view state \"" + state_xml->getAttribute("Name") +
                     "\" has a part of the unknown type \"" + type_name + "\"; the part is left out");
            continue;
        }
        part.view->loadXML(part_xml);
        // Must follow the part's loadXML, which reads the texture the mask is looked up by.
        // Scattered units get no mask, as their whole button takes clicks.
        if (shaped && part.type == PART_PICTURE)
            part.mask = unitPictureMask(part.view->getTextureName());
        fromString(part.eco_level, part_xml->getAttribute("eco_up"));
        fromString(part.power_level, part_xml->getAttribute("power_up"));
        fromString(part.strict, part_xml->getAttribute("strict_up"));
        fromString(part.shake, part_xml->getAttribute("shake"));
        Float deep_offset = 0;
        fromString(deep_offset, part_xml->getAttribute("deep_offset"));
        fromString(part.pos_offset, part_xml->getAttribute("pos_offset"));

        // Placing after loadXML lets the state's position plus pos_offset decide where the part
        // stands, whatever position its own description set.
        placePart(part);
        part.view->setDeep(getDeep() + deep_offset);
        if (part.type == PART_BUTTON)
        {
            cGameButton* button = dynamic_cast<cGameButton*>(part.view);
            button->setOnClick(&cViewState::onPress);
            button->setOnUnclick(&cViewState::onClick);
            button->setOnHover(&cViewState::onHover);
            button->setOnUnhover(&cViewState::onUnHover);
            // The button is handed this state as its shape; takesPointAt holds the test of which
            // points belong to the pictures.
            if (shaped)
                button->setShape(this);
        }
        const Vector2& size = part.view->getSize();
        // Width and height are maximised separately: parts of 100x40 and 60x80 give 100x80, a size
        // neither part has.
        m_largest_part_size.x = std::max(m_largest_part_size.x, size.x);
        m_largest_part_size.y = std::max(m_largest_part_size.y, size.y);
        m_parts.push_back(part);
    }
    RUK_CATCH("void cViewState::loadXml( iXml* state_xml )")
}

// Returns the first button in the order of the description, or null for a state without one.
cControl* cViewState::clickTarget() const
{
    for (const sPart& part : m_parts)
        if (part.type == PART_BUTTON)
            return part.view;
    return nullptr;
}

Bool cViewState::isHovered() const
{
    for (const sPart& part : m_parts)
        if (part.type == PART_BUTTON &&
            static_cast<const cGameButton*>(part.view)->getState() == cButtonPrototype::BS_HOVERED)
            return true;
    return false;
}

void cViewState::placePart(const sPart& part)
{
    const Vector2 pos = getPosition() + part.pos_offset;
    cPyroEffect* pyro = part.type == PART_PYRO ? dynamic_cast<cPyroEffect*>(part.view) : nullptr;
    // An effect that uses its own offset has it switched off while the position is set, so that
    // pos is taken as it stands, and on again afterwards.
    if (pyro && pyro->getUseOffset())
    {
        pyro->setUseOffset(false);
        pyro->setPosition(pos);
        pyro->setUseOffset(true);
    }
    else
        part.view->setPosition(pos);
}

void cViewState::setForUnit(cUnitView* unit_view, Bool reset_anim)
{
    RUK_TRY
    cUnitPtr unit = unit_view->getUnit();
    if (!unit)
        OGRE_EXCEPT(Ogre::Exception::ERR_INVALID_STATE, "The unit of the view is gone", "cViewState::setForUnit");
    // The unit counts its upgrade levels from -1, while fitsFeature takes 0 as none: -1 becomes 0
    // and a first upgrade stored as 0 becomes 1.
    const Int eco = unit->m_eco_up_level + 1;
    const Int power = unit->m_power_up_level + 1;
    if (reset_anim)
        setAnimPosition(0);
    setPosition(unit_view->getPosition());
    setDeep(unit_view->getDeep());
    for (sPart& part : m_parts)
    {
        if (reset_anim)
            part.view->setAnimPosition(0);
        // Level 0 marks a part not tied to the feature, and its visibility is left alone.
        if (part.eco_level != 0)
            setVisible(part.view, fitsFeature(part.eco_level, part.strict, eco));
        // A part tied to both features shows as its power level says.
        if (part.power_level != 0)
            setVisible(part.view, fitsFeature(part.power_level, part.strict, power));
    }
    // Runs after setPosition above, since it places the effects from the state's current position.
    applyPyroHack();
    show();
    RUK_CATCH("void cViewState::setForUnit( cUnitView* unit_view, Bool reset_anim )")
}

// Restarts the effects from a reset emitter and places each one again after its start. With
// UsePyro off, effects are neither started nor moved here.
void cViewState::applyPyroHack()
{
    RUK_TRY
    if (!cGameConfig::loaded().UsePyro)
        return;
    for (const sPart& part : m_parts)
    {
        if (part.type != PART_PYRO)
            continue;
        cPyroEffect* pyro = static_cast<cPyroEffect*>(part.view);
        pyro->resetEmitter();
        pyro->start(true, 0, nullptr, nullptr);
        placePart(part);
    }
    RUK_CATCH("void cViewState::applyPyroHack()")
}

void cViewState::setModelPos(const Vector2& pos)
{
    // The state may have been created without the zoom wrapper; then the cast gives null and just
    // the parts receive their model positions.
    RUK_TRY
    if (auto* field = dynamic_cast<cZoomObjT<cViewState>*>(this))
        field->setModelPos(pos);
    for (const sPart& part : m_parts)
    {
        const Vector2 at = pos + part.pos_offset;
        switch (part.type)
        {
        case PART_BUTTON:
            setModelPosOf<cGameButton>(part.view, at);
            break;
        case PART_PYRO:
            setModelPosOf<cPyroEffect>(part.view, at);
            break;
        case PART_PROGRESS:
            setModelPosOf<cProgressFloat>(part.view, at);
            break;
        default:
            setModelPosOf<cPicture>(part.view, at);
        }
    }
    RUK_CATCH("void cViewState::setModelPos( const Vector2& pos )")
}

void cViewState::setDimmish(Bool is_dim)
{
    RUK_TRY
    Color color = Color::White;
    if (is_dim)
    {
        cUnitView* unit_view = owner();
        cUnitPtr unit = unit_view ? unit_view->getUnit() : cUnitPtr();
        // A unit without a player is tinted with the enemy colour. One that has a player, or a
        // view whose unit is gone, gets the ordinary dimmed colour.
        color = unit && !unit->getPlayer() ? cGameConfig::loaded().enemy_color : cGameConfig::loaded().dimmish_color;
    }
    setControlColor(color);
    RUK_CATCH("void cViewState::setDimmish( Bool is_dim )")
}

void cViewState::setControlColor(const Color& v)
{
    m_color_value = v;
    for (const sPart& part : m_parts)
        part.view->setColor(v);
}

void cViewState::setStateAngle(const Float& angle)
{
    if (getAngle() != angle)
        setAngle(angle);
}

void cViewState::playAnimations(Bool flag)
{
    setPlayAnimation(flag);
    // Buttons and pyro effects are passed over; the flag reaches the state's own picture and its
    // picture and progress parts.
    for (const sPart& part : m_parts)
        if (part.type == PART_PICTURE || part.type == PART_PROGRESS)
            part.view->setPlayAnimation(flag);
}

void cViewState::startShaking()
{
    if (cGameConfig::loaded().m_use_zoom)
        return;
    m_shaking = true;
    m_shake_time = 0;
    // The base is recorded for every part, not just those that shake, because stopShaking writes
    // it back to all of them.
    for (sPart& part : m_parts)
        part.shake_base = part.view->getPosition();
}

// Needs an earlier startShaking, as it moves the parts to the positions recorded there. Both
// return early under zoom, so the pair must run with the same m_use_zoom setting.
void cViewState::stopShaking()
{
    if (cGameConfig::loaded().m_use_zoom)
        return;
    m_shaking = false;
    for (const sPart& part : m_parts)
        part.view->setPosition(part.shake_base);
}

void cViewState::process()
{
    RUK_TRY
    cPicture::process();
    if (!m_shaking)
        return;
    m_shake_time += iTime::getSingletonPtr()->getLastFrameTime();
    const Float s = std::sin(m_shake_time * m_shake_freq);
    // Only the sign of the sine is used, so parts jump between two places instead of gliding. With
    // amplitude 2, frequency 10 and base x 50, time 0.1 gives sin(1) > 0 and x 52, and time 0.4
    // gives sin(4) < 0 and x 48.
    const Float offset = m_shake_amp * (s > 0 ? 1.0f : s < 0 ? -1.0f : 0.0f);
    // The offset is added to the recorded base, not to the current x, so it does not build up from
    // frame to frame. The current y is kept.
    for (const sPart& part : m_parts)
        if (part.shake)
            part.view->setPosition(Vector2(part.shake_base.x + offset, part.view->getPosition().y));
    RUK_CATCH("void cViewState::process()")
}

void cViewState::setFeaturesAlpha(const Float& v)
{
    // The test is for levels above 0, so a part marked -1 for one feature and untied to the other
    // keeps its alpha.
    for (const sPart& part : m_parts)
        if ((part.eco_level > 0 || part.power_level > 0) && part.view->isVisible())
            part.view->setAlpha(v);
}

void cViewState::updateProgressPics(const Float& cur_value, const Float& max_value)
{
    for (const sPart& part : m_parts)
    {
        if (part.type != PART_PROGRESS || !part.view->isVisible())
            continue;
        cProgressFloat* bar = static_cast<cProgressFloat*>(part.view);
        // The maximum goes in first: the first progressChanged still sees the old current value,
        // and the second sees both new ones.
        bar->m_max_value = max_value;
        bar->progressChanged();
        bar->m_current_value = cur_value;
        bar->progressChanged();
    }
}

void cViewState::processDestroyUnitEffect(const Float& cur_value, const Float& max_value)
{
    // A value of 25 out of 100 gives alpha 0.25, so the bars fade as the value falls. max_value
    // must not be zero.
    const Float alpha = cur_value / max_value;
    for (const sPart& part : m_parts)
        if (part.type == PART_PROGRESS && part.view->isVisible())
            part.view->setAlpha(alpha);
}

// The state's clickable area is that of its buttons, not of its own picture; without a button no
// point is inside.
Bool cViewState::pointInRect(const Vector2& pnt)
{
    for (const sPart& part : m_parts)
        if (part.type == PART_BUTTON && part.view->pointInRect(pnt))
            return true;
    return false;
}

Bool cViewState::takesPointAt(const Vector2& point) const
{
    Bool pictured = false;
    for (const sPart& part : m_parts)
    {
        if (part.type != PART_PICTURE || !part.view->isVisible())
            continue;
        pictured = true;
        // A picture without a mask takes its whole rectangle; with one, the point must also be
        // covered by the mask.
        if (part.view->pointInRect(point) && (!part.mask || maskCovers(*part.view, *part.mask, point)))
            return true;
    }
    // With no visible picture there is no outline to test, so every point is accepted and the
    // button keeps its full area.
    return !pictured;
}

// Throws for a null button or one with another kind of parent, so the handlers below use the
// result without a null test.
cViewState* cViewState::stateOf(cView* button)
{
    cViewState* state = button ? dynamic_cast<cViewState*>(button->getParent()) : nullptr;
    if (!state)
        OGRE_EXCEPT(Ogre::Exception::ERR_INVALID_STATE, "A unit's button has no view state", "cViewState");
    return state;
}

void cViewState::onPress(cView* _self)
{
    RUK_TRY
    cViewState* state = stateOf(_self);
    cUnitView* unit_view = state->owner();
    if (unit_view && unit_view->getStatus() == STATUS_RENT)
    {
        // Rent is collected on the press, and the flag makes the onClick that follows skip
        // clicked(), so one press does not do both.
        state->m_press_handled = true;
        if (cUnitPtr unit = unit_view->getUnit())
            unit->giveRent();
    }
    // The mouse state is reset on every press. onClick tests it again, so a state entered between
    // press and release suppresses the click.
    iGame::instance()->setMouseState(iGame::MOUSE_NONE);
    RUK_CATCH("void cViewState::onPress( cView* _self )")
}

void cViewState::onClick(cView* _self)
{
    RUK_TRY
    cViewState* state = stateOf(_self);
    cUnitView* unit_view = state->owner();
    if (unit_view && !state->m_press_handled && iGame::instance()->getMouseState() == iGame::MOUSE_NONE)
        unit_view->clicked();
    // Cleared whether or not the click was passed on, so a rent press blocks a single click and
    // the next one counts.
    state->m_press_handled = false;
    RUK_CATCH("void cViewState::onClick( cView* _self )")
}

void cViewState::onHover(cView* _self)
{
    RUK_TRY
    if (cUnitView* unit_view = stateOf(_self)->owner())
        unit_view->hovered();
    RUK_CATCH("void cViewState::onHover( cView* _self )")
}

void cViewState::onUnHover(cView* _self)
{
    RUK_TRY
    // A press sends an unhover first: the pointer has not left the unit.
    auto* button = dynamic_cast<cButtonPrototype*>(_self);
    if (button && button->getState() == cButtonPrototype::BS_PRESSED)
        return;
    if (cUnitView* unit_view = stateOf(_self)->owner())
        unit_view->unhovered();
    RUK_CATCH("void cViewState::onUnHover( cView* _self )")
}
