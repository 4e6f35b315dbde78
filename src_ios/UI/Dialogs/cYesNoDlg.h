#pragma once
#include "UI/Dialogs/cComposite.h"
#include <OIS/OISKeyboard.h>

namespace ruk
{
class cTextAnimButton;
}

// The game's yes/no question: a text with a yes and a no button laid out by
// "UI/YesNo.xml". It fades in, takes one answer (a button press or Escape, which means
// no), fades out and then calls the answer function of the caller. The first answer
// stands: what comes after it until the fade-out ends changes nothing.
class cYesNoDlg : public cComposite
{
public:
    typedef void (*tAnswer)(ruk::cView*);
    static const char* const LAYOUT;

    cYesNoDlg();
    ~cYesNoDlg() override;

    void onAlphaShow() override;
    void onAlphaHide() override;

    // Lays the question out at once.
    void setText(const ruk::UTFString& txt);
    // Fades the dialog in (the buttons change places when swap is set) and gives it the
    // player's attention. The buttons and Escape answer once the fade-in has ended.
    void open(ruk::Bool swap);

    static void onOkBtn_s(ruk::cView* v);
    static void onCancelBtn_s(ruk::cView* v);
    static bool onExit(ruk::cView* view, const OIS::KeyEvent& evt);

    ruk::cTextAnimButton* yesButton();
    ruk::cTextAnimButton* noButton();

    // Called with the dialog after the fade-out, by the answer; set by the caller.
    tAnswer m_on_yes;
    tAnswer m_on_no;
    // The answer given: true yes, false no.
    ruk::Bool m_result;

private:
    void answer(ruk::Bool yes);
    void unbindExit();

    ruk::Bool m_answered;
};
