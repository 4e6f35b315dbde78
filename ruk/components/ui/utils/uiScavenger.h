#pragma once
#include "ui/views/core/cView.h"
#include "core/callStack.h"
#include "core/log.h"

namespace ruk
{
// Deferred deletion: views that must go away during a frame are hidden at once and
// deleted after the frame's passes, when no walk refers to them any more.
class cScavenger
{
public:
    // Hides the view with its own class's hide and deletes it at the next freeAll.
    // A null view or one already waiting is reported and left alone.
    template <class _Inherited>
    static void discard(_Inherited* instance)
    {
        RUK_TRY
        if (!instance)
        {
            logError("Discard error - NULL pointer");
            return;
        }
        if (isInGarbage(instance))
        {
            logError("Discard error - !isInGarbage(instance)");
            return;
        }
        getGarbage().insert(instance);
        instance->hide();
        RUK_CATCH("void discard(_Inherited *instance)")
    }

    static Bool isInGarbage(const cView* view) { return getGarbage().count(const_cast<cView*>(view)) != 0; }

    // Deletes every discarded view, and those their destructors discard in turn.
    static void freeAll();

    // Called by a view's destructor: a discarded view deleted by other means leaves
    // the garbage, and is not deleted a second time.
    static void forget(cView* view)
    {
        getGarbage().erase(view);
        getToDelete().erase(view);
    }

private:
    static tViewSet& getGarbage();
    static tViewSet& getToDelete();
};
}
