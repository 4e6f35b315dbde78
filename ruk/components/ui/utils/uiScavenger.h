#pragma once
#include "ui/views/core/cView.h"
#include "core/callStack.h"
#include "core/log.h"
#include <vector>

namespace ruk
{
// Deferred deletion: views that must go away during a frame are hidden at once and
// deleted after the frame's passes, when no walk refers to them any more, the last
// discarded first.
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
        sBin& garbage = getGarbage();
        garbage.members.insert(instance);
        garbage.order.push_back(instance);
        instance->hide();
        RUK_CATCH("void discard(_Inherited *instance)")
    }

    static Bool isInGarbage(const cView* view) { return getGarbage().members.count(const_cast<cView*>(view)) != 0; }

    // Deletes every discarded view, and those their destructors discard in turn.
    static void freeAll();

    // Called by a view's destructor: a discarded view deleted by other means leaves
    // the garbage, and is not deleted a second time.
    static void forget(cView* view)
    {
        getGarbage().members.erase(view);
        getToDelete().members.erase(view);
    }

private:
    // The views waiting, and the order they were discarded in; a forgotten view leaves
    // only the set, and its place in the order is skipped.
    struct sBin
    {
        std::vector<cView*> order;
        tViewSet members;
    };

    static sBin& getGarbage();
    static sBin& getToDelete();
};
}
