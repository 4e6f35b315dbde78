#pragma once
#include "Tutorial/ArrowHelpTips.h"

// The tutorial's one tip view: the panel placed at the tip's position and the arrow
// bobbing along the tip's direction towards the pointed control. It fades in at each
// tip and out at its end, and plays the page and arrow sounds.
class cBriefTip : public cArrowHelpTip
{
public:
    static const char* const FILE_NAME;

    // Under the tutorial manager's view, hidden until a tip shows.
    explicit cBriefTip(ruk::cView* parent);

    // Reads FILE_NAME, then "ArrowAmp"; the view stays hidden.
    void loadXML();
    using cArrowHelpTip::loadXML;

    void process() override;
    // The fade-in ended: the arrow shows, when the tip has one, and the arrow sound plays.
    void onAlphaShow() override;
    void updatePosition() override;
    void stop() override;

    virtual const ruk::Vector2& getDir() const { return m_dir; }
    virtual void setDir(const ruk::Vector2& dir) { m_dir = dir; }
    virtual const ruk::Vector2& getOffset() const { return m_offset; }
    virtual void setOffset(const ruk::Vector2& offset) { m_offset = offset; }

    // Shows a tip: the text (empty: the arrow alone), its type (0 and 1 have an OK
    // button), the panel's position and the control to point at, or null.
    void startup(const ruk::UTFString& text, ruk::Int tip_type, const ruk::Vector2& pos,
                 ruk::cControl* pointed_control);
    // One step of the arrow's bobbing.
    void processArrowEffect();
    // Shows the view again after it was hidden at once, going on with its fade-in.
    void alphaContinue();

    ruk::Float m_arrow_amp;
    ruk::Float m_arrow_half_width;
    // The direction the arrow points in, unit length or zero.
    ruk::Vector2 m_dir;
    // Added to the pointed control's position.
    ruk::Vector2 m_offset;
    ruk::Bool m_has_arrow;

private:
    // The pointed control's position, screen-aligned when it is, plus the offset.
    void updatePoint();
};
