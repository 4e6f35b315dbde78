/*
 * Runs the options dialog, whose sliders and full-screen box act on the sound manager and the
 * engine while the player is still moving them. The constructor creates the child widgets and then
 * loads the layout into them. Openers come in through open(), which reuses a live instance or
 * makes one and hands it their close function. OK and Escape both go through close(), which lets
 * one closing through, and OK then writes the volumes to the profile. process() keeps the box in
 * step with the window.
 */
#include "UI/Menus/cOptions.h"
#include "Config/GameStatics.h"
#include "UI/Menus/cSystemMessage.h"
#include "cAppDelegate.h"
#include "core/cEngine.h"
#include "core/cProfile.h"
#include "core/cXmlManager.h"
#include "core/callStack.h"
#include "sound/iSoundManager.h"
#include "sound/soundVolume.h"
#include "ui/input/uiInputManager.h"
#include "ui/utils/loadChild.h"
#include "ui/views/widgets/cCheckButton.h"
#include "ui/views/core/cPicture.h"
#include "ui/views/widgets/cScrollBox.h"
#include "ui/views/widgets/cTextAnimButton.h"
#include "ui/views/widgets/cTextLine.h"

using namespace ruk;

const char* const cOptions::LAYOUT = "UI/Options.xml";

cOptions::cOptions()
    : cAlphaBack(nullptr), m_sound_slider(nullptr), m_music_slider(nullptr), m_sound_volume(0), m_music_volume(0),
      m_back(nullptr), m_logo(nullptr), m_podlogka(nullptr), m_ok_btn(nullptr), m_music_text(nullptr),
      m_sound_text(nullptr), m_label(nullptr), m_full_screen(nullptr), m_full_screen_text(nullptr),
      m_on_close(nullptr), m_closing(false)
{
    // The child widgets must exist before loadXML(), which passes them to loadChild() and then
    // writes the current volumes into the sliders.
    RUK_TRY
    m_back = new cPicture(this);
    m_logo = new cPicture(this);
    m_podlogka = new cPicture(this);
    m_ok_btn = new cTextAnimButton(this);
    m_full_screen = new cCheckButton(this);
    m_full_screen_text = new cTextLine(this);
    m_sound_slider = new cScrollBox(this);
    m_music_slider = new cScrollBox(this);
    m_music_text = new cTextLine(this);
    m_sound_text = new cTextLine(this);
    m_label = new cTextLine(this);
    if (cInputManagerUI* input = cInputManagerUI::getSingletonPtr())
        input->bindKeyPress(this, onEscapeKey);
    m_sound_slider->setOnValueChange(onSoundChange);
    m_music_slider->setOnValueChange(onMusicChange);
    cXmlResourcePtr layout = cXmlManager::getSingletonPtr()->getXml(LAYOUT);
    loadXML(layout->getXml());
    // The OK and full-screen handlers are set after the layout is loaded, so the update() that
    // loadXML() runs cannot reach onFullScreen() and switch the window.
    m_ok_btn->setOnUnclick(onOk);
    m_full_screen->setOnToggle(onFullScreen);
    RUK_CATCH("cOptions::cOptions()")
}

// The input manager is given this view's pointer together with the handler, so the binding must
// not outlive the dialog.
cOptions::~cOptions() { unbindEscape(); }

void cOptions::unbindEscape()
{
    if (cInputManagerUI* input = cInputManagerUI::getSingletonPtr())
        input->unbindKeyPress(this, onEscapeKey);
}

