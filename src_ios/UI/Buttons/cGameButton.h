#pragma once
#include "UI/Buttons/cButtonT.h"
#include "Util/cZoomObj.h"

// The button parts of unit view states: an animated button with the "Active" switch and
// no look of its own for it; it lives on the field as a cZoomObjT<cGameButton>.
class cGameButton : public cButtonT<ruk::cAnimButton>
{
public:
    explicit cGameButton(ruk::cView* parent) : cButtonT<ruk::cAnimButton>(parent) {}
};
