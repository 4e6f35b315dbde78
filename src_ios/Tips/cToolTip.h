#pragma once
#include "Tips/cTipTags.h"
#include "Units/cUnitType.h"
#include "ui/views/core/cPicture.h"
#include <boost/weak_ptr.hpp>
#include <vector>

class cPriceList;

// The tooltip panel of the build tools and of short messages: placed beside its anchor
// point (to the left or above, mirrored, past its own flip point), it comes up all at
// once after its delay with its tagged texts and pictures, the price lists of what an
// action takes and gives, and the footprint of a unit type drawn as a grid of cells.
class cToolTip : public ruk::cPicture, public cTipTags
{
public:
    explicit cToolTip(ruk::cView* parent);
    ~cToolTip() override;

    // The delay; the tip comes up in the frame it runs out.
    void process() override;
    // "ShowDelayTime", "rowHeight", "FirstCellPos", "NextCellPos", "FlipPos", the
    // children "InRes" and "OutRes" (price lists), "Cell" (the footprint cell), "Panel"
    // (the tip's own picture with its "Offset"), "Texts" and "Pics", whose views are
    // shown; ends hidden. The panel must enable the tip: nothing else does.
    void loadXML(ruk::iXml* xml_doc) override;
    // The tip's own alpha, then every direct child's, the price lists among them.
    void setAlpha(const ruk::Float& v) override;

    // Places the tip beside the anchor point.
    virtual void updatePos(const ruk::Vector2& _pos);
    // Shows a hidden tip, waiting its delay at alpha 0 with the price lists hidden; a
    // visible tip goes on as it is.
    virtual void setShowing();
    // Hides the tip at once and makes it a root view.
    virtual void setHiding();

    // Kept without keeping the type alive.
    void setUnitType(cUnitTypePtr ut) { m_unit_type = ut; }
    cUnitTypePtr getUnitType() const { return m_unit_type.lock(); }
    // Replaces the footprint grid by the kept type's: its Size in cells, centred in a
    // square of the configuration's max_unit_size cells, row after row.
    void drawUnitSize();

    // Up: the delay has run out since the last setShowing.
    ruk::Bool isUp() const { return m_delay < 0; }
    const ruk::Vector2& getOffset() const { return m_offset; }
    cPriceList* getInRes() const { return m_in_res; }
    cPriceList* getOutRes() const { return m_out_res; }
    ruk::cPicture* getCellProto() const { return m_cell_proto; }
    const std::vector<ruk::cPicture*>& getCells() const { return m_cells; }

private:
    // Whole cells: the grid has a cell for each.
    static ruk::Bool isWholeSize(const ruk::Vector2& size);

    ruk::Vector2 m_offset;
    ruk::Float m_show_delay_time;
    // Time left before the tip comes up; below 0 once it is up.
    ruk::Float m_delay;
    // Children of the tip.
    cPriceList* m_in_res;
    cPriceList* m_out_res;
    // Layouts carry it; the tip's layout does not use it.
    ruk::Float m_row_height;
    boost::weak_ptr<cUnitType> m_unit_type;
    ruk::Vector2 m_first_cell_pos;
    ruk::Vector2 m_next_cell_pos;
    // A hidden child that every cell copies.
    ruk::cPicture* m_cell_proto;
    // Children of the tip, row after row.
    std::vector<ruk::cPicture*> m_cells;
    ruk::Vector2 m_flip_pos;
};
