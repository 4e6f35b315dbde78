/*
 * Shows a button's states as still frames of one animation. The base class handles the button
 * states; this class maps each state to a frame index read from the layout and sets that frame
 * whenever a state picture is asked for.
 */
#include "ui/views/widgets/cAnimButton.h"
#include "core/callStack.h"
#include "core/iXml.h"
#include "utils/fromString.h"

namespace ruk
{
cAnimButton::cAnimButton(cView* parent)
    : cButtonPrototype(parent), m_frame_normal(0), m_frame_pressed(0), m_frame_hover(0), m_frame_disabled(0)
{
}

cAnimButton::cAnimButton(const cAnimButton& proto)
    : cButtonPrototype(proto), m_frame_normal(proto.m_frame_normal), m_frame_pressed(proto.m_frame_pressed),
      m_frame_hover(proto.m_frame_hover), m_frame_disabled(proto.m_frame_disabled)
{
}

cAnimButton::~cAnimButton() {}

Int cAnimButton::getType() { return VIEW_TYPE_ANIM_BUTTON; }

// A value outside the four states gives frame 0.
UInt cAnimButton::getStateFrame(eButtonState state) const
{
    switch (state)
    {
    case BS_DISABLED: return m_frame_disabled;
    case BS_NORMAL: return m_frame_normal;
    case BS_HOVERED: return m_frame_hover;
    case BS_PRESSED: return m_frame_pressed;
    }
    return 0;
}

void cAnimButton::setStatePicture(eButtonState state)
{
    RUK_TRY
    if (state >= BS_DISABLED && state <= BS_PRESSED)
        setAnimFrame(getStateFrame(state));
    markChanged();
    RUK_CATCH("void cAnimButton::setStatePicture(eButtonState _state)")
}

void cAnimButton::loadXML(iXml* xml)
{
    RUK_TRY
    cButtonPrototype::loadXML(xml);
    fromString(m_frame_normal, xml->getAttribute("FrameNormal"));
    fromString(m_frame_pressed, xml->getAttribute("FramePressed"));
    fromString(m_frame_hover, xml->getAttribute("FrameHover"));
    fromString(m_frame_disabled, xml->getAttribute("FrameDisabled"));
    // The frames are pictures of states, never an animation that rolls.
    setPlayAnimation(false);
    // The state follows isEnabled(), but the picture also follows isInactive(). With FrameNormal 0
    // and FrameDisabled 3, a button that is enabled but inactive is put in BS_NORMAL and still
    // shows frame 3.
    const eButtonState state = isEnabled() ? BS_NORMAL : BS_DISABLED;
    setState(state);
    // The view attributes may have set this state already, before the frames were
    // read (a hidden or disabled element, a copy of a prototype): show its new frame.
    setStatePicture(isInactive() ? BS_DISABLED : state);
    RUK_CATCH("void cAnimButton::loadXML(iXML* xml_doc)")
}

void cAnimButton::getDebugInfo(tDebugInfo& info)
{
    cButtonPrototype::getDebugInfo(info);
    info["Type"] = std::to_string(VIEW_TYPE_ANIM_BUTTON);
    info["Frame_normal"] = std::to_string(m_frame_normal);
    info["Frame_pressed"] = std::to_string(m_frame_pressed);
    info["Frame_hover"] = std::to_string(m_frame_hover);
    info["Frame_disable"] = std::to_string(m_frame_disabled);
}
}
