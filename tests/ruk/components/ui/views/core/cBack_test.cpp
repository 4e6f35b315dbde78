/*
 * Loads backgrounds from small XML layouts and checks which views their Background, BackText,
 * BackMultitext and BackPyro groups create, and how getBacks() follows those views when they are
 * cleared, deleted or moved. Loaded views are children of the background and are also listed in
 * getBacks(); a child added by hand is not. clear() hands the listed views to the scavenger, which
 * keeps them alive until freeAll(), so a test can still look at them in between.
 */
#include "ui/cComponentUI.h"
#include "ui/utils/uiScavenger.h"
#include "ui/views/core/cBack.h"
#include "ui/views/core/cBorder.h"
#include "ui/views/widgets/cMultilineText.h"
#include "ui/views/widgets/cPyroEffect.h"
#include "support/xmlText.h"
#include <gtest/gtest.h>
#include <memory>

namespace
{
using namespace ruk;

// Backgrounds read from a layout; particle effects load no effect file.
class Back : public ::testing::Test
{
protected:
    Back() { m_ui.setNoPyro(true); }
    // The body runs before m_ui is destroyed, so views still in the garbage are freed while the
    // component exists.
    ~Back() override { cScavenger::freeAll(); }

    std::unique_ptr<cBack> load(const std::string& children)
    {
        std::unique_ptr<cBack> back(new cBack(nullptr));
        auto xml = xmlDocument("<Screen Visible='true'>" + children + "</Screen>", "screens/back.xml");
        back->loadXML(xml.get());
        return back;
    }

    std::vector<Int> backTypes(cBack& back)
    {
        // Sorted so that the comparison does not depend on the order in which the set holds its
        // pointers; expected lists must therefore be in ascending order of the type constants.
        std::vector<Int> types;
        for (cView* view : back.getBacks())
            types.push_back(view->getType());
        std::sort(types.begin(), types.end());
        return types;
    }

