#pragma once
#include "UI/Hud/cUnitProgress.h"
#include "UI/Buttons/cUIButton.h"
#include "Util/cZoomObj.h"
#include <memory>
#include <vector>

namespace ruk
{
class cTextLine;
}

// The progress of a timed action over its unit: the unit bar with an icon naming the
// action, a round display that replaces the bar while the action runs, a text and a
// cancel button. Also a plain progress line elsewhere (linear display). Copies of a
// prototype share its icon table, which lives as long as any of them.
class cIconProgress : public cUnitProgress
{
public:
    typedef std::vector<ruk::String> tIcons;

    explicit cIconProgress(ruk::cView* _parent);
    // The parts are copied under the new widget; with the zoom switch on they scale with
    // the zoom and keep their place beside the widget. The round display's value starts
    // at 0 of 1.
    cIconProgress(const cIconProgress& _inst);
    ~cIconProgress() override;

    // The bar, then the children "Icon", "CancelBtn", "RoundProgress" (kept hidden), "Text"
    // and "Icons", whose children give the icons' texture names ("path") in id order.
    void loadXML(ruk::iXml* xml_doc) override;
    // On every part.
    void setAlpha(const ruk::Float& v) override;
    // In the round display the maximum is only carried; the text follows in both.
    void setMaxValue(ruk::Float _val) override;
    // In the round display the value is the fraction done, 0 to 1, shown by the round
    // picture's frame; the text follows in both.
    void setCurrent(ruk::Float _val) override;
    ruk::Float getCurrent() const override;

    // The icon of that id from the table; an id outside it is ignored.
    void setIcon(ruk::Int icon_id);
    // The whole parts of the value and of the maximum: "3/10". The round display shows
    // its fraction by its picture: it has no count, only a text its owner gives.
    void updateText();
    void updateText(const ruk::UTFString& txt);
    void showIcon(ruk::Bool show);
    void showText(ruk::Bool show);
    // Only hides the button; the owner that binds it shows it.
    void showCancelBtn(ruk::Bool show);
    // Carries the bar's value and maximum into the round display and empties the bar,
    // which then draws nothing, and the text; there is no way back.
    void setRoundProgress(ruk::Bool is_round_progress);

    ruk::Bool isRoundProgress() const { return m_is_round_progress; }
    ruk::Float getMaxRoundValue() const { return m_max_round_val; }
    cZoomObjT<ruk::cPicture>* getIcon() const { return m_icon; }
    cZoomObjT<cUIButton>* getCancelBtn() const { return m_cancel_btn; }
    ruk::cTextLine* getText() const { return m_text; }
    cZoomObjT<ruk::cPicture>* getRoundProgress() const { return m_round_progress; }

protected:
    // Children of the widget.
    cZoomObjT<ruk::cPicture>* m_icon;
    cZoomObjT<cUIButton>* m_cancel_btn;
    ruk::cTextLine* m_text;
    // Shared with every copy; a new layout gives the prototype a new table.
    std::shared_ptr<const tIcons> m_icons;
    ruk::Bool m_is_round_progress;
    cZoomObjT<ruk::cPicture>* m_round_progress;
    ruk::Float m_round_val;
    ruk::Float m_max_round_val;
};
