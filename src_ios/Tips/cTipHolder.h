#pragma once
#include "ui/views/core/cView.h"

// A plain view that the tooltips put under a button to hold a tip there, so that the tip
// moves and hides with the button. The tip is never deleted with the button: when the
// button goes, the holder hides the tip, which makes it a root view again. An emptied
// holder goes by itself.
class cTipHolder : public ruk::cView
{
public:
    explicit cTipHolder(ruk::cView* anchor);
    ~cTipHolder() override;

    void removeChild(ruk::cView* child) override;

private:
    ruk::Bool m_dying;
};
