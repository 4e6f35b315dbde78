#pragma once
#include "Controllers/iActionProgress.h"
#include "UI/Hud/cIconProgress.h"
#include "Util/cZoomObj.h"
#include "utils/cRect.h"
#include <cstddef>
#include <set>

// An action progress on the field as the timed actions drive it: a copy of the HUD's
// prototype that follows the zoom and arms its cancel button for the action.
class cHudActionProgress : public cZoomObjT<cIconProgress>, public iActionProgress
{
public:
    explicit cHudActionProgress(const cZoomObjT<cIconProgress>& proto);

    ruk::Float getAlpha() override;
    void setAlpha(const ruk::Float& v) override;
    void setPosition(const ruk::Vector2& pos) override;
    using cIconProgress::setPosition;
    void show() override;
    void hide() override;
    void setCurrent(ruk::Float value) override;
    void setRoundProgress(ruk::Bool is_round_progress) override;
    void showIcon(ruk::Bool show) override;
    void showText(ruk::Bool show) override;
    void updateText(const ruk::UTFString& txt) override;
    // The zoom scales the widget in place: the action moves it over its unit.
    void followZoom() override;
    // A release on the button calls callback with data; the button shows.
    void armCancelBtn(tCancelCallback callback, void* data) override;
    void showCancelBtn(ruk::Bool show) override;
    void enableCancelBtn(ruk::Bool enable) override;
    void discard() override;
    ~cHudActionProgress() override;

    // The screen boxes of the cancel buttons shown on the field: at most room of them;
    // returns how many it wrote.
    static size_t cancelBoxes(ruk::cRect* boxes, size_t room);

private:
    static void onCancel_s(ruk::cView* btn);

    tCancelCallback m_cancel_callback;
    void* m_cancel_data;
    // The bars alive, whose cancel buttons the field's bubbles keep clear of.
    static std::set<const cHudActionProgress*> s_bars;
};
