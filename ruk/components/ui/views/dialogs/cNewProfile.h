#pragma once
#include "ui/views/core/cBack.h"
#include "utils/cSingleton.h"
#include <OIS/OISKeyboard.h>

namespace ruk
{
class cTextAnimButton;
class cTextInput;

// The dialog that asks for the name of a first profile: a name field and an OK button
// (or Return) that make the typed name the current profile, creating it when it is new,
// then fade the dialog out and tell the owner. It has no way out without a name.
class cNewProfile : public cSingleton<cNewProfile>, public cBack
{
public:
    typedef void (*tUserOk)();

    explicit cNewProfile(const String& xml_file);
    ~cNewProfile() override;

    Int getType() override;
    // The background, then "NameEdit", "OkButton" and a text line per child of "Texts".
    // The dialog has no frame behind the name field: a "NameSubstrate" element is not
    // read.
    void loadXML(iXml* xml) override;
    void getDebugInfo(tDebugInfo& info) override;
    // Focuses the name field and binds Return to OK.
    void enabled() override;
    void disabled() override;

    Bool isNameEmpty() const;
    const UTFString& getName() const;
    void callUserOk();

    cTextAnimButton* getOkButton() const { return m_ok_button; }
    cTextInput* getNameEdit() const { return m_name_edit; }

    static void onOk(cView* parent);
    static void onNameChanged(cTextInput* edit);
    static Bool OnConfirmChar(const UInt& ch);
    // The key binding while enabled: Return runs onOk.
    static Bool onKey(cView* view, const OIS::KeyEvent& event);

    // Called after OK has closed the dialog; the owner sets it.
    tUserOk m_on_user_ok;

private:
    // Focus off and Return unbound.
    void release();

    cTextAnimButton* m_ok_button;
    cTextInput* m_name_edit;
};
}
