#pragma once
#include "resources/cMask.h"
#include "ui/utils/cUI.h"
#include "ui/views/core/cPicture.h"
#include <OIS/OISMouse.h>
#include <set>

namespace ruk
{
// The base of every button: a four-state machine driven by the mouse, five callbacks
// fired at fixed points of it, a click and a hover sound, a hit test refined by an
// optional one-bit mask, an inactive look, and the top-most rule: among overlapping
// deep-processing buttons only the deepest one under the pointer reacts, and only
// one of them takes a press per UI frame. How a state looks is left to subclasses.
class cButtonPrototype : public cPicture
{
public:
    enum eButtonState : Int
    {
        BS_DISABLED = 0,
        BS_NORMAL = 1,
        BS_HOVERED = 2,
        BS_PRESSED = 3
    };
    // Receives the button; adapters of the owner forward to its member functions.
    typedef void (*tCallback)(cView*);

    explicit cButtonPrototype(cView* parent);
    // Clones a button read as a prototype; the copy always plays its sounds.
    cButtonPrototype(const cButtonPrototype& proto);
    ~cButtonPrototype() override;

    Int getKind() override;
    Int getType() override;
    void process() override;
    void loadXML(iXml* xml) override;
    void getDebugInfo(tDebugInfo& info) override;
    void showed() override;
    void hid() override;
    void enabled() override;
    void disabled() override;
    void setDeep(const Float& v) override;
    Bool pointInRect(const Vector2& point) override;

    virtual void setState(eButtonState state);
    // Shows the picture of a state; the prototype draws nothing of its own.
    virtual void setStatePicture(eButtonState state);
    virtual const tCallback& getOnUnclick() const { return m_on_unclick; }
    virtual void setOnUnclick(const tCallback& callback) { m_on_unclick = callback; }
    virtual const tCallback& getOnClick() const { return m_on_click; }
    virtual void setOnClick(const tCallback& callback) { m_on_click = callback; }
    virtual const tCallback& getOnRelease() const { return m_on_release; }
    virtual void setOnRelease(const tCallback& callback) { m_on_release = callback; }
    virtual const tCallback& getOnHover() const { return m_on_hover; }
    virtual void setOnHover(const tCallback& callback) { m_on_hover = callback; }
    virtual const tCallback& getOnUnhover() const { return m_on_unhover; }
    virtual void setOnUnhover(const tCallback& callback) { m_on_unhover = callback; }
    virtual const Bool& getSoundOnUnclick() const { return m_sound_on_unclick; }
    virtual void setSoundOnUnclick(const Bool& value) { m_sound_on_unclick = value; }
    virtual const Bool& getSoundEnabled() const { return m_sound_enabled; }
    virtual void setSoundEnabled(const Bool& value) { m_sound_enabled = value; }
    virtual void clicked();
    virtual void unclicked();
    virtual void hovered();
    virtual void unhovered();

    // The state, −1 until the first setState.
    eButtonState getState() const { return m_state; }
    const Bool& isInactive() const { return m_inactive; }
    void setInactive(const Bool& v);
    Bool isDeepProcessing() const { return m_deep_processing; }
    void setDeepProcessing(Bool v);
    // An empty name releases the mask.
    void setTextureMask(const String& name);
    void setTextureMask(const MaskPtr& mask);
    const MaskPtr& getTextureMask() const { return m_mask; }
    const String& getSoundClick() const { return m_sound_click; }
    void setSoundClick(const String& name) { m_sound_click = name; }
    const String& getSoundHover() const { return m_sound_hover; }
    void setSoundHover(const String& name) { m_sound_hover = name; }

    // Ends the top-most answer and the press of the current UI frame.
    static void resetTopDeepButton();
    // Cached for the rest of the UI frame once asked.
    static Bool isTopDeepButton(const cButtonPrototype* button, const Vector2& point);
    static cButtonPrototype* getTopDeepButton(const Vector2& point);
    static Bool hasTopDeepButton(const Vector2& point);
    static Bool isTopDeepButtonEnabled(const Vector2& point);
    // Among all deep-processing visible buttons, with no point test.
    static Bool isDeepestButton(const cButtonPrototype* button);

    static Bool mouseMoved(cView* view, const OIS::MouseEvent& evt);
    static Bool mousePressed(cView* view, const OIS::MouseEvent& evt, OIS::MouseButtonID id);
    static Bool mouseReleased(cView* view, const OIS::MouseEvent& evt, OIS::MouseButtonID id);

protected:
    // Whether the last mouse position is over the button.
    Bool isUnderPointer();

private:
    typedef std::set<cButtonPrototype*, renderLess> tDeepButtons;

    // A locked or inactive button neither takes a press nor a release.
    Bool ignoresClick();
    void fire(const tCallback& callback);
    void playSound(const String& name);
    // The mask's bit under a point already inside the rectangle.
    Bool maskHit(const Vector2& point);
    void joinDeepButtons();
    void leaveDeepButtons();

    static tDeepButtons& deepButtons();
    // The deepest member whose Deep beats the threshold and that accepts the point
    // (any member when no point is given).
    static cButtonPrototype* findDeepest(const Vector2* point);

    eButtonState m_state;
    tCallback m_on_unclick;
    tCallback m_on_hover;
    tCallback m_on_unhover;
    tCallback m_on_click;
    tCallback m_on_release;
    String m_sound_click;
    String m_sound_hover;
    MaskPtr m_mask;
    Bool m_is_mask;
    Bool m_sound_enabled;
    Bool m_sound_on_unclick;
    Bool m_deep_processing;
    Bool m_inactive;

    static cButtonPrototype* s_top_button;
    static Bool s_top_button_valid;
    static Bool s_press_taken;
};
}
