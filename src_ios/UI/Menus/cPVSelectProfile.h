#pragma once
#include "ui/views/dialogs/cSelectProfile.h"

// The game's profile screen: the engine's profile dialog, except that a deletion is
// asked through the game's own yes/no dialog (a new one for every question, deleted
// after its answer) and that Enter does not confirm the screen: only OK does. Escape
// still cancels.
class cPVSelectProfile : public ruk::cSelectProfile
{
public:
    cPVSelectProfile();
    ~cPVSelectProfile() override;

    void enabled() override;
    void disabled() override;

    static void onDelete(ruk::cView* _parent);
    static void onDeleteConfirm(ruk::cView* yesno);
    static void onDeleteDecline(ruk::cView* yesno);
    // Passes Escape to the engine dialog's key handler; other keys go on.
    static ruk::Bool onEscapeKey(ruk::cView* view, const OIS::KeyEvent& evt);

private:
    static void backFromQuestion(ruk::cView* yesno);
    void unbindEscape();
};
