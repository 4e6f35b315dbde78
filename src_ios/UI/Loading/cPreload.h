#pragma once
#include "ui/views/core/cView.h"
#include <OIS/OISKeyboard.h>
#include <OIS/OISMouse.h>

namespace ruk
{
class cPicture;
}

// The first screen of the game: up to three logos, one after another, each fading in and
// staying for a while; any key or mouse button cuts the current logo short. Then it hands
// over to the main menu, through the new-profile dialog when no player exists yet.
class cPreload : public ruk::cView
{
public:
    static const char* const LOGO_FILE;
    static const char* const LAYOUT;

    cPreload();
    ~cPreload() override;

    // "LogoProto" into the logo picture, then the names of the second and third logos.
    void loadXML(ruk::iXml* xml_doc) override;
    void process() override;

    // On to the next logo that exists; after the third, the sequence is done.
    void switchState();
    static ruk::Bool onAnyKey(ruk::cView* _self, const OIS::KeyEvent& evt);
    static ruk::Bool onAnyMouse(ruk::cView* _self, const OIS::MouseEvent& evt, OIS::MouseButtonID id);
    // True when the game's data hold no resource of that name.
    static ruk::Bool isNeedSkip(const ruk::String& _filename);
    // Ends the screen: the main menu, or first the new-profile dialog.
    void createMainMenu();

    // The new-profile dialog's OK.
    static void onNewProfileCreate();
    // A new profile starts with the configuration's volumes.
    static void initProfile();

    ruk::Int getState() const { return m_state; }
    ruk::cPicture* getPicture() const { return m_picture; }
    ruk::Float getTimer() const { return m_timer; }

private:
    void unbindInput();
    // The current logo has been drawn at full alpha: says so in the log, then loads the
    // menu's pictures if they are not yet loaded.
    void onShownWhole();

    ruk::Vector2 m_firstSize;
    ruk::Vector2 m_protoSize;
    ruk::cPicture* m_picture;
    ruk::String m_logo1;
    ruk::String m_logo2;
    ruk::String m_logo3;
    ruk::Bool m_skip;
    ruk::Float m_idleTime;
    ruk::Float m_showTime;
    ruk::Float m_timer;
    ruk::Int m_state;
    ruk::Bool m_done;
    ruk::Bool m_shownWhole;
    ruk::Bool m_firstFrameDone;
};
