#pragma once
#include "UI/Hud/cIconTextExt.h"

class cUIButton;
class cUnitView;

// One row of a tip's row column: an icon and a number with a positive, a negative or a
// disabled look, and a button when its layout has one. The tooltips own their rows and
// lend them to the child tip of the tip they show; a row remembers what it was filled
// with (amount, whether it is a cost, the action) for the tooltips' later checks.
class cTipRowItem : public cIconTextExt
{
public:
    // A root view.
    cTipRowItem();
    cTipRowItem(const cTipRowItem&) = delete;

    // The icon text's attributes, then "TextureDisabled" (font of the disabled look),
    // "AlphaDisabled", "Height" and the child "Button". The loaded position becomes the
    // row's offset inside its column, the loaded alpha its normal alpha.
    void loadXML(ruk::iXml* xml_doc) override;
    // The text and the icon take v, at most AlphaDisabled while disabled; the button
    // always takes v.
    void setAlpha(const ruk::Float& v) override;

    // The ok or the bad font, icon frame 0 and the normal alpha; ends the disabled look.
    void setPositive(ruk::Bool flag);
    // The disabled font when one is set, AlphaDisabled and icon frame 1.
    void setDisabled();

    const ruk::Int& getAmount() const { return m_amount; }
    void setAmount(const ruk::Int& amount) { m_amount = amount; }
    const ruk::Bool& getIsInput() const { return m_is_input; }
    void setIsInput(const ruk::Bool& is_input) { m_is_input = is_input; }
    const ruk::Int& getActionType() const { return m_action_type; }
    void setActionType(const ruk::Int& action_type) { m_action_type = action_type; }

    ruk::Int getHeight() const { return m_height; }
    const ruk::Vector2& getOffset() const { return m_offset; }
    cUIButton* getButton() const { return m_button; }
    ruk::Bool isDisabled() const { return m_disabled; }
    // The look setPositive gave last.
    ruk::Bool isPositive() const { return m_positive; }

    // The unit view the row's tip was last filled for; the tooltips keep it.
    cUnitView* m_unit_view;

private:
    ruk::String m_texture_disabled;
    ruk::Float m_alpha_disabled;
    ruk::Float m_normal_alpha;
    ruk::Bool m_disabled;
    ruk::Bool m_positive;
    ruk::Int m_amount;
    ruk::Bool m_is_input;
    // A child of the row.
    cUIButton* m_button;
    ruk::Int m_action_type;
    // The row's share of its column's height.
    ruk::Int m_height;
    ruk::Vector2 m_offset;
};
