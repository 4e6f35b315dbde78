#include "UI/Dialogs/cYesNoDlg.h"
#include "UI/Menus/cPVSelectProfile.h"
#include "cAppDelegate.h"
#include "render/cSpriteManager.h"
#include "ui/views/widgets/cMultilineText.h"
#include "ruk/components/ui/views/dialogs/dialogTestSupport.h"
#include "ui/views/widgets/cTextAnimButton.h"

// The game's profile screen from the shipped layouts ("UI/SelectUser.xml", "UI/YesNo.xml")
// in a live engine, on the profiles folder of a fresh writable folder.
namespace
{
using namespace dialogTest;
using namespace ruk;

class PVSelectProfile : public cProfileDialogFixture
{
protected:
    void TearDown() override
    {
        if (cSelectProfile* screen = cSelectProfile::getSingletonPtr())
            if (!cScavenger::isInGarbage(screen))
                cScavenger::discard(screen);
        cDialogFixture::TearDown();
    }

    // The screen as the main menu opens it.
    static cSelectProfile* open()
    {
        cSelectProfile* screen = new cPVSelectProfile();
        screen->m_on_user_ok = countUserOk;
        screen->m_on_user_cancel = countUserCancel;
        screen->hide();
        screen->showTransparently();
        screen->enable();
        return screen;
    }
    static bool isOpen(cView* view) { return view->isVisible() && view->isEnabled(); }
    // A button's release outside a frame: the views it changes rebuild their sprites,
    // so the sprites the last UI pass collected for drawing are dropped, as the next
    // pass would.
    static void release(cTextAnimButton* button, bool onClick = false)
    {
        (onClick ? button->getOnClick() : button->getOnUnclick())(button);
        cSpriteManager::getSingletonPtr()->clearSprites();
    }
    // Delete, then the question once its buttons answer.
    cYesNoDlg* ask(cSelectProfile* screen)
    {
        release(screen->getDeleteButton());
        cYesNoDlg* question = dynamic_cast<cYesNoDlg*>(m_delegate.m_activeView);
        if (!question)
            return nullptr;
        EXPECT_FALSE(screen->isVisible());
        EXPECT_FALSE(screen->isEnabled());
        ms_app->runUntil([&] { return question->yesButton()->getOnClick() != nullptr; });
        return question;
    }
    // The answer, then the frames until the screen is back.
    void answer(cSelectProfile* screen, cTextAnimButton* button)
    {
        release(button, true);
        EXPECT_TRUE(ms_app->runUntil([&] { return isOpen(screen); }));
        ms_app->frames(1);
    }

    cAppDelegate m_delegate;
};

TEST_F(PVSelectProfile, EnterDoesNotConfirmAndEscapeCancels)
{
    makeProfiles({"Anna", "Bob"});
    cSelectProfile* screen = open();
    key(OIS::KC_RETURN);
    EXPECT_EQ(0, s_userOk);
    EXPECT_TRUE(isOpen(screen));
    EXPECT_FALSE(keyBound(screen, cSelectProfile::onKey));
    key(OIS::KC_ESCAPE);
    EXPECT_EQ(1, s_userCancel);
    EXPECT_FALSE(screen->isEnabled());
}

TEST_F(PVSelectProfile, EachQuestionIsANewDialogThatGoesWithItsAnswer)
{
    makeProfiles({"Anna", "Bob"});
    cSelectProfile* screen = open();
    cYesNoDlg* question = ask(screen);
    ASSERT_NE(nullptr, question);
    EXPECT_EQ(screen->getConfirmText(), UTFString("Do you really want to delete this player?"));
    EXPECT_EQ(question->getMultiText("Text")->getText().asUTF8(), "Do you really want to delete this player?\nBob");
    answer(screen, question->noButton());
    EXPECT_FALSE(cUI::isAlive(question)) << "deleted after the answer";
    EXPECT_EQ(m_delegate.m_activeView, screen);
    EXPECT_EQ(registeredNames(), (std::vector<std::string>{"Anna", "Bob"}));

    question = ask(screen);
    ASSERT_NE(nullptr, question);
    answer(screen, question->yesButton());
    EXPECT_FALSE(cUI::isAlive(question));
    EXPECT_EQ(m_delegate.m_activeView, screen);
    EXPECT_EQ(registeredNames(), (std::vector<std::string>{"Anna"}));
    EXPECT_EQ(registryFile().find("Bob"), std::string::npos) << registryFile();
    EXPECT_NE(registryFile().find("Anna"), std::string::npos) << registryFile();
    key(OIS::KC_RETURN);
    EXPECT_EQ(0, s_userOk) << "Enter stays off after the question";
}

// After the current player is deleted the screen still has its Close button and Escape,
// as long as another player is left.
TEST_F(PVSelectProfile, DeletingTheCurrentPlayerKeepsCloseAndEscape)
{
    makeProfiles({"Anna", "Bob", "Cleo"});
    cSelectProfile* screen = open();
    cYesNoDlg* question = ask(screen);
    ASSERT_NE(nullptr, question);
    answer(screen, question->yesButton());
    EXPECT_EQ(registeredNames(), (std::vector<std::string>{"Anna", "Bob"}));
    EXPECT_EQ(currentName(), "Anna");
    EXPECT_TRUE(isOpen(screen->getExitButton())) << "Close is gone";
    key(OIS::KC_ESCAPE);
    EXPECT_EQ(1, s_userCancel) << "Escape is ignored";
    EXPECT_FALSE(screen->isEnabled());
}
}
