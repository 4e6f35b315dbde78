/*
 * Runs the cSelectProfile dialog against a prepared set of profiles and checks that the name
 * field, the list, the buttons and the profile store stay in step. A test first calls
 * makeProfiles(), then open(), because the dialog takes its rows and its name from the store; it
 * then types, presses keys or calls button callbacks. The name in the field decides what is
 * offered: an existing one gives OK and Delete, another one Create and Cancel. Delete hands over
 * to a confirmation, which is answered through confirm() or decline(). The fixture's counters
 * s_userOk and s_userCancel tell which way the dialog was left.
 */
#include "ruk/components/ui/views/dialogs/dialogTestSupport.h"
#include "support/referenceImage.h"
#include "support/thrownDescription.h"
#include "ui/views/widgets/cListBox.h"
#include "ui/views/widgets/cMultilineText.h"
#include "ui/views/dialogs/cSelectProfile.h"
#include "ui/views/widgets/cTextAnimButton.h"
#include "ui/views/widgets/cTextInput.h"
#include "ui/views/dialogs/cYesNo.h"

// The profile selection dialog from the shipped layout, driven by keys through the UI
// input dispatcher and by its buttons' release callbacks, on the profiles folder of a
// fresh writable folder.
namespace
{
using namespace dialogTest;
using namespace ruk;

class SelectProfile : public cProfileDialogFixture
{
protected:
    void TearDown() override
    {
        // The confirmation goes with its dialog, as the last test checks, so it needs no delete
        // here. The pointer is null if the dialog has already faded out and gone.
        delete cSelectProfile::getSingletonPtr();
        cDialogFixture::TearDown();
    }

    // The dialog as the game's main menu opens it.
    static cSelectProfile* open(bool hideCancel = false)
    {
        // With hideCancel true it is the exit button that is hidden, and Escape does nothing; the
        // Cancel button beside a changed name still works.
        cSelectProfile* dialog = new cSelectProfile(hideCancel, true);
        dialog->m_on_user_ok = countUserOk;
        dialog->m_on_user_cancel = countUserCancel;
        dialog->hide();
        dialog->showTransparently();
        dialog->enable();
        return dialog;
    }
    // Calls the release callback directly, whether or not the button is visible and enabled. Tests
    // use this to show that the dialog itself refuses a way out that it does not offer.
    static void click(cTextAnimButton* button) { button->getOnUnclick()(button); }
    static void clickRow(cSelectProfile* dialog, UInt index)
    {
        cListBox::onItemSelect(dialog->getUserList()->getRows().at(index));
    }
    // The answers of the delete confirmation, as its buttons give them.
    static void confirm(cSelectProfile* dialog) { click(dialog->getConfirm()->getYesButton()); }
    // The question exists, hidden, from the dialog's construction on, but an answer only makes
    // sense after Delete was clicked.
    static void decline(cSelectProfile* dialog) { click(dialog->getConfirm()->getNoButton()); }

