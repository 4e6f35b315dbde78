/*
 * Passes the dialog and its handler to the input manager, which is looked up again on each call.
 */
#include "UI/escapeKey.h"

using namespace ruk;

void bindEscape(cView* dialog, cInputManagerUI::fKey handler)
{
    if (cInputManagerUI* input = cInputManagerUI::getSingletonPtr())
        input->bindKeyPress(dialog, handler);
}

void unbindEscape(cView* dialog, cInputManagerUI::fKey handler)
{
    if (cInputManagerUI* input = cInputManagerUI::getSingletonPtr())
        input->unbindKeyPress(dialog, handler);
}
