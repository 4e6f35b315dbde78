#pragma once
#include "ui/views/core/cBack.h"

namespace ruk
{
// A background that fades its whole content in and out by setting the alpha of every
// control below it, frame by frame while it is processed, and that can fade out and
// go away. Subclasses learn of the end of a fade through onAlphaShow and onAlphaHide.
class cAlphaBack : public cBack
{
public:
    enum eAlphaState
    {
        ALPHA_SHOWING = 0,
        ALPHA_HIDING = 1,
        ALPHA_DISCARDING = 2,
        ALPHA_NONE = 3
    };

    explicit cAlphaBack(cView* parent);
    ~cAlphaBack() override;

    Int getType() override;
    void process() override;
    // The background's layout, then "ShowTime" and "HideTime" in seconds.
    void loadXML(iXml* xml) override;
    void getDebugInfo(tDebugInfo& info) override;
    // Hiding the background by any means ends its fade.
    void hid() override;

    // Shows the view and fades the content in, from the alpha it reached.
    virtual void alphaShow();
    // Fades the content out, from the alpha it reached; the view ends hidden.
    virtual void alphaHide();
    // Fades the content out; the view ends disabled and discarded.
    virtual void alphaDiscard();
    virtual void onAlphaShow();
    virtual void onAlphaHide();

    // Stops the fade where it stands.
    void alphaNone();
    // Gives every view below the background the alpha.
    void setupAlpha(Float alpha);
    // No fade runs, the content is fully opaque and the view is visible.
    Bool isFullyShown() const;

    Int getAlphaState() const { return m_alphaState; }
    Float getCurrentAlpha() const { return m_currentAlpha; }
    Float getShowTime() const { return m_showTime; }
    Float getHideTime() const { return m_hideTime; }

protected:
    Int m_alphaState;
    Float m_showTime;
    Float m_hideTime;
    Float m_timer;
    Float m_currentAlpha;

private:
    // The fade-out time left for a fade-out that takes over the running fade.
    Float fadeOutTimer() const;
    static void setupSubtreeAlpha(cView* view, Float alpha);
};
}
