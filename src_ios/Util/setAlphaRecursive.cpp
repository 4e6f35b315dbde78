/*
 * Walks a view tree to set one alpha; a null root does nothing.
 */
#include "Util/setAlphaRecursive.h"
#include "ui/views/core/cControl.h"

using namespace ruk;

namespace
{
void setSubtreeAlpha(cView* view, Float alpha)
{
    // Views that are not controls are passed through to reach controls below them.
    if (cControl* control = dynamic_cast<cControl*>(view))
        control->setAlpha(alpha);
    for (cView* child : view->getChildren())
        setSubtreeAlpha(child, alpha);
}
}

void setAlphaRecursive(cControl* control, Float alpha)
{
    if (control)
        setSubtreeAlpha(control, alpha);
}