    static std::string name(cSelectProfile* dialog) { return dialog->getNameEdit()->getText().asUTF8(); }
    static std::string okCaption(cSelectProfile* dialog)
    {
        return dialog->getOkButton()->getCaption()->m_text.asUTF8();
    }
    static std::vector<std::string> rows(cSelectProfile* dialog)
    {
        // A vector keeps the order of the list, which the tests compare as well as the names.
        std::vector<std::string> texts;
        for (cTextButton* row : dialog->getUserList()->getRows())
            texts.push_back(row->getCaption()->m_text.asUTF8());
        return texts;
    }
    static bool shown(cView* view) { return view->isVisible(); }
    // Kept apart from shown() because a button can be visible and yet disabled, as Cancel is after
    // the last profile is deleted.
    static bool isOpen(cView* view) { return view->isVisible() && view->isEnabled(); }
};

TEST_F(SelectProfile, OpensWithTheProfilesAndTheCurrentName)
{
    // The last profile made is the current one. This order tells the cases apart: the list must be
    // sorted, not in order of creation, and Bob is neither its first nor its last row.
    makeProfiles({"Cleo", "Anna", "Bob"});
    cSelectProfile* dialog = open();
    EXPECT_EQ(dialog->getType(), 6);
    EXPECT_EQ(rows(dialog), (std::vector<std::string>{"Anna", "Bob", "Cleo"}));
    EXPECT_EQ(name(dialog), "Bob");
    EXPECT_TRUE(dialog->getNameEdit()->isFocused());
    EXPECT_TRUE(keyBound(dialog, cSelectProfile::onKey));
    EXPECT_FALSE(shown(dialog->getConfirm()));
    EXPECT_EQ(dialog->getConfirm()->getText()->getText().asUTF8(), "Do you really want to delete this player?");
    EXPECT_EQ(thrownDescription([] { new cSelectProfile(false, false); }), "Object already exist.");
}

// As drawn in the window, once faded in: the game's title, the names in their field with
// the scroll arrows hidden, the current name in the name field and the captioned buttons.
TEST_F(SelectProfile, LooksLikeItsReferenceImage)
{
    makeProfiles({"Cleo", "Anna", "Bob"});
    cSelectProfile* dialog = open();
    // Parks the pointer in the corner, so that no button is drawn as hovered.
    ms_app->movePointer(4, 4);
    // A picture taken during the fade would differ from the reference; the two frames after it let
    // the opaque dialog reach the window.
    ASSERT_TRUE(ms_app->runUntil([dialog] { return dialog->getRootAlpha() >= 1; }));
    ms_app->frames(2);
    EXPECT_EQ(differenceFromReference(ms_app->windowId(), "select_profile"), "");
}

TEST_F(SelectProfile, AnExistingNameOffersDeleteAndAChangedOneOffersCancel)
{
    makeProfiles({"Anna", "Bob"});
    cSelectProfile* dialog = open();
    EXPECT_EQ(okCaption(dialog), "OK");
    EXPECT_TRUE(isOpen(dialog->getOkButton()));
    EXPECT_TRUE(shown(dialog->getDeleteButton()));
    EXPECT_FALSE(shown(dialog->getCancelButton()));

    // Typing goes on at the end of the name, so Bob becomes Bob2, a name that no profile has.
    type(L"2");
    EXPECT_EQ(name(dialog), "Bob2");
    EXPECT_EQ(okCaption(dialog), "Create");
    EXPECT_TRUE(isOpen(dialog->getOkButton()));
    EXPECT_FALSE(shown(dialog->getDeleteButton()));
    EXPECT_TRUE(shown(dialog->getCancelButton()));

    backspace(4);
    EXPECT_FALSE(dialog->getOkButton()->isEnabled()) << "an empty name";
    EXPECT_FALSE(shown(dialog->getDeleteButton()));
    EXPECT_TRUE(shown(dialog->getCancelButton()));
    type(L"anna");
    EXPECT_EQ(okCaption(dialog), "Create") << "names compare with their case";
    backspace(4);
    type(L"Anna");
    EXPECT_EQ(okCaption(dialog), "OK");
    EXPECT_TRUE(shown(dialog->getDeleteButton()));
}

TEST_F(SelectProfile, OnlyNameCharactersAreTyped)
{
    makeProfiles({"Anna"});
    cSelectProfile* dialog = open();
    // The count has to match the current name: four steps empty the field of Anna.
    backspace(4);
    type(L" .@_\t\x01\x7f\x9f");
    EXPECT_EQ(name(dialog), "");
    type(L"Z-10");
    EXPECT_EQ(name(dialog), "Z-10");
}

TEST_F(SelectProfile, ReturnWithANewNameCreatesTheProfileAndCloses)
{
    makeProfiles({"Anna"});
    cSelectProfile* dialog = open();
    backspace(4);
    type(L"Nils");
    key(OIS::KC_RETURN, 13);
    EXPECT_EQ(currentName(), "Nils");
    EXPECT_EQ(registeredNames(), (std::vector<std::string>{"Anna", "Nils"}));
    EXPECT_EQ(s_userOk, 1);
    // The dialog stops taking input at once, while its deletion waits for the fade in later
    // frames.
    EXPECT_FALSE(dialog->isEnabled());
    EXPECT_FALSE(keyBound(dialog, cSelectProfile::onKey));
    ASSERT_TRUE(ms_app->runUntil([] { return cSelectProfile::getSingletonPtr() == nullptr; }, 5));
}

// The fifteenth profile is the last one the dialog makes: the OK button refuses a new
// name, and so does Return.
TEST_F(SelectProfile, WithFifteenProfilesANewNameIsRefused)
{
    std::vector<std::string> names;
    // Gives P10 to P24. P24 is made last and so is current, which is why the typed x yields P24x.
    for (int i = 0; i < 15; ++i)
        names.push_back("P" + std::to_string(10 + i));
    makeProfiles(names);
    cSelectProfile* dialog = open();
    type(L"x");
    EXPECT_EQ(name(dialog), "P24x");
    EXPECT_FALSE(dialog->getOkButton()->isEnabled());
    EXPECT_FALSE(shown(dialog->getDeleteButton()));
    EXPECT_TRUE(shown(dialog->getCancelButton()));
    // Return has to be refused on its own account, since it does not pass through the disabled
    // button.
    key(OIS::KC_RETURN, 13);
    EXPECT_EQ(registeredNames().size(), 15u);
    EXPECT_EQ(currentName(), "P24");
    EXPECT_EQ(s_userOk, 0);
    EXPECT_TRUE(isOpen(dialog));

    // Three steps turn P24x into P; with 12 typed after it the field holds P12, one of the
    // existing names.
    backspace(3);
    type(L"12");
    EXPECT_TRUE(dialog->getOkButton()->isEnabled()) << "an existing name is still taken";
    key(OIS::KC_RETURN, 13);
    EXPECT_EQ(currentName(), "P12");
    EXPECT_EQ(s_userOk, 1);
}

TEST_F(SelectProfile, ClickingARowMakesItCurrentAndTheExitKeepsIt)
{
    makeProfiles({"Anna", "Bob"});
    cSelectProfile* dialog = open();
    // Row 0 is Anna while Bob is current. The click changes the stored current profile at once,
    // without OK, so leaving by Escape counts as a cancel but does not bring Bob back.
    clickRow(dialog, 0);
    EXPECT_EQ(currentName(), "Anna");
    EXPECT_EQ(name(dialog), "Anna");
    EXPECT_EQ(okCaption(dialog), "OK");
    EXPECT_TRUE(isOpen(dialog->getDeleteButton()));
    key(OIS::KC_ESCAPE, 27);
    EXPECT_EQ(s_userCancel, 1);
    EXPECT_FALSE(dialog->isEnabled());
    EXPECT_EQ(currentName(), "Anna");
}

TEST_F(SelectProfile, ADialogWithoutExitClosesOnlyThroughOkOrCancel)
{
    makeProfiles({"Anna", "Bob"});
    cSelectProfile* dialog = open(true);
    EXPECT_FALSE(shown(dialog->getExitButton()));
    key(OIS::KC_ESCAPE, 27);
    click(dialog->getExitButton());
    EXPECT_EQ(s_userCancel, 0);
    EXPECT_TRUE(isOpen(dialog));
    // An unchanged name shows Delete in place of Cancel, so the name must change before Cancel is
    // on offer.
    type(L"x");
    click(dialog->getCancelButton());
    EXPECT_EQ(s_userCancel, 1);
    EXPECT_FALSE(dialog->isEnabled());
}

TEST_F(SelectProfile, DeleteAsksFirstAndANoKeepsTheProfile)
{
    makeProfiles({"Anna", "Bob"});
    cSelectProfile* dialog = open();
    // The dialog steps aside for its question: it is hidden, disabled and loses its key handler,
    // and a No restores it with the same name.
    click(dialog->getDeleteButton());
    EXPECT_FALSE(shown(dialog));
    EXPECT_FALSE(dialog->isEnabled());
    EXPECT_FALSE(keyBound(dialog, cSelectProfile::onKey)) << "keys go to the question";
    EXPECT_TRUE(isOpen(dialog->getConfirm()));

    decline(dialog);
    EXPECT_FALSE(shown(dialog->getConfirm()));
    EXPECT_TRUE(isOpen(dialog));
    EXPECT_EQ(registeredNames(), (std::vector<std::string>{"Anna", "Bob"}));
    EXPECT_EQ(name(dialog), "Bob");
}

TEST_F(SelectProfile, DeletingTheCurrentProfileMakesTheFirstRemainingOneCurrent)
{
    // Cleo is made last and is therefore the current profile that Delete removes; of Anna and Bob,
    // the first in the list takes over.
    makeProfiles({"Anna", "Bob", "Cleo"});
    cSelectProfile* dialog = open();
    click(dialog->getDeleteButton());
    // No frames run before the answer: click() does not wait for the Yes button to become enabled.
    confirm(dialog);
    EXPECT_EQ(rows(dialog), (std::vector<std::string>{"Anna", "Bob"}));
    EXPECT_EQ(currentName(), "Anna");
    EXPECT_EQ(name(dialog), "Anna") << "the dialog comes back with the current name";
    EXPECT_TRUE(isOpen(dialog));
    EXPECT_EQ(registryFile().find("Cleo"), std::string::npos) << registryFile();
    // A profile is left to be current: the dialog can still be closed, by its button or Escape.
    EXPECT_TRUE(isOpen(dialog->getExitButton()));
    key(OIS::KC_ESCAPE, 27);
    EXPECT_EQ(s_userCancel, 1);
    EXPECT_EQ(currentName(), "Anna");
}

// The profile store keeps the current profile when another one is deleted.
TEST_F(SelectProfile, DeletingAnotherProfileKeepsTheCurrentOne)
{
    makeProfiles({"Anna", "Cleo", "Bob"});
    cSelectProfile* dialog = open();
    // Typing an existing name brings Delete back but does not make that profile current. Delete
    // goes by the name in the field, so Cleo is removed, Bob stays current and the field returns
    // to Bob.
    backspace(3);
    type(L"Cleo");
    click(dialog->getDeleteButton());
    confirm(dialog);
    EXPECT_EQ(rows(dialog), (std::vector<std::string>{"Anna", "Bob"}));
    EXPECT_EQ(currentName(), "Bob");
    EXPECT_EQ(name(dialog), "Bob");
}

TEST_F(SelectProfile, DeletingTheLastProfileLeavesOnlyTheWayOfANewName)
{
    makeProfiles({"Anna"});
    cSelectProfile* dialog = open();
    click(dialog->getDeleteButton());
    confirm(dialog);

    EXPECT_TRUE(rows(dialog).empty());
    EXPECT_EQ(currentName(), "<none>");
    EXPECT_EQ(registryFile(), "");
    EXPECT_TRUE(isOpen(dialog));
    EXPECT_EQ(name(dialog), "");
    EXPECT_FALSE(shown(dialog->getDeleteButton()));
    EXPECT_TRUE(shown(dialog->getCancelButton()));
    // Cancel would close the dialog without a current profile, so it is shown but cannot be used.
    EXPECT_FALSE(dialog->getCancelButton()->isEnabled());
    EXPECT_FALSE(dialog->getOkButton()->isEnabled());
    EXPECT_EQ(okCaption(dialog), "Create");
    EXPECT_FALSE(shown(dialog->getExitButton()));

    key(OIS::KC_ESCAPE, 27);
    click(dialog->getCancelButton());
    key(OIS::KC_RETURN, 13);
    // Escape, Cancel and Return with an empty name were all tried; a sum of 0 shows that none of
    // them reached a callback.
    EXPECT_EQ(s_userCancel + s_userOk, 0);
    EXPECT_TRUE(isOpen(dialog));

    type(L"Nova");
    key(OIS::KC_RETURN, 13);
    EXPECT_EQ(currentName(), "Nova");
    EXPECT_EQ(s_userOk, 1);
}

TEST_F(SelectProfile, ADialogDeletedWhileItAsksTakesItsQuestionAlong)
{
    makeProfiles({"Anna"});
    cSelectProfile* dialog = open();
    // Fetched while the dialog still exists. After the deletion the pointer serves only as an
    // address to look up and is not dereferenced.
    cYesNo* question = dialog->getConfirm();
    click(dialog->getDeleteButton());
    delete dialog;
    // No frames run in this test, so discarded views have to be freed by hand before the check.
    cScavenger::freeAll();
    EXPECT_FALSE(cUI::isAlive(question));
    // Going away during the question does not count as a Yes.
    EXPECT_EQ(registeredNames(), std::vector<std::string>{"Anna"});
}
}