void cOptions::loadXML(iXml* xml_doc)
{
    RUK_TRY
    cAlphaBack::loadXML(xml_doc);
    loadChild(xml_doc, "Back", m_back);
    loadChild(xml_doc, "Logo", m_logo);
    loadChild(xml_doc, "Podlogka", m_podlogka);
    loadChild(xml_doc, "OkButton", m_ok_btn);
    loadChild(xml_doc, "SoundVolume", m_sound_slider);
    loadChild(xml_doc, "MusicVolume", m_music_slider);
    loadChild(xml_doc, "FullScreen", m_full_screen);
    loadChild(xml_doc, "FullScreenText", m_full_screen_text);
    loadChild(xml_doc, "MusicText", m_music_text);
    loadChild(xml_doc, "SoundText", m_sound_text);
    loadChild(xml_doc, "Label", m_label);
    // The volumes come from the sound manager and not from the layout, so this has to follow the
    // loading of both sliders.
    showVolumes();
    update();
    RUK_CATCH("void cOptions::loadXML(iXml* xml_doc)")
}

// Sets the sliders and the members that onOk() stores from the same reading. An OK with no slider
// moved therefore stores the volumes now in force. With no sound manager both are 0.
void cOptions::showVolumes()
{
    iSoundManager* sound = iSoundManager::getSingletonPtr();
    m_music_volume = sound ? sound->getMusicVolume() : 0;
    m_sound_volume = sound ? sound->getSoundVolume() : 0;
    m_music_slider->m_value = m_music_volume;
    m_sound_slider->m_value = m_sound_volume;
    // The value was written straight into the slider's field, so the knob has to be placed by a
    // separate call.
    m_music_slider->placeSlider();
    m_sound_slider->placeSlider();
}

// Because the class is a singleton, a dialog still fading out is found here and armed again
// instead of a second one being made. The new opener's close function replaces the earlier one
// before the fade-in begins.
cOptions* cOptions::open(tOnClose onClose)
{
    RUK_TRY
    cOptions* options = getSingletonPtr();
    if (options)
        options->arm();
    else
        options = new cOptions();
    options->setOnClose(onClose);
    // Hiding first gives a dialog that is already on screen the same start for its fade-in as a
    // new one.
    options->hide();
    options->alphaShow();
    return options;
    RUK_CATCH("cOptions* cOptions::open(tOnClose onClose)")
}

// A dialog still fading out after OK or Escape: the fade-in below cancels its deletion.
void cOptions::arm()
{
    // A dialog that is not closing still has its OK button and Escape binding, so there is nothing
    // to restore and Escape is not bound a second time.
    if (!m_closing)
        return;
    // Undoes what close() did: the flag, the OK button and the Escape binding. Any step added to
    // close() needs its counterpart here.
    m_closing = false;
    m_ok_btn->enable();
    enable();
    if (cInputManagerUI* input = cInputManagerUI::getSingletonPtr())
        input->bindKeyPress(this, onEscapeKey);
    // The volumes may have changed since the dialog was closed, so they are read again.
    showVolumes();
}

// The box is compared with the window on each step while the dialog is enabled. While the notice
// from onFullScreen() holds it disabled, the box is left alone.
void cOptions::process()
{
    RUK_TRY
    cAlphaBack::process();
    if (isEnabled())
        update();
    RUK_CATCH("void cOptions::process()")
}

void cOptions::update()
{
    RUK_TRY
    cEngine* engine = cEngine::getSingletonPtr();
    // Without an engine or a window there is no state to show, and the box stays as it is.
    if (!engine || !engine->mWindow)
        return;
    const Bool fullScreen = engine->isFullScreen();
    if (m_full_screen->isChecked() != fullScreen)
        m_full_screen->setChecked(fullScreen);
    RUK_CATCH("void cOptions::update()")
}

// The new volume is heard at once, and the copy in the dialog is what onOk() later stores. The
// slider's parent must be the dialog itself, as the constructor sets it up. Closing with Escape
// does not put the earlier volume back; it merely leaves the profile unwritten.
void cOptions::onSoundChange(cScrollBox* _self, Float _val)
{
    RUK_TRY
    if (iSoundManager* sound = iSoundManager::getSingletonPtr())
        sound->setSoundVolume(_val);
    if (cOptions* options = dynamic_cast<cOptions*>(_self->getParent()))
        options->m_sound_volume = _val;
    RUK_CATCH("void cOptions::onSoundChange(cView* _self, Float _val)")
}

