#pragma once
#include "ui/views/cAlphaBack.h"

namespace ruk
{
class cMultilineText;
class cAnimButton;
}

// The modal box that shows one message with an OK button ("UI/MessageBox.xml": the text
// "Text" and the button "YesButton"). Built once and reused; the OK button takes clicks
// only between the end of the fade-in and the click that starts the fade-out.
class cMessageBox : public ruk::cAlphaBack
{
public:
    typedef void (*tOnClose)(ruk::cView*);

    cMessageBox();

    void loadXML(ruk::iXml* xml_doc) override;
    void onAlphaShow() override;
    void onAlphaHide() override;

    void setText(const ruk::UTFString& text);
    void open();
    static void onOkBtn_s(ruk::cView* sender);

    // Called once after the box has faded out, then cleared.
    tOnClose m_onClose;
    ruk::cMultilineText* getText() const { return m_text; }
    ruk::cAnimButton* getYesButton() const { return m_yes; }

private:
    ruk::cView* m_covered;
    ruk::cMultilineText* m_text;
    ruk::cAnimButton* m_yes;
};
