#pragma once
#include "core/rukTypes.h"

// The progress bar an action shows over its unit: an icon, a round or linear progress
// display, a text and a cancel button. The HUD makes the bars; the action owns the one
// it asked for until it hands it back with discard.
class iActionProgress
{
public:
    typedef void (*tCancelCallback)(void* data);

    virtual ~iActionProgress() {}

    virtual ruk::Float getAlpha() = 0;
    // Clamps to 0..1; the bar's parts take the same alpha.
    virtual void setAlpha(const ruk::Float& v) = 0;
    virtual void setPosition(const ruk::Vector2& pos) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    // The fraction done, 0 to 1.
    virtual void setCurrent(ruk::Float value) = 0;
    virtual void setRoundProgress(ruk::Bool is_round_progress) = 0;
    virtual void showIcon(ruk::Bool show) = 0;
    virtual void showText(ruk::Bool show) = 0;
    virtual void updateText(const ruk::UTFString& txt) = 0;
    // Zooming scales the bar but leaves its position to the action, which places it
    // every frame; the bar registers with the zoom model.
    virtual void followZoom() = 0;

    // The cancel button: a press calls callback with data; it shows when armed.
    virtual void armCancelBtn(tCancelCallback callback, void* data) = 0;
    virtual void showCancelBtn(ruk::Bool show) = 0;
    // A disabled button stays visible and ignores the mouse.
    virtual void enableCancelBtn(ruk::Bool enable) = 0;

    // Hides, disables and detaches the bar and deletes it at the end of the frame; the
    // caller no longer uses it.
    virtual void discard() = 0;
};

// Where bars come from: the HUD effects factory (cGameUI) serves them while it has a
// level HUD to put them under. With none installed an action shows no bar.
class iActionProgressSource
{
public:
    virtual ~iActionProgressSource() {}
    // A new bar showing icon icon_id (a negative id keeps the prototype's icon),
    // placed on the HUD; the caller owns it.
    virtual iActionProgress* createActionProgress(ruk::Int icon_id) = 0;

    static iActionProgressSource* installed() { return ms_installed; }
    static void install(iActionProgressSource* source) { ms_installed = source; }

private:
    static iActionProgressSource* ms_installed;
};
