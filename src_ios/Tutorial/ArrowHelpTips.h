#pragma once
#include "Tutorial/CommonHelpTips.h"

// A tip panel with an arrow picture that aims at a control; no control, no arrow.
class cArrowHelpTip : public cCommonHelpTip
{
public:
    explicit cArrowHelpTip(ruk::cView* parent);

    // The panel's layout, then "Arrow" and the attributes "PointedOffset", "ArrowOffset"
    // and "ArrowFrequency".
    void loadXML(ruk::iXml* xml) override;
    ruk::cControl* getPointedControl() override { return m_pointed_control; }

    // OK: the view stops, then the tutorial hears of it; a callback runs once.
    static void onOk(ruk::cView* btn);

    ruk::cControl* m_pointed_control;
    // The panel's position of the shown tip.
    ruk::Vector2 m_pos;
    ruk::Vector2 m_pointed_offset;
    ruk::Vector2 m_arrow_offset;
    ruk::cPicture* m_arrow;
    // The point the arrow aims at.
    ruk::Vector2 m_point;
    // The bobbing's speed, radians per second, and its phase.
    ruk::Float m_arrow_freq;
    ruk::Float m_arrow_phase;
};
