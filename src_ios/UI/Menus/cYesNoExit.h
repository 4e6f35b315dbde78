#pragma once
#include "ui/views/core/cBack.h"
#include <OISKeyboard.h>

namespace ruk
{
class cTextAnimButton;
class cMultilineText;
class cPicture;
}

// The question whether to leave the game. The creator writes the two answers, hides it,
// fades it in and enables it; a button or Escape (no) answers, and the answer decides what
// becomes of the dialog. Three bee poses follow the pointer: at rest, over "no", over "yes".
class cYesNoExit : public ruk::cBack
{
public:
    typedef void (*tAnswer)(ruk::cView*);

    cYesNoExit();
    ~cYesNoExit() override;

    void loadXML(ruk::iXml* xml_doc) override;

    // Hides the dialog: the answer of a creator that wrote none.
    static void defaultOnSelect(ruk::cView* _self);
    static void onYesButton(ruk::cView* _sender);
    static void onNoButton(ruk::cView* _sender);
    static void onYesButtonHower(ruk::cView* _sender);
    static void onNoButtonHower(ruk::cView* _sender);
    static void onUnButtonHower(ruk::cView* _sender);
    static ruk::Bool onEscapeKey(ruk::cView* v, const OIS::KeyEvent& evt);

    tAnswer m_on_yes;
    tAnswer m_on_no;
    ruk::cTextAnimButton* m_yes_btn;
    ruk::cTextAnimButton* m_no_btn;
    ruk::cMultilineText* m_text;
    ruk::cPicture* m_bee0;
    ruk::cPicture* m_bee1;
    ruk::cPicture* m_bee2;

private:
    // Shows the one pose and hides the two others.
    void showBee(ruk::cPicture* pose);
    void answer(tAnswer answer);
    // Gives back the keys and the pointer to the views behind, once answered or gone.
    void releaseInput();
};
