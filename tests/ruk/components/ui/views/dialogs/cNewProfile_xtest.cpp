/*
 * Feeds keys to the cNewProfile dialog and checks what they leave in the name field, the OK
 * button, the profile store and the registry file. The application starts once for the suite; the
 * tests then make their own dialog, mostly through open(), type into it and read the results back
 * through the fixture's helpers. Only one dialog can exist at a time, so TearDown deletes a
 * remaining one before the next test constructs its own. g_userOk counts the calls to the owner's
 * OK callback and is shared by the tests, so SetUp clears it.
 */
#include "ruk/components/ui/views/dialogs/dialogTestSupport.h"
#include "support/thrownDescription.h"
#include "ui/views/dialogs/cNewProfile.h"
#include "ui/views/widgets/cTextAnimButton.h"
#include "ui/views/widgets/cTextInput.h"
#include "ui/views/widgets/cTextLine.h"
#include <set>

// The first-profile dialog from the shipped layout, typed into through the UI input
// dispatcher, on the profiles folder of a fresh writable folder.
namespace
{
using namespace dialogTest;
using namespace ruk;

// Text lines of any element name, a name-field frame the dialog has no widget for.
const char* const PARTS_LAYOUT = "<NewUser>"
                                 "<NameSubstrate Position='10 10' Size='100 20' Picture='textures/ui/dialog.png'/>"
                                 "<Texts>"
                                 "<Zeta Font='Text' Localized='false' String='z'/>"
                                 "<Alpha Font='Text' Localized='false' String='a'/>"
                                 "<Alpha Font='Text' Localized='false' String='b'/>"
                                 "</Texts>"
                                 "<NameEdit Font='Text'/>"
                                 "</NewUser>";

int g_userOk = 0;
void countUserOk() { ++g_userOk; }

class NewProfile : public cDialogFixture
{
protected:
    // The extra layout is given once for the suite under a test path, so it stands beside the
    // shipped UI/NewUser.xml that the other tests load.
    static void SetUpTestSuite() { startApplication({{"test/NewUserParts.xml", PARTS_LAYOUT}}); }

    void SetUp() override { g_userOk = 0; }
    void TearDown() override
    {
        // The pointer is null when an accepted name has already let the dialog fade out and go;
        // deleting null does nothing.
        delete cNewProfile::getSingletonPtr();
        cDialogFixture::TearDown();
    }

    // The shipped dialog as the game's start screen opens it.
    static cNewProfile* open()
    {
        // The caller need not delete the result: after an accepted name the dialog goes by itself,
        // otherwise TearDown removes it.
        cNewProfile* dialog = new cNewProfile("UI/NewUser.xml");
        dialog->m_on_user_ok = countUserOk;
        dialog->hide();
        dialog->showTransparently();
        dialog->enable();
        return dialog;
    }
    static std::string typed(cNewProfile* dialog) { return dialog->getName().asUTF8(); }
};

TEST_F(NewProfile, ShippedLayoutStartsHiddenWithOkDisabledUntilTheOwnerShowsIt)
{
    // open() is not used because the state before showing matters here: the key handler is bound
    // only once the dialog is enabled.
    cNewProfile* dialog = new cNewProfile("UI/NewUser.xml");
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(dialog->isEnabled());
    EXPECT_EQ(dialog->getType(), 7);
    EXPECT_FALSE(keyBound(dialog, cNewProfile::onKey));
    EXPECT_EQ(dialog->getBacks().size(), 4u) << "the plate, the name field, the greeting and the question";

    dialog->showTransparently();
    dialog->enable();
    EXPECT_TRUE(dialog->getNameEdit()->isFocused());
    EXPECT_TRUE(keyBound(dialog, cNewProfile::onKey));
    EXPECT_FALSE(dialog->getOkButton()->isEnabled());
    EXPECT_EQ(thrownDescription([] { new cNewProfile("UI/NewUser.xml"); }), "Object already exist.");
}

TEST_F(NewProfile, TextsBecomeLinesWhateverTheirNamesAndTheSubstrateMakesNoView)
{
    cNewProfile* dialog = new cNewProfile("test/NewUserParts.xml");
    // A multiset ignores the order of the lines but keeps duplicates, so both Alpha elements must
    // have made a line of their own.
    std::multiset<std::string> texts;
    for (cView* view : dialog->getBacks())
    {
        cTextLine* line = dynamic_cast<cTextLine*>(view);
        // Stops the test before a null line is used; a picture view made from NameSubstrate would
        // end here.
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->getParent(), dialog);
        texts.insert(line->m_text.asUTF8());
    }
    EXPECT_EQ(texts, (std::multiset<std::string>{"a", "b", "z"}));
    EXPECT_EQ(dialog->getChildren().size(), 5u) << "OK, the name field and three lines";
}

