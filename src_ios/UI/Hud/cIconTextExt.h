#pragma once
#include "UI/Hud/cIconText.h"

// An icon text whose ok and bad looks carry a text colour and a font too, with direct
// control of the icon's frame and of the font.
class cIconTextExt : public cIconText
{
public:
    explicit cIconTextExt(ruk::cView* parent);
    cIconTextExt(const cIconTextExt& _obj) = default;

    // cIconText's attributes, then "TextureOk", "TextureBad" (fonts), "OkTextColor",
    // "BadTextColor", "ShowTime" and "HideTime".
    void loadXML(ruk::iXml* xml_doc) override;
    // The icon's frame, the text's colour and, where one is set, its font of the value's look.
    void update(ruk::Int value) override;

    void setFrame(ruk::Int frame);
    // The ok font when asked for and set, otherwise the bad font when set; the colour stays.
    void changeFont(ruk::Bool is_ok);

private:
    ruk::Color m_ok_color;
    ruk::Color m_bad_color;
    ruk::String m_ok_font;
    ruk::String m_bad_font;
    ruk::Float m_show_time;
    ruk::Float m_hide_time;
};
