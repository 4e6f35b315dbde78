#pragma once
// The shown controls below a view, for window tests that look at what the screen holds.
#include "ui/views/core/cControl.h"
#include <functional>

// Runs the action on every shown control below the view.
inline void forEachShownControl(ruk::cView& view, const std::function<void(const ruk::cControl&)>& action)
{
    for (ruk::cView* child : view.getChildren())
    {
        if (!child->isVisible())
            continue;
        if (const ruk::cControl* control = dynamic_cast<const ruk::cControl*>(child))
            action(*control);
        forEachShownControl(*child, action);
    }
}
