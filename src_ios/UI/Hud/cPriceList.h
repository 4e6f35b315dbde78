#pragma once
#include "ui/views/core/cControl.h"

class cIconTextExt;

// The resource list of a tooltip: it carries the settings of its rows and a hidden row
// prototype, an icon text, and passes its alpha on to its children. On screen it shows
// its own control as its layout draws it.
class cPriceList : public ruk::cControl
{
public:
    explicit cPriceList(ruk::cView* _parent);

    // The control's attributes, the two colours, the display flags and offsets, then the
    // child "ItemProto" into the row prototype, which stays hidden.
    void loadXML(ruk::iXml* xml_doc) override;
    // The list's own alpha (0 to 1), then the same value to every child.
    void setAlpha(const ruk::Float& v) override;

    cIconTextExt* getItemProto() const { return m_item_proto; }
    const ruk::Vector2& getItemOrigin() const { return m_item_origin; }

    ruk::Color m_disable_text_color;
    ruk::Color m_enable_text_color;
    ruk::Bool m_show_with_criteria;
    ruk::Bool m_show_if_zero;
    ruk::Bool m_show_with_x;
    ruk::Bool m_show_with_plus;
    ruk::Bool m_show_only_icons;
    ruk::Bool m_compact;
    ruk::Vector2 m_linear_offset;
    ruk::Vector2 m_compact_offset;

private:
    // A child of the list.
    cIconTextExt* m_item_proto;
    // The prototype's position as loaded.
    ruk::Vector2 m_item_origin;
};
