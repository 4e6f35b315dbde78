#pragma once
#include "ui/input/uiInputManager.h"
#include "ui/views/core/cBack.h"

namespace ruk
{
class cMultilineText;
class cTextAnimButton;
}

// A small modal notice with the text of "UI/SystemMessage.xml" and one OK button. OK or
// Escape closes it once: the opener's close function runs with the view the opener
// named, and the notice goes to the deferred deletion. Escape is bound only while the
// notice is enabled.
class cSystemMessage : public ruk::cBack
{
public:
    typedef void (*tOnClose)(ruk::cView*);
    static const char* const LAYOUT;

    cSystemMessage();
    ~cSystemMessage() override;

    void loadXML(ruk::iXml* xml_doc) override;
    void enabled() override;
    void disabled() override;

    static void onOkButton(ruk::cView* _sender);
    static const ruk::cInputManagerUI::fKey onEscapeKey;

    // Set by the opener.
    tOnClose m_on_close;
    ruk::cView* m_close_arg;
    ruk::cMultilineText* m_text;
    ruk::cTextAnimButton* m_ok_btn;
    ruk::Bool m_closed;

private:
    void close();
};
