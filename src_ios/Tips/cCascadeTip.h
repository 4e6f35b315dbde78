#pragma once
#include "Tips/cToolTip.h"

// A tool tip that brings a second tool tip, its child, a fixed time after it was asked
// to show; the child sits at the cascade's place plus the child's own offset, never
// flipped.
class cCascadeTip : public cToolTip
{
public:
    // The tooltips make it without a parent; the child tip is made under it.
    explicit cCascadeTip(cToolTip* _parent);

    // The tool tip's delay, then the child's countdown.
    void process() override;
    // The tool tip's layout, "ChildShowDelay" and the child "ChildTip" (a tool tip's
    // layout); the child ends hidden.
    void loadXML(ruk::iXml* xml_doc) override;
    void updatePos(const ruk::Vector2& _pos) override;
    // A hidden cascade starts the child's countdown with its own delay; a visible one
    // goes on as it is. A ChildShowDelay of 0 or less never brings the child.
    void setShowing() override;
    // Hides the child too and cancels its countdown.
    void setHiding() override;

    cToolTip* getChildTip() const { return m_child_tip; }

private:
    // A child view.
    cToolTip* m_child_tip;
    ruk::Float m_child_show_delay;
    // Time left before the child shows; 0 when none is pending.
    ruk::Float m_child_delay;
};
