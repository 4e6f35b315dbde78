#pragma once
#include "ui/views/widgets/cAnimButton.h"

namespace ruk
{
// A check box: an animated button whose click flips a Checked flag; a tick picture,
// a child of the button, is shown while it is checked.
class cCheckButton : public cAnimButton
{
public:
    // Receives the button and the new value of the flag.
    typedef void (*tToggleCallback)(cView*, Bool);

    explicit cCheckButton(cView* parent);
    // The copy has its own tick and no toggle callback until one is set.
    cCheckButton(const cCheckButton& proto);
    ~cCheckButton() override;

    Int getType() override;
    void process() override;
    void loadXML(iXml* xml) override;
    void getDebugInfo(tDebugInfo& info) override;
    void unclicked() override;

    virtual const tToggleCallback& getOnToggle() const { return m_on_toggle; }
    virtual void setOnToggle(const tToggleCallback& callback) { m_on_toggle = callback; }
    virtual const Bool& isChecked() const { return m_checked; }
    // Stores the flag only: no callback, and the tick follows at the next frame.
    virtual void setChecked(const Bool& checked) { m_checked = checked; }

    cPicture* getTick() const { return m_tick; }

private:
    void followTick();

    tToggleCallback m_on_toggle;
    cPicture* m_tick;
    Bool m_checked;
};
}
