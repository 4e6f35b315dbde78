#include "core/cXmlResource.h"
#include "core/iXml.h"
#include "ruk/components/ui/views/dialogs/dialogTestSupport.h"
#include "resources/iResourceManager.h"
#include "ui/views/widgets/cMultilineText.h"
#include "ui/views/widgets/cTextAnimButton.h"
#include "ui/views/dialogs/cYesNo.h"

// The engine's yes/no question over an owner view: its hold-back of Yes, the owner kept
// disabled, and the answers.
namespace
{
using namespace dialogTest;
using namespace ruk;

// No hold-back; Yes starts disabled.
const char* const NO_PAUSE_LAYOUT = "<YesNo PauseYes='0'>"
                                    "<YesButton Enable='false'><Text Localized='false'/></YesButton>"
                                    "<NoButton Enable='true'><Text Localized='false'/></NoButton>"
                                    "</YesNo>";

std::vector<cView*> g_answers;
void recordAnswer(cView* dialog) { g_answers.push_back(dialog); }

class YesNo : public cDialogFixture
{
protected:
    static void SetUpTestSuite() { startApplication({{"test/YesNoNoPause.xml", NO_PAUSE_LAYOUT}}); }

    void SetUp() override
    {
        g_answers.clear();
        m_owner = new cView(nullptr);
        m_owner->show();
        m_owner->enable();
    }
    void TearDown() override
    {
        if (cUI::isAlive(m_dialog))
            delete m_dialog;
        if (cUI::isAlive(m_owner))
            delete m_owner;
        cDialogFixture::TearDown();
    }

    cYesNo* open(cView* owner, const String& layout = "")
    {
        m_dialog = new cYesNo(owner, layout);
        m_dialog->show();
        m_dialog->enable();
        return m_dialog;
    }
    // The answer as a release of the mouse inside the button gives it.
    static void answer(cTextAnimButton* button) { button->getOnUnclick()(button); }

    cView* m_owner = nullptr;
    cYesNo* m_dialog = nullptr;
};

// The engine asks for "ui/YesNo.xml"; the game's question reads "UI/YesNo.xml". The
// pack holds one file that serves both.
TEST_F(YesNo, TheDefaultLayoutIsTheShippedFileBothDialogsRead)
{
    cYesNo* dialog = new cYesNo(m_owner, "");
    m_dialog = dialog;
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(dialog->isEnabled());
    EXPECT_TRUE(m_owner->isEnabled()) << "a new dialog leaves the owner alone";
    EXPECT_EQ(dialog->getType(), 17);
    tDebugInfo info;
    dialog->getDebugInfo(info);
    EXPECT_EQ(info["Pause_yes_button"], "0.5");
    EXPECT_EQ(dialog->getYesButton()->getCaption()->m_text.asUTF8(), "Yes");
    EXPECT_EQ(dialog->getNoButton()->getCaption()->m_text.asUTF8(), "No");

    iXml* engines = iResourceManager::getSingletonPtr()->getXml("ui/YesNo.xml")->getXml();
    iXml* games = iResourceManager::getSingletonPtr()->getXml("UI/YesNo.xml")->getXml();
    for (iXml* root : {engines, games})
    {
        EXPECT_EQ(root->getAttribute("PauseYes"), "0.5");
        EXPECT_EQ(root->getAttribute("Enable"), "true");
        iXml* item = nullptr;
        EXPECT_TRUE(root->getChild("YesButton", item) && item->getAttribute("type") == "tabtn");
        EXPECT_TRUE(root->getChild("Text", item) && item->getAttribute("type") == "mtxt");
    }
}

// Frames of 0.125 s after the dialog shows with "PauseYes" 0.5: the timer reaching
// exactly 0 still holds Yes back. Showing it again starts the hold-back anew.
TEST_F(YesNo, YesIsHeldBackForThePauseAfterEachShow)
{
    cYesNo* dialog = open(m_owner);
    const std::vector<bool> expected = {false, false, false, false, true, true};
    for (int round = 0; round < 2; ++round)
    {
        std::vector<bool> enabled;
        for (size_t frame = 0; frame < expected.size(); ++frame)
        {
            step(dialog, 0.125f);
            enabled.push_back(dialog->getYesButton()->isEnabled());
        }
        EXPECT_EQ(enabled, expected) << "round " << round;
        dialog->hide();
        dialog->show();
    }
}

TEST_F(YesNo, WithoutAPauseYesStaysAsTheLayoutMadeIt)
{
    cYesNo* dialog = open(m_owner, "test/YesNoNoPause.xml");
    for (int frame = 0; frame < 10; ++frame)
        step(dialog, 0.125f);
    EXPECT_FALSE(dialog->getYesButton()->isEnabled());
    EXPECT_TRUE(dialog->getNoButton()->isEnabled());
}

TEST_F(YesNo, TheOwnerStaysDisabledWhileTheDialogIsUp)
{
    cYesNo* dialog = open(m_owner);
    EXPECT_FALSE(m_owner->isEnabled());
    m_owner->enable();
    step(dialog, 0.125f);
    EXPECT_FALSE(m_owner->isEnabled()) << "enabled by other code, disabled again in the next frame";
    dialog->disable();
    EXPECT_TRUE(m_owner->isEnabled());
    dialog->enable();
    EXPECT_FALSE(m_owner->isEnabled());
}

// With no callbacks set, either answer discards the dialog; its deletion at the end of
// the frame gives the owner back its enable.
TEST_F(YesNo, EitherDefaultAnswerDeletesTheDialogAndFreesTheOwner)
{
    for (bool yes : {true, false})
    {
        cYesNo* dialog = open(m_owner);
        answer(yes ? dialog->getYesButton() : dialog->getNoButton());
        EXPECT_TRUE(cScavenger::isInGarbage(dialog)) << yes;
        cScavenger::freeAll();
        EXPECT_FALSE(cUI::isAlive(dialog));
        EXPECT_TRUE(m_owner->isEnabled()) << yes;
    }
}

TEST_F(YesNo, AnswersGoToTheCreatorsCallbacksWithTheDialog)
{
    cYesNo* dialog = open(m_owner);
    dialog->setOnYes(recordAnswer);
    dialog->setOnNo(nullptr);
    answer(dialog->getNoButton());
    EXPECT_TRUE(g_answers.empty()) << "an unset answer does nothing";
    answer(dialog->getYesButton());
    EXPECT_EQ(g_answers, std::vector<cView*>{dialog});
    EXPECT_TRUE(dialog->isVisible() && dialog->isEnabled()) << "the dialog does not close itself";
    EXPECT_FALSE(cScavenger::isInGarbage(dialog));
}

TEST_F(YesNo, ANullOwnerTouchesNoOtherView)
{
    cYesNo* dialog = open(nullptr);
    step(dialog, 0.125f);
    answer(dialog->getYesButton());
    cScavenger::freeAll();
    EXPECT_FALSE(cUI::isAlive(dialog));
    EXPECT_TRUE(m_owner->isEnabled());
}

// The owner may go first, as a screen closed under its question does.
TEST_F(YesNo, ADeletedOwnerIsLeftAlone)
{
    cYesNo* dialog = open(m_owner);
    delete m_owner;
    step(dialog, 0.125f);
    dialog->disable();
    dialog->enable();
    answer(dialog->getNoButton());
    cScavenger::freeAll();
    EXPECT_FALSE(cUI::isAlive(dialog));
}
}
