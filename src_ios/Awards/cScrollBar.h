#pragma once
#include "ui/views/widgets/cScrollBox.h"
#include <OIS/OISMouse.h>

class cUIButton;

// A slider with a step button at each end; while it is enabled the mouse wheel steps it
// too, wherever the pointer is: up is the left button's step, down the right one's. A
// step moves the value by one within the range and tells the owner.
class cScrollBar : public ruk::cScrollBox
{
public:
    explicit cScrollBar(ruk::cView* parent);
    ~cScrollBar() override;

    // The slider's layout, then the children "LeftBtn" and "RightBtn".
    void loadXML(ruk::iXml* xml_doc) override;
    void enabled() override;
    void disabled() override;
    // The bar, its knob and both buttons.
    void setAlpha(const ruk::Float& v) override;

    cUIButton* getLeftBtn() const { return m_left_btn; }
    cUIButton* getRightBtn() const { return m_right_btn; }

    static void s_onLeftClick(ruk::cView* btn);
    static void s_onRightClick(ruk::cView* btn);
    static bool s_mouseWheelScroll(ruk::cView* view, const OIS::MouseEvent& evt);

private:
    // Moves the value by the step within the range and tells the owner.
    void step(ruk::Float delta);
    void unbindWheel();

    cUIButton* m_left_btn;
    cUIButton* m_right_btn;
};