    cComponentUI m_ui;
};

struct sBackgroundCase
{
    // Becomes the suffix of the test name, where googletest takes letters, digits and underscores.
    const char* name;
    const char* attributes;
    Int type;
};

class BackgroundItem : public Back, public ::testing::WithParamInterface<sBackgroundCase>
{
};

TEST_P(BackgroundItem, BecomesAPictureOrABorder)
{
    auto back = load(std::string("<Background><Item ") + GetParam().attributes + "/></Background>");
    ASSERT_EQ(back->getBacks().size(), 1u);
    cView* item = *back->getBacks().begin();
    EXPECT_EQ(item->getType(), GetParam().type);
    EXPECT_EQ(item->getParent(), back.get());
}

// A single non-zero slice component is enough for a border, as '0 3' shows, while zeros count as
// no slicing. An animation needs both AnimColumns and AnimRows, and then wins over the slices.
INSTANTIATE_TEST_SUITE_P(
    Cases, BackgroundItem,
    ::testing::Values(sBackgroundCase{"Plain", "", VIEW_TYPE_PICTURE},
                      sBackgroundCase{"BothSlicesZero", "SliceTopLeft='0 0' SliceBottomRight='0 0'",
                                      VIEW_TYPE_PICTURE},
                      sBackgroundCase{"OnlyABottomRightSlice", "SliceBottomRight='0 3'", VIEW_TYPE_BORDER},
                      sBackgroundCase{"AnimationWinsOverSlicing",
                                      "AnimColumns='4' AnimRows='2' SliceTopLeft='8 8' SliceBottomRight='8 8'",
                                      VIEW_TYPE_PICTURE},
                      sBackgroundCase{"OneAnimationCountIsNoAnimation",
                                      "AnimColumns='4' SliceTopLeft='8 8' SliceBottomRight='8 8'",
                                      VIEW_TYPE_BORDER}),
    [](const ::testing::TestParamInfo<sBackgroundCase>& info) { return std::string(info.param.name); });

TEST_F(Back, ItemsAreEveryChildOfTheFirstGroupWhateverTheirNames)
{
    // Element names inside a group carry no meaning: Picture and Other become pictures, and Frame
    // becomes a border through its slice. The second Background group is not read.
    auto back = load("<Background><Picture Position='10 20'/><Frame SliceTopLeft='4 4'/><Other/></Background>"
                     "<Background><Ignored/></Background>");
    EXPECT_EQ(backTypes(*back), (std::vector<Int>{VIEW_TYPE_PICTURE, VIEW_TYPE_PICTURE, VIEW_TYPE_BORDER}));
    EXPECT_EQ(back->getChildren(), back->getBacks());
    // The item's own loader reads the rest of it.
    bool placed = false;
    // The set does not tell which view came from which element, so one match among the three is
    // enough.
    for (cView* view : back->getBacks())
        placed |= static_cast<cControl*>(view)->getPosition() == Vector2(10, 20);
    EXPECT_TRUE(placed);
}

TEST_F(Back, TextItemsBecomeTextViewsLoadedFromTheirItems)
{
    // Texts shown as written: no string table runs here.
    auto back = load("<BackMultitext><Note Position='30 40' Localized='false' String='Two&#10;lines'/></BackMultitext>"
                     "<BackText><Title Localized='false' String='Title'/><Other Localized='false'/></BackText>"
                     "<Background><A/></Background>");
    // Four items in three groups give four views; the Other item without a String still becomes a
    // text line.
    EXPECT_EQ(backTypes(*back),
              (std::vector<Int>{VIEW_TYPE_TEXT_LINE, VIEW_TYPE_TEXT_LINE, VIEW_TYPE_PICTURE, VIEW_TYPE_MULTILINE_TEXT}));
    for (cView* view : back->getBacks())
    {
        if (auto* note = dynamic_cast<cMultilineText*>(view))
        {
            EXPECT_EQ(note->getPosition(), Vector2(30, 40));
            // An XML parser turns a plain line break in an attribute into a space, so the layout
            // writes it as a character reference to keep it.
            EXPECT_EQ(note->getText(), UTFString("Two\nlines"));
        }
    }
}

TEST_F(Back, NoGroupsOrEmptyGroupsCreateNothing)
{
    // The temporary background lives to the end of the full expression, so what getBacks() returns
    // can still be read here.
    EXPECT_TRUE(load("")->getBacks().empty());
    auto back = load("<Background/><BackPyro/>");
    EXPECT_TRUE(back->getBacks().empty());
    EXPECT_TRUE(back->getChildren().empty());
}

TEST_F(Back, PyroItemIsStartedAndItsOffsetTakesThePlace)
{
    auto back = load("<BackPyro><Effect Position='100 50' UseOffset='true'/><Still Position='7 8'/></BackPyro>");
    ASSERT_EQ(back->getBacks().size(), 2u);
    for (cView* view : back->getBacks())
    {
        cPyroEffect* effect = dynamic_cast<cPyroEffect*>(view);
        ASSERT_NE(effect, nullptr);
        EXPECT_TRUE(effect->isStarted());
        // With UseOffset the layout position (100, 50) goes into the offset, with z at 0, and the
        // view position becomes (0, 0). Without it the position stays as the layout gave it.
        if (effect->getUseOffset())
        {
            EXPECT_EQ(effect->getPosition(), Vector2(0, 0));
            EXPECT_EQ(effect->getOffset(), Vector3(100, 50, 0));
        }
        else
        {
            EXPECT_EQ(effect->getPosition(), Vector2(7, 8));
            EXPECT_EQ(effect->getOffset(), Vector3(0, 0, 0));
        }
    }
}

TEST_F(Back, ClearDiscardsTheDecorationOnceAndKeepsOtherChildren)
{
    auto back = load("<Background><A/><B/></Background>");
    // A plain child that is not listed as decoration, so clear() must leave it.
    cView* own = new cView(back.get());
    cView* first = *back->getBacks().begin();
    back->clear();
    EXPECT_TRUE(back->getBacks().empty());
    // The view is in the garbage but not yet deleted, so it can be read through this pointer until
    // freeAll().
    EXPECT_TRUE(cScavenger::isInGarbage(first));
    EXPECT_FALSE(first->isVisible()) << "discarded views are hidden at once";
    // Nothing is listed any more, so this call must not discard A and B a second time.
    back->clear();
    cScavenger::freeAll();
    EXPECT_EQ(back->getChildren(), tViewSet{own});
}

TEST_F(Back, DecorationDeletedOrMovedElsewhereIsForgotten)
{
    auto back = load("<Background><A/><B/></Background>");
    cView* gone = *back->getBacks().begin();
    cView* moved = *back->getBacks().rbegin();
    // The deletion must take the view out of the background's set, or clear() below would work on
    // a dangling pointer.
    delete gone;
    cView other(nullptr);
    moved->setParent(&other);
    EXPECT_TRUE(back->getBacks().empty());
    back->clear();
    // The moved view belongs to another parent now, and clear() must not discard it.
    EXPECT_FALSE(cScavenger::isInGarbage(moved));
}

TEST_F(Back, FailingItemKeepsTheViewsBeforeIt)
{
    // The second effect names a file while effect files are on and no particle kit runs.
    m_ui.setNoPyro(false);
    // Built without load(), which would lose the background when loadXML() throws.
    std::unique_ptr<cBack> back(new cBack(nullptr));
    auto xml = xmlDocument("<Screen><Background><A/></Background>"
                           "<BackPyro><Effect PyroFile='effects/missing.pyro'/></BackPyro></Screen>",
                           "screens/back.xml");
    EXPECT_ANY_THROW(back->loadXML(xml.get()));
    // The picture was listed before the throw. The effect is already a child but is not listed, so
    // a view enters getBacks() after its own loading has succeeded.
    EXPECT_EQ(back->getBacks().size(), 1u);
    EXPECT_EQ(back->getChildren().size(), 2u) << "the failing item's view stays a child";
}
}
