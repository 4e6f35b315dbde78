#include "ui/utils/uiScavenger.h"

namespace ruk
{
tViewSet& cScavenger::getGarbage()
{
    static tViewSet garbage;
    return garbage;
}

tViewSet& cScavenger::getToDelete()
{
    static tViewSet toDelete;
    return toDelete;
}

void cScavenger::freeAll()
{
    RUK_TRY
    tViewSet& toDelete = getToDelete();
    tViewSet& garbage = getGarbage();
    while (!garbage.empty())
    {
        // Every view is detached before any is deleted, so a view discarded together
        // with one of its ancestors is deleted once.
        for (cView* view : garbage)
        {
            view->setParent(nullptr);
            toDelete.insert(view);
        }
        garbage.clear();
        while (!toDelete.empty())
        {
            cView* view = *toDelete.begin();
            toDelete.erase(toDelete.begin());
            delete view;
        }
    }
    RUK_CATCH("cScavenger::freeAll()")
}
}
