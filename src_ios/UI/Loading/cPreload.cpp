#include "UI/Loading/cPreload.h"
#include "UI/Menus/cMainMenu.h"
#include "cAppDelegate.h"
#include "Config/GameStatics.h"
#include "Config/cGameConfig.h"
#include "core/cEngine.h"
#include "core/cProfile.h"
#include "core/cXmlManager.h"
#include "core/callStack.h"
#include "core/iXml.h"
#include "core/log.h"
#include "resources/iResourceManager.h"
#include "sound/iSoundManager.h"
#include "ui/input/uiInputManager.h"
#include "ui/utils/uiScavenger.h"
#include "ui/views/dialogs/cNewProfile.h"
#include "ui/views/core/cPicture.h"
#include "utils/fromString.h"
#include "utils/iTime.h"
#include <algorithm>

using namespace ruk;

namespace
{
const char* const NEW_PROFILE_LAYOUT = "UI/NewUser.xml";
// A long frame moves a logo on by this much at most.
const Float MAX_STEP = 0.05f;

// The menu's pictures (the later logos among them) take longer to load than the window
// takes to open: the start screen loads them once its first logo has been drawn whole, or
// when it hands over before, so that they do not hold back the first frame.
void loadMenuGroup()
{
    iResourceManager* resources = iResourceManager::getSingletonPtr();
    if (!resources->isResourceGroupLoaded(MAIN_MENU_GROUP))
        resources->loadResourceGroup(MAIN_MENU_GROUP);
}

// The menu fades in with the current player's name and has the player's attention.
void fadeInMenu(cMainMenu* menu)
{
    menu->enable();
    menu->alphaShow();
    menu->userNameChanged();
    if (cAppDelegate* delegate = cAppDelegate::getSingletonPtr())
        delegate->m_activeView = menu;
}
}

const char* const cPreload::LOGO_FILE = "Logo.xml";
const char* const cPreload::LAYOUT = "UI/Logo.xml";

cPreload::cPreload()
    : cView(nullptr), m_picture(nullptr), m_skip(false), m_idleTime(4.0f), m_showTime(2.0f), m_timer(0),
      m_state(0), m_done(false), m_shownWhole(false), m_firstFrameDone(false)
{
    RUK_TRY
    m_firstSize = Vector2::ZERO;
    m_protoSize = Vector2::ZERO;
    show();
    enable();
    Bool logos = true;
    cEngine::readConstant("game", "Logo", logos);
    iResourceManager* resources = iResourceManager::getSingletonPtr();
    if (!logos || !resources->resourceExists(LOGO_FILE))
        m_done = true;
    else
    {
        m_picture = new cPicture(this);
        iXml* logo = cXmlManager::getSingletonPtr()->getXml(LOGO_FILE)->getXml();
        m_logo1 = logo->getAttribute("Logo");
        fromString(m_idleTime, logo->getAttribute("IdleTime"));
        fromString(m_showTime, logo->getAttribute("ShowTime"));
        fromString(m_firstSize, logo->getAttribute("Size"));
        loadXML(cXmlManager::getSingletonPtr()->getXml(LAYOUT)->getXml());
        m_picture->setAlpha(0);
        m_picture->show();
        m_picture->enable();
        cInputManagerUI* input = cInputManagerUI::getSingletonPtr();
        input->bindKeyPress(this, onAnyKey);
        input->bindMousePress(this, onAnyMouse);
    }
    RUK_CATCH("cPreload::cPreload()")
}

cPreload::~cPreload()
{
    unbindInput();
    if (cAppDelegate* delegate = cAppDelegate::getSingletonPtr())
        delegate->forgetView(this);
}

void cPreload::unbindInput()
{
    if (cInputManagerUI* input = cInputManagerUI::getSingletonPtr())
    {
        input->unbindKeyPress(this, onAnyKey);
        input->unbindMousePress(this, onAnyMouse);
    }
}

void cPreload::loadXML(iXml* xml_doc)
{
    RUK_TRY
    cView::loadXML(xml_doc);
    iXml* proto = nullptr;
    if (xml_doc->getChild("LogoProto", proto))
        m_picture->loadXML(proto);
    m_protoSize = m_picture->getSize();
    m_logo2 = xml_doc->getAttribute("Logo2");
    m_logo3 = xml_doc->getAttribute("Logo3");
    RUK_CATCH("void cPreload::loadXML( iXml* xml_doc )")
}

Bool cPreload::isNeedSkip(const String& _filename)
{
    RUK_TRY
    return !iResourceManager::getSingletonPtr()->resourceExistsInGroup(_filename, RESOURCE_GROUP_GAME_DATA);
    RUK_CATCH("Bool cPreload::isNeedSkip(const String &_filename)")
}

