#pragma once
#include "Util/cZoomObj.h"
#include "ui/views/core/cPicture.h"
#include "ui/views/widgets/cTextLine.h"

// A counted value with its symbol: a text line with a small picture beside it. The icon
// shows its ok look (frame 0) at or above the threshold and its bad look (frame 1) below
// it; a change of value can roll the number from the last applied value to the new one.
class cIconText : public ruk::cTextLine
{
public:
    // The icon is a zoomable picture under the text, outside the zoom registry until
    // useZoom.
    explicit cIconText(ruk::cView* parent);
    // Copies the text and the icon, not the zoom or a running effect.
    cIconText(const cIconText& _obj);
    // The icon leaves the zoom registry with its own destruction, among the children.
    ~cIconText() override;

    void process() override;
    // Runs the change effect.
    void absoluteProcess() override;
    // The text line's attributes, "HasDisableView", "EffectTime" and the child "Icon",
    // whose position is taken relative to the text.
    void loadXML(ruk::iXml* xml_doc) override;
    void enabled() override;
    void disabled() override;
    // On the text and its icon.
    void setAlpha(const ruk::Float& v) override;

    // Applies the value to the icon's look; the text is left as it is.
    virtual void update(ruk::Int value);
    // Rolls the number from the last applied value (or, while a count runs, from the
    // number it shows) to new_value over the effect time, starting with the next frame;
    // with_update applies the new value's look at the end.
    virtual void startChangeEffect(ruk::Int new_value, ruk::Bool with_update);
    // Shows the value at once with its look; a running count stops there.
    void setValue(ruk::Int value);

    // With the configuration's zoom switch on, the text's scale and the icon's size and
    // offset follow the zoom scale from now on.
    void useZoom();
    void setIconOffset(const ruk::Vector2& new_offset);

    cZoomObjT<ruk::cPicture>* getIcon() const { return m_icon; }
    ruk::Int getValue() const { return m_value; }

    // Values below it are bad; set by the owner.
    ruk::Int m_ok_threshold;

protected:
    cZoomObjT<ruk::cPicture>* m_icon;
    ruk::Bool m_zoomed;
    ruk::Float m_base_multiplier;
    ruk::Bool m_has_disable_view;
    ruk::Int m_value;

private:
    void finishChangeEffect();

    ruk::Int m_effect_target;
    ruk::Float m_effect_value;
    ruk::Bool m_effect_update;
    ruk::Float m_effect_time;
    ruk::Float m_effect_left;
    ruk::Float m_effect_speed;
    ruk::Vector2 m_icon_offset;
};
