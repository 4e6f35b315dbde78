#pragma once
#include "UI/Dialogs/cComposite.h"

// The modal box that shows one message with an OK button, laid out as a composite by
// "UI/MessageBox.xml" (the multi-line text "Text" and the text button "YesButton"). Built
// once and reused; the OK button takes clicks only between the end of the fade-in and
// the click that starts the fade-out.
class cMessageBox : public cComposite
{
public:
    typedef void (*tOnClose)(ruk::cView*);

    cMessageBox();

    void onAlphaShow() override;
    void onAlphaHide() override;

    void setText(const ruk::UTFString& text);
    void open();
    static void onOkBtn_s(ruk::cView* sender);

    // Called once after the box has faded out, then cleared.
    tOnClose m_onClose;

private:
    ruk::cView* m_covered;
};
