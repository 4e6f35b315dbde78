/*
 * Opens the credits screen from small layouts and checks its text lines, the version line, the
 * closing by Escape and the rule of one screen at a time. open() writes and indexes the layout
 * before it builds the screen, which reads it while being made. Closing starts a fade-out, and the
 * screen is deleted only after frames have run, so the singleton pointer tells whether it is still
 * there.
 */
#include "UI/Menus/cCredits.h"
#include "cAppDelegate.h"
#include "support/cHeadlessUi.h"
#include "support/cLogCapture.h"
#include "support/cQuietSoundManager.h"
#include "support/cResourceTestRoot.h"
#include "ui/cLogicUI.h"
#include "ui/input/uiInputManager.h"
#include "ui/utils/uiScavenger.h"
#include "ui/views/widgets/cTextAnimButton.h"
#include "ui/views/widgets/cTextLine.h"
#include "utils/cTime.h"
#include "support/cUiFrames.h"
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace
{
using namespace ruk;


// The credits screen from test layouts, opened as the menu opens it and run frame by
// frame through the UI logic.
class Credits : public ::testing::Test, protected cHeadlessUi
{
protected:
    // The body runs before the members and the base are destroyed, so a screen left open is freed
    // while the UI it belongs to still exists.
    ~Credits() override
    {
        if (cCredits* credits = cCredits::getSingletonPtr())
            cScavenger::discard(credits);
        cScavenger::freeAll();
    }

    cCredits* open(const std::string& layout)
    {
        m_data.write(cCredits::LAYOUT, layout);
        m_data.index();
        cCredits* credits = new cCredits();
        credits->showTransparently();
        return credits;
    }
    void frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            m_time.update(FRAME);
            m_logic.process(FRAME);
        }
    }
    // True when the UI took the key, false when it let the key pass.
    bool key(OIS::KeyCode code) { return m_input.keyPressed(OIS::KeyEvent(nullptr, code, 0)); }
    // The texts of the screen's lines other than the version.
    static std::multiset<std::string> creditLines(cCredits* credits)
    {
        // A multiset ignores the order of the lines but keeps equal ones apart, so a lost
        // duplicate is noticed.
        std::multiset<std::string> texts;
        for (cView* child : credits->getChildren())
            if (child != credits->m_versionText)
                if (cTextLine* line = dynamic_cast<cTextLine*>(child))
                    texts.insert(line->m_text.asUTF8());
        return texts;
    }

    cAppDelegate m_delegate;
};

TEST_F(Credits, ShowsALinePerChildOfTextsAndTheVersionInItsLine)
{
    // The version's String 'x' must give way to "1.0", and "Code" stands twice to show that equal
    // lines are not merged.
    cCredits* credits = open("<Credits Enable='true'><Version Localized='false' String='x'/>"
                             "<Texts><Line Localized='false' String='Code'/><Line Localized='false' String='Art'/>"
                             "<Line Localized='false' String='Code'/></Texts><ReturnButton Size='10 10'/></Credits>");
    EXPECT_EQ((std::multiset<std::string>{"Code", "Art", "Code"}), creditLines(credits));
    EXPECT_EQ("1.0", credits->m_versionText->m_text.asUTF8());
}

TEST_F(Credits, AnEmptyTextsGivesNoLinesAndTheVersionNeedsNoElement)
{
    cCredits* credits = open("<Credits><Texts/></Credits>");
    EXPECT_TRUE(creditLines(credits).empty());
    // The version line is made and attached to the screen even though the layout has no Version
    // element.
    EXPECT_EQ(credits, credits->m_versionText->getParent());
    EXPECT_EQ("1.0", credits->m_versionText->m_text.asUTF8());
}

TEST_F(Credits, EscapeClosesOnceAndOtherKeysPass)
{
    cCredits* credits = open("<Credits Enable='true'/>");
    // open() does not go through the menu, so the test names the active view itself; it must be
    // null once the screen is gone.
    m_delegate.m_activeView = credits;
    frames(2);
    EXPECT_FALSE(key(OIS::KC_RETURN));
    EXPECT_TRUE(credits->isVisible());
    EXPECT_TRUE(key(OIS::KC_ESCAPE));
    EXPECT_FALSE(credits->isEnabled());
    EXPECT_FALSE(key(OIS::KC_ESCAPE)) << "Escape is no longer taken while the screen fades out";
    // A second request to close, made during the fade-out, must do no harm: the screen still goes
    // once and no error is logged.
    cCredits::onOk(credits->m_returnButton);
    frames(20);
    EXPECT_EQ(nullptr, cCredits::getSingletonPtr()) << "the screen is deleted after its fade-out";
    EXPECT_EQ(nullptr, m_delegate.m_activeView);
    EXPECT_FALSE(m_log.contains("Error"));
}

TEST_F(Credits, WithoutTextsThereAreNoLinesAndASecondScreenCannotBeBuilt)
{
    // The first screen is not closed, so it still holds the singleton when the second is built.
    EXPECT_TRUE(creditLines(open("<Credits/>")).empty());
    EXPECT_THROW(new cCredits(), std::exception);
}
}
