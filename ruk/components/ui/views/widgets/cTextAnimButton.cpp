/*
 * Applies the caption's colour, multiplier and offset for each new button state, indexing the
 * per-state arrays only after isButtonState has accepted the state.
 */
#include "ui/views/widgets/cTextAnimButton.h"
#include "core/callStack.h"

namespace ruk
{
cTextAnimButton::cTextAnimButton(cView* parent) : cTextButtonT<cAnimButton>(parent) {}

cTextAnimButton::cTextAnimButton(const cTextAnimButton& button) : cTextButtonT<cAnimButton>(button) {}

Int cTextAnimButton::getType() { return VIEW_TYPE_TEXT_ANIM_BUTTON; }

void cTextAnimButton::setState(eButtonState state)
{
    RUK_TRY
    cTextButtonT<cAnimButton>::setState(state);
    if (!isButtonState(state))
        return;
    m_btn_text->setColor(m_btn_text->m_state_colors[state]);
    m_btn_text->setMultiplier(m_btn_text->m_state_multipliers[state]);
    // Counted from the button's position each time, so the offsets of successive states do not add
    // up.
    if (!m_use_text_position)
        m_btn_text->setPosition(getPosition() + m_btn_text->m_state_offsets[state]);
    RUK_CATCH("void cTextAnimButton::setState(eButtonState _state)")
}
}
