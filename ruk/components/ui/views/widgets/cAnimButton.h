#pragma once
#include "ui/views/widgets/cButtonPrototype.h"

namespace ruk
{
// A button whose four states are frames of one texture laid out as a frame grid:
// a state change only moves the shown frame.
class cAnimButton : public cButtonPrototype
{
public:
    explicit cAnimButton(cView* parent);
    cAnimButton(const cAnimButton& proto);
    ~cAnimButton() override;

    Int getType() override;
    void loadXML(iXml* xml) override;
    void getDebugInfo(tDebugInfo& info) override;
    void setStatePicture(eButtonState state) override;

    // The frame shown in a state; 0 for a value that is no state.
    UInt getStateFrame(eButtonState state) const;

private:
    UInt m_frame_normal;
    UInt m_frame_pressed;
    UInt m_frame_hover;
    UInt m_frame_disabled;
};
}