void cPreload::switchState()
{
    RUK_TRY
    // A missing logo passes its turn on at once, within the same call.
    while (m_state < 3)
    {
        const String& logo = m_state == 0 ? m_logo1 : m_state == 1 ? m_logo2 : m_logo3;
        ++m_state;
        if (logo.empty() || isNeedSkip(logo))
        {
            if (m_state == 3)
                m_done = true;
            continue;
        }
        iResourceManager::getSingletonPtr()->getTexture(logo);
        m_picture->setTextureByName(logo);
        m_picture->setSize(m_state == 1 ? m_firstSize : m_protoSize);
        m_picture->setAlpha(0);
        m_timer = 0;
        m_shownWhole = false;
        return;
    }
    RUK_CATCH("void cPreload::switchState()")
}

void cPreload::process()
{
    RUK_TRY
    cView::process();
    if (m_done)
    {
        createMainMenu();
        return;
    }
    const Float step = std::min(iTime::getSingletonPtr()->getLastFrameTime(), MAX_STEP);
    if (m_skip)
    {
        createMainMenu();
        return;
    }
    // The first frame opens the window without the first logo, which would be unseen in it
    // all the same: its picture loads in the next frame.
    if (m_state == 0 && !m_firstFrameDone)
    {
        m_firstFrameDone = true;
        return;
    }
    // The alpha the previous frame drew the current logo with.
    if (m_picture->getAlpha() >= 1 && !m_shownWhole)
        onShownWhole();
    if (m_state == 0 || ((m_state == 1 || m_state == 2) && m_timer >= m_idleTime))
        switchState();
    else if (m_state == 3 && m_timer >= m_idleTime)
        onAnyKey(this, OIS::KeyEvent(nullptr, OIS::KC_UNASSIGNED, 0));
    if (m_skip || m_done)
        return;
    m_picture->setAlpha(m_showTime > 0 ? std::min(m_timer / m_showTime, 1.0f) : 1.0f);
    m_timer += step;
    RUK_CATCH("void cPreload::process()")
}

void cPreload::onShownWhole()
{
    RUK_TRY
    m_shownWhole = true;
    logMessage("cPreload: logo " + std::to_string(m_state) + " stands whole");
    // The picture on screen stays the same for a while: a long frame now shows nowhere.
    loadMenuGroup();
    RUK_CATCH("void cPreload::onShownWhole()")
}

Bool cPreload::onAnyKey(cView* _self, const OIS::KeyEvent&)
{
    RUK_TRY
    cPreload* self = static_cast<cPreload*>(_self);
    // While the exit question is up the screen is disabled and takes no input.
    if (!self->isEnabled())
        return false;
    if (self->m_state < 3)
        self->switchState();
    else if (!self->m_skip)
    {
        self->m_skip = true;
        self->unbindInput();
    }
    return true;
    RUK_CATCH("void cPreload::onAnyKey(cView* _self, const OIS::KeyEvent& evt)")
}

Bool cPreload::onAnyMouse(cView* _self, const OIS::MouseEvent&, OIS::MouseButtonID)
{
    return onAnyKey(_self, OIS::KeyEvent(nullptr, OIS::KC_UNASSIGNED, 0));
}

void cPreload::createMainMenu()
{
    RUK_TRY
    hide();
    disable();
    unbindInput();
    cScavenger::discard(this);
    loadMenuGroup();

    cMainMenu* menu = cMainMenu::getSingletonPtr();
    if (!menu)
        menu = new cMainMenu();
    menu->hide();
    if (cProfile::hasCurrentUser())
    {
        logMessage("createMainMenu(): the main menu for the current player");
        if (!cProfile::getSingletonPtr())
            new cProfile(cProfile::readCurrentUser());
        fadeInMenu(menu);
    }
    else
    {
        logMessage("createMainMenu(): asking for the first player's name");
        cNewProfile* dialog = new cNewProfile(NEW_PROFILE_LAYOUT);
        dialog->m_on_user_ok = onNewProfileCreate;
        dialog->hide();
        dialog->showTransparently();
        dialog->enable();
        if (cAppDelegate* delegate = cAppDelegate::getSingletonPtr())
            delegate->m_activeView = dialog;
    }
    cProfile::m_onProfileCreated = initProfile;
    RUK_CATCH("void cPreload::createMainMenu()")
}

void cPreload::onNewProfileCreate()
{
    RUK_TRY
    cMainMenu* menu = cMainMenu::getSingletonPtr();
    if (!menu)
        return;
    menu->hide();
    fadeInMenu(menu);
    RUK_CATCH("void cPreload::onNewProfileCreate()")
}

void cPreload::initProfile()
{
    RUK_TRY
    cGameConfig* config = cGameConfig::getSingletonPtr();
    iSoundManager* sounds = iSoundManager::getSingletonPtr();
    if (!config || !sounds)
        return;
    sounds->setMusicVolume(config->music_volume);
    sounds->setSoundVolume(config->sound_volume);
    RUK_CATCH("void cPreload::initProfile()")
}
