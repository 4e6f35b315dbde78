/*
 * Drives a check box with simulated pointer input and checks when its flag flips, how its tick
 * follows, and what a copy or a layout element carries over. The fixture builds the box with
 * callbacks that write their names to the shared journal, and the tests compare or count those
 * entries. Because the journal keeps growing, a test that needs fresh counts has to clear it
 * between clicks.
 */
#include "ruk/components/ui/views/widgets/buttonTestSupport.h"
#include "ui/views/widgets/cCheckButton.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>

namespace
{
using namespace buttonTest;
using ruk::cCheckButton;

void onToggle(ruk::cView*, ruk::Bool checked) { journal().push_back(checked ? "OnToggle true" : "OnToggle false"); }

class CheckButton : public cButtonFixture
{
protected:
    // A shown, enabled check box at (100, 100), 40 × 40, with every callback.
    cCheckButton* makeCheckBox()
    {
        cCheckButton* box = new cCheckButton(m_screen.get());
        box->setPosition(ruk::Vector2(100, 100));
        box->setSize(ruk::Vector2(40, 40));
        setJournalCallbacks(*box);
        box->setOnToggle(onToggle);
        box->show();
        box->enable();
        return box;
    }
    // A press inside, then whatever happens before the release, then the release.
    void pressThenRelease(float x, float y, const std::function<void()>& between = [] {})
    {
        move(100, 100);
        press(100, 100);
        // Runs while the button is still held down, so a lock or a change to inactive made here is
        // in force when the release arrives.
        between();
        release(x, y);
        endFrame();
    }
};

TEST_F(CheckButton, ClickFlipsAfterTheButtonsOwnCallbacksAndTwoClicksComeBack)
{
    cCheckButton* box = makeCheckBox();
    EXPECT_EQ(box->getType(), 23);
    EXPECT_FALSE(box->isChecked());
    pressThenRelease(100, 100);
    EXPECT_TRUE(box->isChecked());
    // The whole journal is compared, so an extra, missing or reordered callback fails. The toggle
    // report has to come last, after OnUnclick.
    EXPECT_EQ(journal(), (tJournal{"OnHover", "OnUnhover", "OnClick", "OnRelease", "OnHover", "OnUnclick",
                                   "OnToggle true"}));
    journal().clear();
    pressThenRelease(100, 100);
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "OnToggle false"), 1);
}

// The release counts only over an active, unlocked button.
TEST_F(CheckButton, ReleaseThatDoesNotClickLeavesTheFlag)
{
    struct
    {
        const char* name;
        float x, y;
        std::function<void(cCheckButton*)> between;
    } cases[] = {
        {"outside", 300, 300, [](cCheckButton*) {}},
        {"locked between press and release", 100, 100, [](cCheckButton* box) { box->lock(); }},
        {"made inactive between press and release", 100, 100,
         [](cCheckButton* box) { box->setInactive(true); }},
    };
    for (const auto& c : cases)
    {
        // Each case gets its own box, so a lock or inactive state set by one case cannot decide
        // the result of the next.
        cCheckButton* box = makeCheckBox();
        pressThenRelease(c.x, c.y, [&] { c.between(box); });
        EXPECT_FALSE(box->isChecked()) << c.name;
        EXPECT_EQ(std::count(journal().begin(), journal().end(), "OnToggle true"), 0) << c.name;
        EXPECT_EQ(std::count(journal().begin(), journal().end(), "OnUnclick"), 0) << c.name;
        delete box;
        journal().clear();
    }
}

TEST_F(CheckButton, TickFollowsTheFlagAtTheNextFrameWithoutACallback)
{
    cCheckButton* box = makeCheckBox();
    EXPECT_FALSE(box->getTick()->isVisible());
    // setChecked changes the flag at once but leaves the tick alone; process() brings the tick
    // into line. Changing the flag from code also fires no toggle callback, which the empty
    // journal at the end confirms.
    box->setChecked(true);
    EXPECT_TRUE(box->isChecked());
    EXPECT_FALSE(box->getTick()->isVisible()) << "the tick waits for the next frame";
    box->process();
    EXPECT_TRUE(box->getTick()->isVisible());
    box->setChecked(false);
    box->process();
    EXPECT_FALSE(box->getTick()->isVisible());
    EXPECT_TRUE(journal().empty());
}

TEST_F(CheckButton, CopyKeepsTheFlagAndHasItsOwnTickButNoCallback)
{
    cCheckButton* box = makeCheckBox();
    box->setChecked(true);
    box->process();
    cCheckButton copy(*box);
    EXPECT_TRUE(copy.isChecked());
    EXPECT_EQ(copy.getOnToggle(), nullptr);
    ASSERT_NE(copy.getTick(), box->getTick());
    // Both parents are checked because a tick taken over from the source would follow the wrong
    // box.
    EXPECT_EQ(copy.getTick()->getParent(), &copy);
    EXPECT_EQ(box->getTick()->getParent(), box);
    EXPECT_TRUE(copy.getTick()->isVisible());
}

TEST_F(CheckButton, LayoutSetsTheFlagAndTheTickAtOnce)
{
    // Only 'true' sets the flag: an unknown word and an absent attribute both give false, and a
    // Tick child does not affect it.
    struct
    {
        const char* element;
        bool checked;
    } cases[] = {
        {"<Button Visible='true' Enable='true' Checked='true'/>", true},
        {"<Button Visible='true' Enable='true' Checked='false'><Tick/></Button>", false},
        {"<Button Visible='true' Enable='true' Checked='maybe'/>", false},
        {"<Button Visible='true' Enable='true'/>", false},
    };
    for (const auto& c : cases)
    {
        ruk::cXml xml;
        ASSERT_TRUE(parseXml(xml, c.element));
        cCheckButton* box = makeCheckBox();
        box->loadXML(&xml);
        EXPECT_EQ(box->isChecked(), c.checked) << c.element;
        // No process() call comes before this check, so loading must update the tick itself,
        // unlike setChecked.
        EXPECT_EQ(box->getTick()->isVisible(), c.checked) << c.element;
        delete box;
    }

    // A layout that leaves the box hidden: the tick shows with the box.
    ruk::cXml xml;
    ASSERT_TRUE(parseXml(xml, "<Button Checked='true'/>"));
    cCheckButton* box = makeCheckBox();
    // The element has no Visible attribute, so loading hides the box that makeCheckBox had shown.
    // The later show() must reveal the tick without a frame in between.
    box->loadXML(&xml);
    EXPECT_FALSE(box->getTick()->isVisible());
    box->show();
    EXPECT_TRUE(box->getTick()->isVisible());
}
}
