#pragma once
#include "Units/cUnitView.h"
#include "Util/cZoomObj.h"
#include "core/rukTypes.h"
#include "ui/views/core/cControl.h"

namespace ruk
{
class cPicture;
class iXml;
} // namespace ruk
class cUIButton;

// The upgrade widget of a special unit: one frame animation showing how far the unit has
// come through its upgrades, from 0 (none run) to 1 (all run), each upgrade covering one
// part of it; a button that starts the next upgrade (or, once the unit has its last one,
// the special demolition), active while the level can pay for it; an icon shown instead
// of the button while the action runs; and a lines picture. A child of its unit view.
class cSpecialProgress : public ruk::cControl
{
public:
    static const char* const LAYOUT_FILE;

    explicit cSpecialProgress(cUnitView* unit_view);
    ~cSpecialProgress() override;

    // The animation itself, then "Btn", "Icon" and "Lines"; the three are shown. A widget
    // that pulls its unit down gives the button and the icon the pictures of the root's
    // "pull_down_btn" and "pull_down_icon".
    void loadXML(ruk::iXml* xml_doc) override;

    // true: the button upgrades the unit; false: it starts the special demolition.
    virtual const ruk::Bool& isForBuild() const { return m_for_build; }
    virtual void setForBuild(const ruk::Bool& v) { m_for_build = v; }

    // The running part starts at start; value is the action's progress from 0 to 1.
    void setProgressValue(const ruk::Float& start, const ruk::Float& value);
    // The part that started at part has finished: the widget waits at the next part, or
    // goes after the last one.
    void restart(const ruk::Float& part);
    // The button back, the icon hidden; the animation stays where it is.
    void reset();
    void hideBtn();
    // Active while the level's resources cover the price of the button's action.
    void updateActionButton();
    // Starts the button's action through the level's game controller.
    void onClick();
    // What the button starts, for its tip: the next floor, a floor pulled down, or the last
    // stage that clears the site, with its stage of the job ("1/2" on the first press) when
    // the job has more than one; empty when the unit has no stage left to run.
    ruk::UTFString actionTitle() const;
    // How the level's power balance changes when the button's stage has run: the stage
    // that takes the building away gives back the power it drew; other stages change none.
    ruk::Int powerEffect() const;

    static void onHover_s(ruk::cView* v);
    static void onUnHover_s(ruk::cView* btn);
    static void onAction_s(ruk::cView* v);

    cUIButton* m_action_btn;
    cUnitView* m_unit_view;
    ruk::cPicture* m_icon;
    ruk::cPicture* m_lines;
    // The share of the animation one upgrade covers: 1 / (number of upgrade levels − 1).
    ruk::Float m_part_size;
    ruk::Bool m_for_build;

private:
    // The upgrade whose price the button shows, or -1 when the unit has none to run.
    ruk::Int priceIndex() const;

    // How many parts the animation has: one per upgrade after the first level.
    ruk::Int m_parts_count;
    // The unit's upgrade level when the widget was made (the level's start, or its save):
    // the job the button's stages count runs from there.
    ruk::Int m_start_level;
};

// On the field the widget is built under its unit view.
template <>
inline cZoomObjT<cSpecialProgress>::cZoomObjT(ruk::cView* parent) : cSpecialProgress(static_cast<cUnitView*>(parent))
{
    init();
}
