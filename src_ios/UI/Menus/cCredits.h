#pragma once
#include "ui/views/core/cBack.h"
#include "ui/input/uiInputManager.h"
#include "utils/cSingleton.h"

namespace ruk
{
class cTextAnimButton;
class cTextLine;
}

// The credits: one text line per child of the layout's "Texts", the game's version and a
// return button. The return button or Escape closes the screen once: it fades out and
// goes away, and the main menu fades in again.
class cCredits : public ruk::cBack, public ruk::cSingleton<cCredits>
{
public:
    static const char* const LAYOUT;

    cCredits();
    ~cCredits() override;

    void loadXML(ruk::iXml* xml_doc) override;

    static void onOk(ruk::cView* _sender);
    static const ruk::cInputManagerUI::fKey onEscapeKey;
    void close();

    ruk::cTextAnimButton* m_returnButton;
    ruk::cTextLine* m_versionText;

private:
    // The fade-out has started: nothing closes the screen a second time.
    ruk::Bool m_closing;
};
