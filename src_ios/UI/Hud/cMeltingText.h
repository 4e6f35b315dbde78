#pragma once
#include "ui/views/widgets/cTextLine.h"

// A text that rises from where it is shown, stays readable for its showing time, fades
// out until its lifespan is over and discards itself: the rent a unit has just produced.
// Lives as a cZoomObjT<cMeltingText> whose model position is stored before it shows; the
// rise moves that model position, so it keeps to the field through zooms and scrolls.
class cMeltingText : public ruk::cTextLine
{
public:
    explicit cMeltingText(ruk::cView* parent);
    // Takes the prototype's text and times; the copy's own clock starts at 0.
    cMeltingText(const cMeltingText& proto);

    void process() override;
    // The text line's attributes, then "Lifespan", "Speed" and "ShowingTime".
    void loadXML(ruk::iXml* xml_doc) override;

    // With the configuration's zoom switch on, the glyphs scale with the zoom.
    void useZoom();

    // Seconds from the start to full transparency.
    ruk::Float m_lifespan;
    // Seconds during which the alpha stays.
    ruk::Float m_showing_time;
    // Model units per second.
    ruk::Float m_speed;

private:
    ruk::Float m_elapsed;
    ruk::Bool m_zoomed;
    ruk::Float m_base_multiplier;
};
