#include "render/cSpriteManager.h"
#include "support/cFakeInputManager.h"
#include "support/cLogCapture.h"
#include "ui/utils/cDebugUI.h"
#include "ui/utils/cUI.h"
#include "ui/utils/cUIDebugInfoBuilder.h"
#include "ui/views/core/cView.h"
#include <gtest/gtest.h>
#include <memory>

namespace
{
using ruk::cView;
using ruk::String;

// A view whose debug string is its name, so that snapshots read plainly.
class cNamedView : public cView
{
public:
    cNamedView(cView* parent, String name) : cView(parent), m_name(std::move(name)) {}
    String getDebugString() override { return m_name; }

private:
    String m_name;
};

String snapshot()
{
    ruk::cUIDebugInfoBuilder builder;
    builder.build();
    return builder.getText();
}

TEST(ViewsSnapshot, IsNamedAfterItsFile)
{
    EXPECT_EQ(ruk::cUIDebugInfoBuilder().getName(), "views_snapshot");
}

TEST(ViewsSnapshot, OneRootWithoutChildrenIsOneLine)
{
    ASSERT_TRUE(ruk::cUI::getRoots().empty()) << "a test before left views behind";
    cView root(nullptr);
    EXPECT_EQ(snapshot(), "|-" + root.getDebugString() + "\n");
    EXPECT_EQ(snapshot(), "|-Accessibility: false; Tranparency: 0; Type: 1; Visibility: false; \n");
}

// Roots and children in ascending address order; each view's children follow it, one
// tab deeper, before its next sibling. Hidden and disabled views are written too.
TEST(ViewsSnapshot, WritesTheTreeDepthFirstIndentedByTabs)
{
    std::unique_ptr<cView> first(new cNamedView(nullptr, "A")), second(new cNamedView(nullptr, "B"));
    if (second.get() < first.get())
        std::swap(first, second);
    cView* childA = new cNamedView(first.get(), "a1");
    cView* childB = new cNamedView(first.get(), "a2");
    if (childB < childA)
        std::swap(childA, childB);
    new cNamedView(childA, "deep");
    first->show();
    first->enable();

    const String expected = "|-" + first->getDebugString() + "\n\t|-" + childA->getDebugString() +
                            "\n\t\t|-deep\n\t|-" + childB->getDebugString() + "\n|-" + second->getDebugString() + "\n";
    ruk::cUIDebugInfoBuilder builder;
    builder.build();
    EXPECT_EQ(builder.getText(), expected);
    // A second build without changes gives the same text, not an appended one.
    builder.build();
    EXPECT_EQ(builder.getText(), expected);
}

// A view that is a root and, through a direct addChild, also another view's child is
// reached twice by the walk and written once.
TEST(ViewsSnapshot, AViewReachedTwiceIsWrittenOnce)
{
    std::unique_ptr<cView> parent(new cNamedView(nullptr, "P")), shared(new cNamedView(nullptr, "S"));
    parent->addChild(shared.get());
    const String text = snapshot();
    parent->removeChild(shared.get());
    const String sharedFirst = "|-S\n|-P\n", parentFirst = "|-P\n\t|-S\n";
    EXPECT_EQ(text, shared.get() < parent.get() ? sharedFirst : parentFirst);
}

class DebugKeys : public ::testing::Test
{
protected:
    bool press(OIS::KeyCode key) { return m_debug->keyPressed(OIS::KeyEvent(nullptr, key, 0)); }

    cFakeInputManager m_input;
    ruk::cSpriteManager m_sprites;
    std::unique_ptr<ruk::cDebugUI> m_debug{new ruk::cDebugUI()};
};

TEST_F(DebugKeys, ListenFromConstructionToDeletion)
{
    ASSERT_EQ(m_input.keys.size(), 1u);
    EXPECT_EQ(m_input.keys[0], static_cast<OIS::KeyListener*>(m_debug.get()));
    EXPECT_THROW(ruk::cDebugUI(), Ogre::Exception);
    EXPECT_EQ(m_input.keys.size(), 1u) << "a refused second instance must not listen";
    m_debug.reset();
    EXPECT_TRUE(m_input.keys.empty());
}

TEST_F(DebugKeys, F9TogglesTheBatchColoursAndOtherKeysLeaveThem)
{
    EXPECT_FALSE(press(OIS::KC_F9));
    EXPECT_TRUE(m_sprites.isDebugBatches());
    EXPECT_FALSE(press(OIS::KC_F10));
    EXPECT_FALSE(press(OIS::KC_A));
    EXPECT_TRUE(m_sprites.isDebugBatches());
    press(OIS::KC_F9);
    EXPECT_FALSE(m_sprites.isDebugBatches());
    EXPECT_FALSE(m_debug->keyReleased(OIS::KeyEvent(nullptr, OIS::KC_F9, 0)));
    EXPECT_FALSE(m_sprites.isDebugBatches());
}

// Deleting a key listener that the input manager no longer has must not throw out of
// its destructor; it is reported in the log instead.
TEST_F(DebugKeys, DeletionAfterTheListenerWasRemovedIsReportedNotThrown)
{
    cLogCapture log;
    m_input.unregisterKeyListener(m_debug.get());
    EXPECT_NO_THROW(m_debug.reset());
    EXPECT_TRUE(log.contains("Error: Specified key listener doesn't exist"));
}
}
