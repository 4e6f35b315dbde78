#include "Interface/iGame.h"
#include "Units/cUnit.h"
#include "Units/cUnitView.h"
#include "Units/cViewState.h"
#include "Config/cGameSounds.h"
#include "core/callStack.h"
#include "core/log.h"
#include <OgreException.h>

using namespace ruk;

namespace
{
// How long a state's sound keeps quiet after it played.
const Float STATE_SOUND_SILENCE = 0.5f;
}

cViewState* cUnitView::findState(Int state_index)
{
    if (state_index <= US_HIDDEN || state_index >= US_STATES_COUNT)
        return nullptr;
    cUnitPtr unit = getUnit();
    const Int up_level = unit ? unit->upgradeLevel() : -1;
    if (up_level < 0 || up_level >= static_cast<Int>(m_up_table.size()))
        return nullptr;
    const String& name = m_up_table[up_level][state_index];
    // An empty cell names no state.
    if (name.empty())
        return nullptr;
    auto found = m_states.find(name);
    return found == m_states.end() ? nullptr : found->second;
}

void cUnitView::releaseHover()
{
    // A hidden button sends no unhover: what the hover showed (the units in front faded, the
    // previews on the houses around) would stay when the pointer moves on.
    if (m_current_state && m_current_state->isHovered())
        unhovered();
}

void cUnitView::onStateChanged(cUnitPtr unit, Bool reset_anim)
{
    RUK_TRY
    if (!unit)
        OGRE_EXCEPT(Ogre::Exception::ERR_INVALIDPARAMS, "No unit", "cUnitView::onStateChanged");
    const Int state = unit->getState();
    if (state == US_NONE)
        return;
    if (state == US_HIDDEN)
    {
        releaseHover();
        hide();
        return;
    }
    cViewState* visual_state = findState(state);
    if (!visual_state)
    {
        // The view keeps what it shows rather than losing the unit from the field.
        logError("the unit type \"" + unit->unitType()->m_name + "\" names no view state for upgrade level " +
                 std::to_string(unit->upgradeLevel()) + " and state \"" + UNIT_STATE_NAMES[state] +
                 "\"; the unit keeps its look");
        return;
    }
    if (visual_state != m_current_state && m_current_state)
    {
        releaseHover();
        m_current_state->hide();
        m_current_state = nullptr;
    }
    visual_state->setForUnit(this, reset_anim);
    m_current_state = visual_state;
    updateDimmish();
    show();
    cGameSounds* sounds = cGameSounds::getSingletonPtr();
    if (!visual_state->getSoundId().empty() && sounds && iGame::instance()->isActive())
        sounds->playSingle(visual_state->getSoundId(), STATE_SOUND_SILENCE, 0);
    RUK_CATCH("void cUnitView::onStateChanged( cUnitPtr unit, Bool reset_anim )")
}
