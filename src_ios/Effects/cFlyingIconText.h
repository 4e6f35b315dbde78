#pragma once
#include "Util/cZoomObj.h"
#include "ui/views/core/cPicture.h"
#include <cstddef>

namespace ruk
{
class cTextLine;
}

// A change of a level resource shown at a field point: an amount beside the resource's
// icon rises along its direction, fades out and discards itself. Built as a
// cZoomObjT<cFlyingIconText> whose model position the caller has stored: the flight moves
// that model position, so the text stays over its field point through zooms and scrolls.
// Its look is the layout "Effects/FlyingIconText.xml".
class cFlyingIconText : public ruk::cPicture
{
public:
    // Loads the layout.
    explicit cFlyingIconText(ruk::cView* _parent);
    ~cFlyingIconText() override;

    void process() override;
    // The anchor picture, "Text", the icon of "Icons" at the icon index, "offset",
    // "fly_up_dir", "fly_up_time", "DisableTextColor" and the shared "multi_offset".
    void loadXML(ruk::iXml* xml_doc) override;

    // With the configuration's zoom switch on, the icon's size and the text's scale
    // follow the zoom scale.
    void useZoom();
    // The text, not the icon, in the colour of a loss.
    void setBadColor();
    // Shows the text with the icon of that index at the screen point and starts the flight.
    void start(ruk::Vector2 src_pos, const ruk::UTFString& txt, size_t icon_index);

    ruk::cTextLine* getText() const { return m_text; }
    ruk::cPicture* getIcon() const { return m_icon; }

    // Set by the layout of the flying texts; shared by all of them.
    static ruk::Vector2 s_multiOffset;

private:
    void loadIcon(ruk::iXml* icons);
    // The icon's size as loaded becomes its model size, scaled by the zoom.
    void zoomIcon();
    void setFlightAlpha(ruk::Float alpha);

    // Children of the effect.
    ruk::cTextLine* m_text;
    cZoomObjT<ruk::cPicture>* m_icon;
    ruk::Float m_baseMultiplier;
    ruk::Bool m_useZoom;
    // The text's position relative to the icon, unzoomed.
    ruk::Vector2 m_textOffset;
    size_t m_iconIndex;
    ruk::Vector2 m_offset;
    // Model units per second.
    ruk::Vector2 m_speed;
    // Alpha per second.
    ruk::Float m_fadeSpeed;
    // Counted down during the flight.
    ruk::Float m_fly_up_time;
    ruk::Vector2 m_fly_up_dir;
    ruk::Color m_DisableTextColor;
    ruk::Bool m_flying;
};
