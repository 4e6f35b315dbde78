#pragma once
#include "ui/views/widgets/cTextButton.h"

namespace ruk
{
// An animated text button whose caption takes the colour, the multiplier and the offset
// from the button that its element gives for each button state.
class cTextAnimButton : public cTextButtonT<cAnimButton>
{
public:
    explicit cTextAnimButton(cView* parent);
    cTextAnimButton(const cTextAnimButton& button);

    Int getType() override;
    void setState(eButtonState state) override;
};
}
