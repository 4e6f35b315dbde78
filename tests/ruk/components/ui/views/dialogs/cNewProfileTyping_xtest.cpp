#include "ruk/components/ui/views/dialogs/dialogTestSupport.h"
#include "support/cKeyboardLetter.h"
#include "ui/views/dialogs/cNewProfile.h"
#include "ui/views/widgets/cTextInput.h"
#include <cstdlib>
#include <thread>

// A player types a first name into the new-profile dialog in the window and presses
// Return: the keys come from the X server, the profile lands in the writable folder.
namespace
{
using namespace dialogTest;
using namespace ruk;

class NewProfileTyping : public cDialogFixture
{
protected:
    // A UTF-8 locale, as players have: xdotool reads its text in it, and the X server
    // sends the key texts in it.
    static void SetUpTestSuite()
    {
        setenv("LC_ALL", "C.UTF-8", 1);
        startApplication();
    }
    void TearDown() override
    {
        delete cNewProfile::getSingletonPtr();
        cDialogFixture::TearDown();
    }
};

TEST_F(NewProfileTyping, ANameTypedAndReturnCreateTheProfile)
{
    cNewProfile* dialog = new cNewProfile("UI/NewUser.xml");
    dialog->showTransparently();
    dialog->enable();
    ms_app->frames(3);
    // Without a window manager the keyboard follows the pointer.
    ASSERT_GT(ms_app->movePointer(300, 300).first, 0);

    // The letter has a key of its own, as on a player's keyboard with a layout that holds
    // it. The application reads the keys while xdotool types them.
    const cKeyboardLetter letter("odiaeresis");
    ASSERT_TRUE(letter.ok());
    bool typed = false;
    std::thread typing([&] { typed = ms_app->xdotool("type --delay 200 'J\xc3\xb6rg-7 .' && xdotool key Return"); });
    const bool created = ms_app->runUntil([] { return cProfile::getSingletonPtr() != nullptr; }, 20);
    typing.join();
    ASSERT_TRUE(typed);
    ASSERT_TRUE(created);

    EXPECT_EQ(cProfile::getSingletonPtr()->getCurrentUser(), UTFString(L"J\u00f6rg-7"));
    const std::string registry = registryFile();
    EXPECT_NE(registry.find("CurrentUser=\"J\xc3\xb6rg-7\""), std::string::npos) << registry;
    EXPECT_NE(registry.find("<Profile Name=\"J\xc3\xb6rg-7\""), std::string::npos) << registry;
    EXPECT_TRUE(ms_app->runUntil([] { return cNewProfile::getSingletonPtr() == nullptr; }, 5))
        << "the dialog fades out and goes";
}
}
