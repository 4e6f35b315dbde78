/*
 * Checks how a view's own flags combine with those of its parents, and how the result decides its
 * place in cUI's registries of roots, processed views and absolutely processed views. The table of
 * ViewFlags cases runs steps on a fresh chain of three views and compares the state of each. The
 * tests after it cover moving to another parent, copying, locking, subtree flags and visiting. The
 * registries are shared by the whole program, so a test must not leave views or an open pass
 * behind.
 */
#include "ruk/components/ui/uiTestViews.h"
#include "ui/utils/uiScavenger.h"
#include <gtest/gtest.h>
#include <memory>

namespace
{
using ruk::cView;

// The effective and registry state of one view after a sequence of operations.
struct sViewState
{
    // The first three are what the getters report, parents included; the last two tell whether the
    // view is in the registries. They can differ: after hideTransparently() the root still reports
    // visible and enabled but is not processed.
    bool visible, enabled, absolute, processed, absolutelyProcessed;
    bool operator==(const sViewState& o) const
    {
        return visible == o.visible && enabled == o.enabled && absolute == o.absolute && processed == o.processed &&
               absolutelyProcessed == o.absolutelyProcessed;
    }
};

// Lets a failed EXPECT_EQ print the fields by name.
std::ostream& operator<<(std::ostream& out, const sViewState& s)
{
    return out << "{visible " << s.visible << ", enabled " << s.enabled << ", absolute " << s.absolute
               << ", processed " << s.processed << ", absolutelyProcessed " << s.absolutelyProcessed << "}";
}

struct sTree
{
    // Members are initialised in the order of declaration and each view takes the one above as its
    // parent, so this order must stay.
    std::unique_ptr<cView> root{new cView(nullptr)};
    cView* child = new cView(root.get());
    cView* grandChild = new cView(child);
};

struct sFlagCase
{
    const char* name;
    std::function<void(sTree&)> steps;
    // The states expected once the steps have run, one for each level of the tree.
    sViewState root, child, grandChild;
};

sViewState stateOf(cView* view)
{
    // The values are matched to the fields of sViewState by position, so both orders must change
    // together.
    return {view->isVisible(), view->isEnabled(), view->isAbsoluteEnabled(), inProcess(view), inAbsolute(view)};
}

void showAndEnableAll(sTree& t)
{
    for (cView* view : {t.root.get(), t.child, t.grandChild})
    {
        view->show();
        view->enable();
    }
}

class ViewFlags : public ::testing::TestWithParam<sFlagCase>
{
};

TEST_P(ViewFlags, OwnAndInheritedFlagsDecideTheRegistries)
{
    sTree tree;
    GetParam().steps(tree);
    EXPECT_EQ(stateOf(tree.root.get()), GetParam().root);
    EXPECT_EQ(stateOf(tree.child), GetParam().child);
    EXPECT_EQ(stateOf(tree.grandChild), GetParam().grandChild);
}

const sViewState kOff{false, false, false, false, false};
// Shown, enabled and in the process registry, but not in the absolute one, which takes an
// absoluteEnable() of its own.
const sViewState kLive{true, true, false, true, false};
const sViewState kVisibleOnly{true, false, false, false, false};

INSTANTIATE_TEST_SUITE_P(
    Cases, ViewFlags,
    ::testing::Values(
        sFlagCase{"NewTreeIsHiddenAndDisabled", [](sTree&) {}, {false, false, false, false, false},
                  {false, false, false, false, false}, {false, false, false, false, false}},
        sFlagCase{"ShownUnderHiddenParentStaysInvisible",
                  [](sTree& t) {
                      // The child keeps these flags as its own, but they have no effect while the
                      // root is hidden and disabled.
                      t.child->show();
                      t.child->enable();
                  },
                  kOff, {false, false, false, false, false}, kOff},
        sFlagCase{"ShowingTheParentLaterShowsAndEnablesTheChild",
                  [](sTree& t) {
                      // Same calls as in the case before, then the root follows. The child's
                      // stored flags take effect without being set again; the grandchild was never
                      // shown and stays off.
                      t.child->show();
                      t.child->enable();
                      t.root->show();
                      t.root->enable();
                  },
                  kLive, kLive, kOff},
        sFlagCase{"WholeTreeShownAndEnabled", showAndEnableAll, kLive, kLive, kLive},
        sFlagCase{"HidingTheParentHidesAndDisablesDescendants",
                  [](sTree& t) {
                      showAndEnableAll(t);
                      // The root still reports enabled, since hiding leaves its own flag alone.
                      // The descendants report neither flag, because a view below a hidden parent
                      // counts as disabled too.
                      t.root->hide();
                  },
                  {false, true, false, false, false}, {false, false, false, false, false},
                  {false, false, false, false, false}},
        sFlagCase{"ShowingItAgainRestoresBoth",
                  [](sTree& t) {
                      showAndEnableAll(t);
                      t.root->hide();
                      // The descendants' own flags survived the hiding, so showing the root alone
                      // brings the whole tree back.
                      t.root->show();
                  },
                  kLive, kLive, kLive},
        sFlagCase{"DisablingTheMiddleDisablesItsSubtreeOnly",
                  [](sTree& t) {
                      showAndEnableAll(t);
                      // Disabling does not touch visibility: the child and grandchild stay visible
                      // but leave the process registry, while the root goes on.
                      t.child->disable();
                  },
                  kLive, kVisibleOnly, kVisibleOnly},
        sFlagCase{"EnablingAHiddenViewWaitsForShow",
                  [](sTree& t) {
                      t.root->show();
                      t.root->enable();
                      // The parent is live, so the child reports enabled at once, but it is not
                      // processed as long as it is hidden.
                      t.child->enable();
                  },
                  kLive, {false, true, false, false, false}, kOff},
        sFlagCase{"AbsoluteEnableIgnoresVisibility",
                  [](sTree& t) {
                      // No view is shown here. Absolute work needs the view's own flag and that of
                      // each parent, but no visibility.
                      t.root->absoluteEnable();
                      t.child->absoluteEnable();
                      t.grandChild->absoluteEnable();
                  },
                  {false, false, true, false, true}, {false, false, true, false, true},
                  {false, false, true, false, true}},
        sFlagCase{"AbsoluteDisableOfTheRootStopsTheSubtree",
                  [](sTree& t) {
                      t.root->absoluteEnable();
                      t.child->absoluteEnable();
                      // The child's own flag is still set, yet it drops out with the root.
                      t.root->absoluteDisable();
                  },
                  kOff, kOff, kOff},
        sFlagCase{"AbsoluteEnableUnderDisabledParentWaits",
                  [](sTree& t) {
                      t.child->absoluteEnable();
                      t.grandChild->absoluteEnable();
                  },
                  kOff, kOff, kOff},
        sFlagCase{"AbsoluteEnableOfTheParentLaterReachesTheSubtree",
                  [](sTree& t) {
                      t.child->absoluteEnable();
                      t.grandChild->absoluteEnable();
                      // Enabling from the bottom up gives the same result as from the top down:
                      // the stored flags below take effect once the root is enabled.
                      t.root->absoluteEnable();
                  },
                  {false, false, true, false, true}, {false, false, true, false, true},
                  {false, false, true, false, true}},
        sFlagCase{"HideTransparentlyStopsProcessingButKeepsFlags",
                  [](sTree& t) {
                      showAndEnableAll(t);
                      // All three views keep reporting visible, but the descendants count as
                      // disabled and none is processed.
                      t.root->hideTransparently();
                  },
                  {true, true, false, false, false}, {true, false, false, false, false},
                  {true, false, false, false, false}},
        sFlagCase{"DiscardTransparentlyStopsAbsoluteWorkAtOnce",
                  [](sTree& t) {
                      showAndEnableAll(t);
                      t.root->absoluteEnable();
                      // The views are still alive after this call, since their states are read
                      // next; they stay visible but leave both registries immediately.
                      t.root->discardTransparently();
                  },
                  kVisibleOnly, kVisibleOnly, kVisibleOnly}),
    [](const ::testing::TestParamInfo<sFlagCase>& info) { return std::string(info.param.name); });

TEST(View, SetParentMovesBetweenRootsAndChildrenWithInheritedState)
{
    std::unique_ptr<cView> visibleRoot(new cView(nullptr));
    visibleRoot->show();
    visibleRoot->enable();
    std::unique_ptr<cView> hiddenRoot(new cView(nullptr));
    cView* view = new cView(hiddenRoot.get());
    view->show();
    view->enable();
    EXPECT_FALSE(inProcess(view));
    EXPECT_FALSE(ruk::cUI::getRoots().count(view));

    // No show() or enable() follows: the move alone must combine the view's own flags with the new
    // parent's.
    view->setParent(visibleRoot.get());
    EXPECT_TRUE(view->isVisible());
    EXPECT_TRUE(inProcess(view));
    EXPECT_TRUE(visibleRoot->getChildren().count(view));
    EXPECT_FALSE(hiddenRoot->getChildren().count(view));

    // A root has no parent to inherit from, so its own flags are enough to keep it processed.
    view->setParent(nullptr);
    EXPECT_TRUE(ruk::cUI::getRoots().count(view));
    EXPECT_TRUE(inProcess(view));
    // As a root it belongs to no parent, so the test deletes it. Afterwards the pointer serves
    // only as a key for lookups and is not followed.
    delete view;
    EXPECT_FALSE(ruk::cUI::getAllViews().count(view));
    EXPECT_FALSE(ruk::cUI::getRoots().count(view));
}

TEST(View, CopyTakesOwnFlagsAndJoinsTheRegistriesDirectly)
{
    std::unique_ptr<cView> root(new cView(nullptr));
    cView* prototype = new cView(root.get());
    prototype->show();
    prototype->enable();
    prototype->absoluteEnable();
    prototype->m_userData = 42;
    prototype->m_transparencySpeed = 2;
    // The prototype sits below a hidden root, but the copy has no parent. The copied flags
    // therefore put it straight into both registries.
    std::unique_ptr<cView> copy(new cView(*prototype));
    EXPECT_EQ(copy->m_userData, 42u);
    EXPECT_EQ(copy->m_transparencySpeed, 2);
    // The copy starts at alpha 0 even though it took over the shown flag.
    EXPECT_EQ(copy->m_alpha, 0);
    EXPECT_EQ(copy->getParent(), nullptr);
    EXPECT_TRUE(inProcess(copy.get()));
    EXPECT_TRUE(inAbsolute(copy.get()));
    EXPECT_TRUE(ruk::cUI::getRoots().count(copy.get()));
}

TEST(View, HideOfHiddenViewKeepsAlphaAndSubtreeFlagCoversDescendants)
{
    sTree tree;
    EXPECT_EQ(tree.root->m_alpha, 0);
    tree.root->hide();
    EXPECT_EQ(tree.root->m_alpha, 0);
    tree.root->show();
    // The grandchild was never shown itself; the value comes from the root at the top of its
    // chain.
    EXPECT_EQ(tree.grandChild->getRootAlpha(), 1);

    tree.root->setSubtreeFlag();
    EXPECT_TRUE(tree.grandChild->getSubtreeFlag());
    // Clearing reaches the child and everything below it but not the root, so one part of a marked
    // tree can be cleared alone.
    tree.child->clearSubtreeFlag();
    EXPECT_TRUE(tree.root->getSubtreeFlag());
    EXPECT_FALSE(tree.grandChild->getSubtreeFlag());
}

TEST(View, HidingAHiddenViewDuringAPassLeavesTheRegistryAsItIs)
{
    // The game hides what it shows on every frame: an enabled view that is hidden already
    // must not queue a removal from the process pass each time.
    sTree tree;
    tree.root->show();
    tree.root->enable();
    tree.child->enable();
    // Opens the pass by hand, so that a removal asked for inside it would be queued and could be
    // seen. It must be closed again, as the pass state is shared with later tests.
    ruk::cUI::beginProcessPass();
    tree.child->hide();
    EXPECT_FALSE(ruk::cUI::isPendingProcessRemoval(tree.child->getSerial()));
    ruk::cUI::endProcessPass();
    EXPECT_FALSE(inProcess(tree.child));
}

TEST(View, LockCoversTheSubtreeAndACopyStartsUnlocked)
{
    sTree tree;
    cView* grandChild = tree.grandChild;
    tree.child->lock();
    EXPECT_FALSE(tree.root->isLocked());
    EXPECT_TRUE(tree.child->isLocked());
    EXPECT_TRUE(grandChild->isLocked());
    std::unique_ptr<cView> copy(new cView(*tree.child));
    EXPECT_FALSE(copy->isLocked());
    tree.root->lock();
    // The root is still locked, yet the child and grandchild become free: a lock is written to
    // each view of the subtree and is not looked up through the parents.
    tree.child->unlock();
    EXPECT_TRUE(tree.root->isLocked());
    EXPECT_FALSE(tree.child->isLocked());
    EXPECT_FALSE(grandChild->isLocked());
}

TEST(View, DebugStringOfANewViewListsItsKeysInOrder)
{
    cView view(nullptr);
    // Compared character by character, including the spelling of the keys and the space at the
    // end.
    EXPECT_EQ(view.getDebugString(), "Accessibility: false; Tranparency: 0; Type: 1; Visibility: false; ");
    view.show();
    view.enable();
    EXPECT_EQ(view.getDebugString(), "Accessibility: true; Tranparency: 1; Type: 1; Visibility: true; ");
}

TEST(View, VisitSubtreeIsDepthFirstAndIgnoresNull)
{
    // Static, so the lambda needs no capture; cleared because it keeps its content if the test is
    // repeated.
    static std::vector<cView*> visited;
    visited.clear();
    sTree tree;
    tree.root->visitSubtree([](cView* view) { visited.push_back(view); });
    EXPECT_EQ(visited, (std::vector<cView*>{tree.root.get(), tree.child, tree.grandChild}));
    // There is nothing to check: a null visitor only has to be ignored.
    tree.root->visitSubtree(nullptr);
}

TEST(View, NullViewsAreIgnoredByTheStateOperations)
{
    EXPECT_FALSE(cView::isValid(nullptr));
    cView* none = nullptr;
    ruk::cScavenger::discard(none);
    EXPECT_FALSE(ruk::cScavenger::isInGarbage(nullptr));
}
}