// Works as onSoundChange() does, for the music volume and its own copy.
void cOptions::onMusicChange(cScrollBox* _self, Float _val)
{
    RUK_TRY
    if (iSoundManager* sound = iSoundManager::getSingletonPtr())
        sound->setMusicVolume(_val);
    if (cOptions* options = dynamic_cast<cOptions*>(_self->getParent()))
        options->m_music_volume = _val;
    RUK_CATCH("void cOptions::onMusicChange(cView* _self, Float _val)")
}

// Without an engine the answer is false, the same as for a window that does not fit the monitor.
Bool cOptions::isWindowedModeAvailable()
{
    RUK_TRY
    cEngine* engine = cEngine::getSingletonPtr();
    return engine && engine->fitsMonitor();
    RUK_CATCH("ruk::Bool cOptions::isWindowedModeAvailable()")
}

// Asks the engine for the switch first and looks at the result afterwards. A notice follows when
// the player cleared the box and the window does not fit the monitor; checking the box returns
// early.
void cOptions::onFullScreen(cView* _self, Bool checked)
{
    RUK_TRY
    if (cEngine* engine = cEngine::getSingletonPtr())
        engine->setFullScreen(checked);
    if (checked || isWindowedModeAvailable())
        return;
    cOptions* options = dynamic_cast<cOptions*>(_self->getParent());
    if (!options)
        return;
    // The dialog is out of action while the notice is up. The notice gives it back through
    // onSysMsgFinishMessage(), and the next process() then sets the box to the window's real
    // state.
    options->disable();
    cSystemMessage* message = new cSystemMessage();
    message->show();
    message->enable();
    message->m_on_close = onSysMsgFinishMessage;
    message->m_close_arg = options;
    if (cAppDelegate* delegate = cAppDelegate::getSingletonPtr())
        delegate->m_activeView = message;
    RUK_CATCH("void cOptions::onFullScreen(cView* _self)")
}

// Returns true for the one call that really closes the dialog. onOk() uses this to decide whether
// to store, and onEscapeKey() returns it as its answer to the key. A second OK or Escape during
// the fade-out gets false, so the opener is not called twice.
Bool cOptions::close()
{
    if (!m_on_close || m_closing)
        return false;
    // Set before the opener's function runs, so that an open() called from inside it finds a
    // closing dialog and arms it again.
    m_closing = true;
    unbindEscape();
    m_ok_btn->disable();
    alphaDiscard();
    m_on_close(this);
    return true;
}

// The dialog is closed before anything is stored, and a refused close stores nothing. The volumes
// can still be read after close() because the dialog lives on until its fade-out ends.
void cOptions::onOk(cView* _self)
{
    RUK_TRY
    cOptions* options = dynamic_cast<cOptions*>(_self->getParent());
    if (!options || !options->close() || !cProfile::getSingletonPtr())
        return;
    // Rounded as the engine's profile stores them, so a slider at 0.57 keeps 57.
    cProfile::setUInt(PROFILE_MUSIC_VOLUME, volumeToPercent(options->m_music_volume));
    cProfile::setUInt(PROFILE_SOUND_VOLUME, volumeToPercent(options->m_sound_volume));
    // Both values are set before the single save, so they are saved together.
    cProfile::getSingletonPtr()->save();
    RUK_CATCH("void cOptions::onOk(cView* _self)")
}

Bool cOptions::onEscapeKey(cView* v, const OIS::KeyEvent& evt)
{
    RUK_TRY
    if (evt.key != OIS::KC_ESCAPE)
        return false;
    cOptions* options = dynamic_cast<cOptions*>(v);
    return options && options->close();
    RUK_CATCH("Bool cOptions::onEscapeKey( cView* v, const OIS::KeyEvent& evt )")
}

// Takes a plain view, so a notice opened from another screen can use it too. A null view is
// ignored.
void onSysMsgFinishMessage(cView* view)
{
    RUK_TRY
    if (view)
        view->enable();
    RUK_CATCH("void onSysMsgFinishMessage(cView* view)")
}
