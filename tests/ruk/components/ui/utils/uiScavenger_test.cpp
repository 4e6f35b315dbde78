/*
 * Checks the order in which freeAll deletes discarded views, and that each view is deleted once.
 * The destructors append their tags to one shared vector, so a test clears it first and compares
 * the whole sequence at the end.
 */
#include "ui/utils/uiScavenger.h"
#include <gtest/gtest.h>
#include <vector>

namespace
{
using ruk::cScavenger;
using ruk::cView;

std::vector<int> deleted;

// A view that notes its deletion, and may discard another view from its destructor.
struct cNotingView : cView
{
    cNotingView(int tag, cView* discardOnDelete = nullptr) : cView(nullptr), tag(tag), later(discardOnDelete) {}
    ~cNotingView() override
    {
        deleted.push_back(tag);
        if (later && !cScavenger::isInGarbage(later))
            cScavenger::discard(later);
    }
    int tag;
    cView* later;
};

// The order does not follow the heap: the views are made in both address orders.
TEST(Scavenger, DeletesTheLastDiscardedFirstWhateverTheAddresses)
{
    for (bool reversed : {false, true})
    {
        deleted.clear();
        cNotingView* a = new cNotingView(1);
        cNotingView* b = new cNotingView(2);
        // Tag 1 is discarded first in both passes: the swap changes which object carries it, so
        // {2, 1} stays the expected result.
        if (reversed)
            std::swap(a->tag, b->tag);
        cScavenger::discard(reversed ? b : a);
        cScavenger::discard(reversed ? a : b);
        cScavenger::freeAll();
        EXPECT_EQ(deleted, (std::vector<int>{2, 1})) << "reversed " << reversed;
    }
}

TEST(Scavenger, AViewDiscardedByADestructorOrDeletedMeanwhileIsDeletedOnce)
{
    deleted.clear();
    cNotingView* inner = new cNotingView(3);
    cNotingView* outer = new cNotingView(4, inner);
    cNotingView* gone = new cNotingView(5);
    cScavenger::discard(outer);
    cScavenger::discard(gone);
    // This records 5 at once; freeAll then deletes 4, whose destructor discards 3 during that same
    // call.
    delete gone;
    EXPECT_FALSE(cScavenger::isInGarbage(gone));
    cScavenger::freeAll();
    EXPECT_EQ(deleted, (std::vector<int>{5, 4, 3}));
    EXPECT_FALSE(cScavenger::isInGarbage(inner));
}
}
