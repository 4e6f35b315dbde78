#pragma once
#include "ui/views/core/cAlphaBack.h"

namespace ruk
{
class cCheckButton;
class cControl;
class cMultilineText;
class cPicture;
class cTextAnimButton;
}

// A function of one user value that a tip view may call when its OK button is pressed.
typedef void (*fTipsFunc)(void* arg);

// The panel of a tutorial tip: a background picture, a message and an OK button, fading
// in and out as a whole. A second background carries a check box that the game never
// shows. The message and the OK button keep their loaded offsets from the panel.
class cCommonHelpTip : public ruk::cAlphaBack
{
public:
    explicit cCommonHelpTip(ruk::cView* parent);

    // The fading background, then "Image", "Text", "OkButton", "ImageCheckbox" and
    // "StopTutorBtn", each into its control when present.
    void loadXML(ruk::iXml* xml) override;

    // Places the panel's parts; the plain panel has nothing to place.
    virtual void updatePosition() {}
    // The control the tip points at; the plain panel points at none.
    virtual ruk::cControl* getPointedControl() { return nullptr; }
    virtual const fTipsFunc& getCallback() const { return m_callback; }
    virtual void setCallback(fTipsFunc callback, void* arg);
    // Ends the tip's display; the plain panel has nothing to end.
    virtual void stop() {}

    // The message's size and line spacing; -1 stands for the loaded value.
    void setTextMultiplier(ruk::Float multiplier);
    void setTextInterlinear(ruk::Float interlinear);
    // The panel shows its plain background, without the check box.
    void updateStopBtn();

    // OK of a plain panel: the tutorial hears of it first, then the panel stops.
    static void onOk(ruk::cView* btn);

    ruk::Vector2 m_text_pos;
    ruk::Vector2 m_ok_pos;
    ruk::cPicture* m_image;
    ruk::cMultilineText* m_text;
    ruk::cTextAnimButton* m_ok_btn;
    ruk::cPicture* m_image_checkbox;
    ruk::cCheckButton* m_stop_btn;
    ruk::Float m_text_mult;
    ruk::Float m_text_interlinear;
    // The tip shown, -1 until the tutorial sets it.
    ruk::Int m_tip;

    // The tip view of an OK button; a button without a parent is a programming error.
    static cCommonHelpTip* ownerOf(ruk::cView* btn);
    // Tells the tutorial manager that the player pressed OK on this view.
    void reportOk();

    fTipsFunc m_callback;
    void* m_callback_arg;
};
