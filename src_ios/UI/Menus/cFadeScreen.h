#pragma once
#include "ui/views/core/cControl.h"
#include "utils/cSingleton.h"

// The one darkening layer of the game: a parentless control over the whole screen that a
// modal view puts directly under itself, so that everything drawn before it looks dimmed.
// It catches no input. Its layout ("UI/FadeScreen.xml") enables it; the timed fades run
// in its per-frame step while it is enabled and shown. Over a paused level that step also
// has the picture under the layer kept rather than drawn sprite by sprite each frame.
class cFadeScreen : public ruk::cControl, public ruk::cSingleton<cFadeScreen>
{
public:
    cFadeScreen();
    ~cFadeScreen() override;

    void process() override;
    void loadXML(ruk::iXml* xml_doc) override;

    virtual ruk::Float getShowTime() const { return m_showTime; }
    virtual void setShowTime(const ruk::Float& time) { m_showTime = time; }
    virtual ruk::Float getHideTime() const { return m_hideTime; }
    virtual void setHideTime(const ruk::Float& time) { m_hideTime = time; }

    // Under the view at the configured alpha, at once.
    void show(ruk::cView* under_view);
    // Under the view, fading in over show_time.
    void show(ruk::cView* under_view, ruk::Float show_time);
    // Fades out over hide_time; the layer stays shown, at alpha 0 once the fade ends.
    void hide(ruk::Float hide_time);
    // Hides the layer at once.
    void hide();
    // The depth just under the covered view.
    void calcFadeDeep(ruk::cView* under_view);

    ruk::Float getFadeAlpha() const { return m_fadeAlpha; }
    ruk::Float getTimer() const { return m_timer; }

private:
    // Over a paused level that is not leaving.
    ruk::Bool coversStillLevel();
    // Everything under the layer is drawn again each frame.
    static void releaseCoveredPicture();

    ruk::Float m_showTime;
    ruk::Float m_hideTime;
    ruk::Float m_fadeAlpha;
    ruk::Bool m_showing;
    ruk::Float m_timer;
};
