#include "ui/utils/uiScavenger.h"

namespace ruk
{
cScavenger::sBin& cScavenger::getGarbage()
{
    static sBin garbage;
    return garbage;
}

cScavenger::sBin& cScavenger::getToDelete()
{
    static sBin toDelete;
    return toDelete;
}

void cScavenger::freeAll()
{
    RUK_TRY
    sBin& toDelete = getToDelete();
    sBin& garbage = getGarbage();
    while (!garbage.members.empty())
    {
        // Every view is detached before any is deleted, so a view discarded together
        // with one of its ancestors is deleted once.
        for (cView* view : garbage.members)
            view->setParent(nullptr);
        std::swap(toDelete, garbage);
        garbage.order.clear();
        garbage.members.clear();
        // The last discarded goes first, whatever the heap's addresses: a view that
        // touches another it discarded earlier finds it gone on every allocator.
        while (!toDelete.order.empty())
        {
            cView* view = toDelete.order.back();
            toDelete.order.pop_back();
            // A view deleted by other means (or earlier in this pass) forgot itself.
            if (toDelete.members.erase(view))
                delete view;
        }
    }
    RUK_CATCH("cScavenger::freeAll()")
}
}
