#pragma once
#include "Units/cUnitType.h"
#include "UI/Buttons/cUIButton.h"

namespace ruk
{
class cMultilineText;
class cPicture;
}
class cActionsController;
class cHousePanel;
class cIconTextExt;

// One house button of the build panel: the unit type's icon, name, men and
// money costs, a lock while the player's progress is below it, a "new" mark and
// a grid of cells that shows its size on the field. The panel loads one hidden
// prototype and copies it once per house; the positions the layout gives the
// parts are offsets from the button.
class cHouseView : public cUIButton
{
public:
    // The prototype: every part created empty under the button, colours white.
    explicit cHouseView(ruk::cView* _parent);
    // A panel button: the parts cloned from the prototype's, placed from this
    // button.
    cHouseView(const cHouseView& proto);
    ~cHouseView() override;

    // The available and affordable look: the button lets presses through.
    void enable() override;
    // The unaffordable look; the view stays enabled, so its hover tip still
    // works.
    void disable() override;
    // The button's attributes, "NormIconColor", "BadIconColor", "FirstCellPos",
    // "NextCellPos" and the parts "Icon", "Lock", "NewIcon", "Name", "MenField",
    // "MatsField" and "Cell".
    void loadXML(ruk::iXml* xml_doc) override;
    virtual ruk::Bool isLastInRow() const { return m_last_in_row; }
    virtual void setLastInRow(const ruk::Bool& last) { m_last_in_row = last; }

    // Binds the button, standing in its slot, to the unit type; the rise starts
    // below the screen.
    void init(cUnitTypePtr unit_type, const ruk::String& icon_path, ruk::Bool is_available);
    cUnitTypePtr getUnitType() const { return m_unit_type; }
    ruk::Bool isAvailable() const { return m_available; }
    // The level's men and money for the two cost fields.
    void update(ruk::Int men, ruk::Int mats);
    // The button gets a new mark cloned from the prototype's.
    void showNewIcon(cHouseView* proto);
    // Puts the button into its slot, rising from below when with_effect is set.
    void startMoveUp(ruk::Float time, ruk::Bool with_effect);

    static void onClick_s(ruk::cView* v);
    // Release: starts the drag-build of an unlocked, affordable house and closes
    // the panel.
    void onClick();
    static void onHovered_s(ruk::cView* _btn);
    static void onHideTips_s(ruk::cView* _btn);
    // The size cells, centred in a square of the configured largest unit size.
    void drawUnitSize();

    ruk::cPicture* getIcon() const { return m_icon; }
    ruk::cPicture* getLock() const { return m_lock; }
    // Null until showNewIcon.
    ruk::cPicture* getNewIcon() const { return m_new_icon; }
    ruk::cMultilineText* getName() const { return m_name; }
    cIconTextExt* getMenField() const { return m_men_field; }
    cIconTextExt* getMatsField() const { return m_mats_field; }
    ruk::cPicture* getCellProto() const { return m_cell_proto; }

private:
    // The build panel that owns the button, null for a button of another parent.
    cHousePanel* panel() const;
    // Clones the picture under this button at the prototype part's place from the
    // button.
    template <class T>
    T* clonePart(const T* part);
    static void onMoveUpFinished_s(void* data);

    ruk::Vector2 m_first_cell_pos;
    ruk::Vector2 m_next_cell_pos;
    ruk::cPicture* m_cell_proto;
    cUnitTypePtr m_unit_type;
    ruk::cView* m_owner;
    ruk::Bool m_available;
    ruk::cPicture* m_icon;
    ruk::cPicture* m_lock;
    ruk::cPicture* m_new_icon;
    ruk::cMultilineText* m_name;
    cIconTextExt* m_men_field;
    cIconTextExt* m_mats_field;
    ruk::Color m_norm_icon_color;
    ruk::Color m_bad_icon_color;
    cActionsController* m_controller;
    ruk::Vector2 m_start_offset;
    ruk::Vector2 m_end_offset;
    ruk::Bool m_last_in_row;
};
