#pragma once
#include "Tips/cTipTags.h"
#include "Tips/tipFade.h"
#include "ui/views/core/cPicture.h"

class cChildTip;

// The tooltip panel beside a unit or a tool button: placed beside its anchor point (to
// the left or above, mirrored, past the configured flip point), it fades in after a
// delay with its tagged texts and pictures and the column of rows of its child tip.
// Setting it hiding takes it away at once.
class cTip : public ruk::cPicture, public cTipTags
{
public:
    // The tooltips make it without a parent.
    explicit cTip(ruk::cView* parent);
    ~cTip() override;

    // The delay, then the fade.
    void process() override;
    // The picture's attributes, "Offset", "ShowDelay", "ShowTime", "Texts", "Pics" and
    // "ChildTip"; ends hidden at alpha 0, whatever "Visible" says. The element must
    // enable the tip: nothing else does.
    void loadXML(ruk::iXml* xml_doc) override;

    // Places the tip beside the anchor point.
    void updatePos(const ruk::Vector2& _pos);
    // Starts showing a hidden tip: the delay from the start, at alpha 0. A visible tip
    // goes on as it is. The child tip lays its rows out against the tip's place.
    void setShowing();
    // Hides the tip at once, hands the child tip's rows back and makes it a root view.
    void setHiding();

    cChildTip* getChildTip() const { return m_child_tip; }
    const ruk::Vector2& getOffset() const { return m_offset; }

private:
    // A child view.
    cChildTip* m_child_tip;
    ruk::Vector2 m_offset;
    sTipFade m_fade;
};
