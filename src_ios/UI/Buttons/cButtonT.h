#pragma once
// The layer the game puts over the engine's animated buttons: an "Active" switch (an
// inactive button takes no press and no release and plays no sound, while its hover
// states still change), its own mouse binding while enabled, and two quiet hover
// reactions for deep buttons that overlap: the top one keeps its hover callback on
// every move, the covered one goes back to normal without any callback.
#include "ui/views/widgets/cAnimButton.h"
#include "ui/views/widgets/cTextAnimButton.h"
#include <OIS/OISMouse.h>

template <class T>
class cButtonT : public T
{
public:
    typedef ruk::cButtonPrototype::eButtonState eButtonState;

    explicit cButtonT(ruk::cView* parent);
    cButtonT(const cButtonT& proto);
    ~cButtonT() override;

    // The engine button's attributes, then "Active" (absent: unchanged).
    void loadXML(ruk::iXml* xml_doc) override;
    void enabled() override;
    void disabled() override;
    // Only an active button reacts to a press or a release.
    void clicked() override;
    void unclicked() override;

    virtual const ruk::Bool& isHoverLocked() const { return m_hoverLocked; }
    virtual void setHoverLocked(const ruk::Bool& locked) { m_hoverLocked = locked; }
    // The hovered state and the hover callback, without the sound.
    virtual void hoveredEx();
    // The normal state, without any callback.
    virtual void unhoveredEx();

    // The look follows at once; an inactive button is silent.
    void active(ruk::Bool flag);
    ruk::Bool isActive() const { return m_active; }

    static ruk::Bool mouseMoved(ruk::cView* _this, const OIS::MouseEvent& evt);
    // Takes or drops the hover as if the pointer had just moved to where it rests.
    void pointerCheck();

protected:
    ruk::Bool m_active;
    // While set the button ignores mouse moves.
    ruk::Bool m_hoverLocked;
};

extern template class cButtonT<ruk::cTextAnimButton>;
extern template class cButtonT<ruk::cAnimButton>;