TEST_F(NewProfile, OkFollowsTheNameAndOnlyNameCharactersAreTyped)
{
    cNewProfile* dialog = open();
    type(L"A");
    EXPECT_TRUE(dialog->getOkButton()->isEnabled());
    backspace();
    EXPECT_EQ(typed(dialog), "");
    EXPECT_FALSE(dialog->getOkButton()->isEnabled());

    // Blanks, punctuation, symbols and control characters stay out.
    type(L" .@_,/:[`{~\t\n\x7f\x85\xa0\x2116");
    // Several of these sit right beside the digits and letters in ASCII: the slash and colon
    // around 0-9, the at sign and opening bracket around A-Z, the backquote and opening brace
    // around a-z. A range check that is off by one would let one of them in.
    EXPECT_EQ(typed(dialog), "");
    EXPECT_FALSE(dialog->getOkButton()->isEnabled());
    type(L"Jo-9");
    EXPECT_EQ(typed(dialog), "Jo-9");
    EXPECT_TRUE(dialog->getOkButton()->isEnabled());
}

TEST_F(NewProfile, ReturnCreatesTheProfileAndTheDialogFadesAway)
{
    cNewProfile* dialog = open();
    type(L"Mayor-2");
    key(OIS::KC_RETURN, 13);

    EXPECT_EQ(currentName(), "Mayor-2");
    EXPECT_EQ(registeredNames(), std::vector<std::string>{"Mayor-2"});
    EXPECT_NE(registryFile().find("Name=\"Mayor-2\""), std::string::npos) << registryFile();
    EXPECT_EQ(g_userOk, 1);
    // Closing takes the keys away at once, but the object lives on until the fade has run in later
    // frames. After the wait at the end of this test the pointer is dangling.
    EXPECT_FALSE(dialog->isEnabled());
    EXPECT_FALSE(dialog->getNameEdit()->isFocused());
    EXPECT_FALSE(keyBound(dialog, cNewProfile::onKey));

    // A second Return while it fades reaches nothing.
    key(OIS::KC_RETURN, 13);
    EXPECT_EQ(g_userOk, 1);
    ASSERT_TRUE(ms_app->runUntil([] { return cNewProfile::getSingletonPtr() == nullptr; }, 5));
}

TEST_F(NewProfile, ReturnOrEscapeWithoutANameKeepsTheDialogOpen)
{
    cNewProfile* dialog = open();
    key(OIS::KC_RETURN, 13);
    key(OIS::KC_ESCAPE, 27);
    EXPECT_EQ(currentName(), "<none>");
    EXPECT_EQ(registryFile(), "");
    EXPECT_EQ(g_userOk, 0);
    EXPECT_TRUE(dialog->isEnabled());
    EXPECT_TRUE(keyBound(dialog, cNewProfile::onKey));
}

// Only an empty name stops Return: a name put in without typing, which leaves the OK
// button as the layout made it, is taken.
TEST_F(NewProfile, ReturnTakesANameEvenWhenTheLayoutLeftOkDisabled)
{
    cNewProfile* dialog = open();
    // setText() bypasses the typing that switches OK on. The ASSERT makes sure that the button
    // really is off, or the Return below would prove nothing.
    dialog->getNameEdit()->setText(UTFString("Given"));
    ASSERT_FALSE(dialog->getOkButton()->isEnabled());
    key(OIS::KC_RETURN, 13);
    EXPECT_EQ(currentName(), "Given");
    EXPECT_EQ(g_userOk, 1);
}

TEST_F(NewProfile, TheNameOfAnExistingProfileSelectsItWithoutASecondOne)
{
    // Bob, made last, is the current profile at first, so entering Anna has to change it.
    makeProfiles({"Anna", "Bob"});
    open();
    type(L"Anna");
    cTextAnimButton* ok = cNewProfile::getSingletonPtr()->getOkButton();
    ok->getOnUnclick()(ok);
    EXPECT_EQ(currentName(), "Anna");
    EXPECT_EQ(registeredNames(), (std::vector<std::string>{"Anna", "Bob"}));
}
}
