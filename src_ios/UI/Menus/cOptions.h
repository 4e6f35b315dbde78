#pragma once
#include "ui/views/core/cAlphaBack.h"
#include "utils/cSingleton.h"
#include <OIS/OISKeyboard.h>

namespace ruk
{
class cCheckButton;
class cPicture;
class cScrollBox;
class cTextAnimButton;
class cTextLine;
}

// The options: sound and music sliders that set the volumes at once, a full-screen box
// that switches the window through the engine and always shows the real window state,
// and OK. OK stores the volumes in the current profile; Escape closes without storing
// them. Both close only when the opener has set its close function, which they call at
// once while the dialog fades out and goes away. The layout enables the dialog.
class cOptions : public ruk::cSingleton<cOptions>, public ruk::cAlphaBack
{
public:
    typedef void (*tOnClose)(cOptions*);
    static const char* const LAYOUT;

    cOptions();
    ~cOptions() override;

    virtual tOnClose getOnClose() const { return m_on_close; }
    virtual void setOnClose(const tOnClose& onClose) { m_on_close = onClose; }

    void process() override;
    void loadXML(ruk::iXml* xml_doc) override;

    // The existing dialog, armed again when it is closing, or a new one; faded in with
    // the opener's close function.
    static cOptions* open(tOnClose onClose);

    // The box follows the engine's full-screen state.
    void update();

    static void onSoundChange(ruk::cScrollBox* _self, ruk::Float _val);
    static void onMusicChange(ruk::cScrollBox* _self, ruk::Float _val);
    static void onFullScreen(ruk::cView* _self, ruk::Bool checked);
    static ruk::Bool isWindowedModeAvailable();
    static void onOk(ruk::cView* _self);
    static ruk::Bool onEscapeKey(ruk::cView* v, const OIS::KeyEvent& evt);

    ruk::cScrollBox* m_sound_slider;
    ruk::cScrollBox* m_music_slider;
    ruk::Float m_sound_volume;
    ruk::Float m_music_volume;
    ruk::cPicture* m_back;
    ruk::cPicture* m_logo;
    ruk::cPicture* m_podlogka;
    ruk::cTextAnimButton* m_ok_btn;
    ruk::cTextLine* m_music_text;
    ruk::cTextLine* m_sound_text;
    ruk::cTextLine* m_label;
    ruk::cCheckButton* m_full_screen;
    ruk::cTextLine* m_full_screen_text;
    tOnClose m_on_close;

private:
    // Starts the fade-out with deletion and calls the close function; false when there
    // is none.
    ruk::Bool close();
    // Makes a closing dialog a working one again, showing the current volumes.
    void arm();
    void showVolumes();
    void unbindEscape();

    ruk::Bool m_closing;
};

// The system message's close function: enables the view it was given.
void onSysMsgFinishMessage(ruk::cView* view);
