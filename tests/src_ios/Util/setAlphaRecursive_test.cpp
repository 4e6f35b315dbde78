/*
 * Checks that an alpha set on one view reaches the controls at every depth below it and leaves
 * views above or outside that subtree alone.
 */
#include "Util/setAlphaRecursive.h"
#include "ui/views/core/cPicture.h"
#include <gtest/gtest.h>

namespace
{
using namespace ruk;

TEST(SetAlphaRecursive, EveryControlBelowTakesTheAlphaAlsoBehindAPlainView)
{
    cPicture root(nullptr);
    cPicture* child = new cPicture(&root);
    cPicture* grandChild = new cPicture(child);
    cView* plain = new cView(&root);
    cPicture* belowPlain = new cPicture(plain);
    cPicture outside(nullptr);

    setAlphaRecursive(&root, 0.25f);
    for (cPicture* control : {&root, child, grandChild, belowPlain})
        EXPECT_EQ(control->getAlpha(), 0.25f);
    EXPECT_EQ(outside.getAlpha(), 1.0f);

    // Here 2.0 arrives as 1.0, and root, which lies above the starting view, keeps its 0.25.
    setAlphaRecursive(child, 2.0f);
    EXPECT_EQ(grandChild->getAlpha(), 1.0f) << "clamped as every alpha";
    EXPECT_EQ(root.getAlpha(), 0.25f);
    setAlphaRecursive(nullptr, 0.5f);
}
}
