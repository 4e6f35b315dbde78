/*
 * Turns a flag into the matching call; the view must not be null.
 */
#include "Util/showOrHide.h"
#include "ui/views/core/cView.h"

void showOrHide(ruk::cView* view, ruk::Bool show)
{
    if (show)
        view->show();
    else
        view->hide();
}
