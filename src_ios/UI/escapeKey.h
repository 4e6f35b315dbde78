#pragma once
// The Escape key of a dialog that it closes. The dialog binds the handler while Escape may
// close it and unbinds it when it goes; the handler runs the dialog's own close step.
#include "core/callStack.h"
#include "ui/input/uiInputManager.h"
#include <OIS/OISKeyboard.h>

// Binds the handler to the dialog, once; nothing without the UI's input.
void bindEscape(ruk::cView* dialog, ruk::cInputManagerUI::fKey handler);
// Unbinds it; nothing when it is not bound or without the UI's input.
void unbindEscape(ruk::cView* dialog, ruk::cInputManagerUI::fKey handler);

// The handler of a Dialog that Escape closes with CLOSE. Another key goes on to the views
// behind, unless the dialog takes every key while it is bound (TAKES_EVERY_KEY).
template <class Dialog, void (Dialog::*CLOSE)(), ruk::Bool TAKES_EVERY_KEY = false>
ruk::Bool closeOnEscape(ruk::cView* view, const OIS::KeyEvent& evt)
{
    RUK_TRY
    if (evt.key != OIS::KC_ESCAPE)
        return TAKES_EVERY_KEY;
    if (Dialog* dialog = dynamic_cast<Dialog*>(view))
        (dialog->*CLOSE)();
    return true;
    RUK_CATCH("ruk::Bool closeOnEscape( cView* view, const OIS::KeyEvent& evt )")
}
