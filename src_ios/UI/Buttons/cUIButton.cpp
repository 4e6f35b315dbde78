/*
 * Adds two things to the shared button layer: a disabled look while inactive, and the tutorial's
 * gate before presses and releases.
 */
#include "UI/Buttons/cUIButton.h"
#include "Tutorial/TutorialGate.h"
#include "core/callStack.h"

using namespace ruk;

cUIButton::cUIButton(cView* parent) : cButtonT<cTextAnimButton>(parent) {}

cUIButton::cUIButton(const cUIButton& proto) : cButtonT<cTextAnimButton>(proto)
{
    RUK_TRY
    // The base showed the copied state before this class's look was in place.
    setStatePicture(getState());
    RUK_CATCH("cUIButton::cUIButton(const cUIButton& proto)")
}

void cUIButton::setStatePicture(eButtonState state)
{
    // Only the picture is swapped; getState() keeps the real state for active() to show again.
    RUK_TRY
    cButtonT<cTextAnimButton>::setStatePicture(m_active ? state : BS_DISABLED);
    RUK_CATCH("void cUIButton::setStatePicture(eButtonState state)")
}

void cUIButton::clicked()
{
    // The gate comes first, so a dropped press skips the workers check too.
    RUK_TRY
    if (isViewClickable(this))
        cButtonT<cTextAnimButton>::clicked();
    RUK_CATCH("void cUIButton::clicked()")
}

void cUIButton::unclicked()
{
    RUK_TRY
    if (isViewClickable(this))
        cButtonT<cTextAnimButton>::unclicked();
    RUK_CATCH("void cUIButton::unclicked()")
}
