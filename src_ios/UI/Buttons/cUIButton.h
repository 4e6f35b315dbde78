#pragma once
#include "UI/Buttons/cButtonT.h"

// The game's standard text button. While inactive it shows its disabled frame in every
// state; while the tutorial names other views, its presses and releases are dropped.
class cUIButton : public cButtonT<ruk::cTextAnimButton>
{
public:
    explicit cUIButton(ruk::cView* parent);
    cUIButton(const cUIButton& proto);

    void setStatePicture(eButtonState state) override;
    void clicked() override;
    void unclicked() override;
};
