#pragma once
#include "Tips/tipFade.h"
#include "ui/views/core/cControl.h"
#include <vector>

class cTip;
class cTipRowItem;

// The column of rows under (or above) a tip: a framed control that sizes itself to the
// rows lent to it, stacks them from the top and fades them in after its own delay. The
// rows stay their owner's: the column hands back those still under it when it is
// cleared, hidden or deleted, and never deletes one.
class cChildTip : public ruk::cControl
{
public:
    typedef std::vector<cTipRowItem*> tRows;

    // A child of its tip.
    explicit cChildTip(cTip* parent);
    // Hands its rows back before its children go.
    ~cChildTip() override;

    // The fade-in once the delay has run out.
    void process() override;
    // The control's attributes ("Position" becomes the offset from the tip), then
    // "ShowDelay", "ShowTime", "rowOffset", "outsetK" and "ChildAboveParentTips"; ends
    // hidden at alpha 0.
    void loadXML(ruk::iXml* xml_doc) override;

    // Lends the row to the column, once: a row already in it changes nothing.
    void addRow(cTipRowItem* row);
    // Sizes and places the column against the tip and stacks its rows; hides it when it
    // has none.
    void update();
    // Hands back, hidden at alpha 0, the rows no other column has taken meanwhile, and
    // forgets them all.
    void clear();
    // Shows the column, restarting its delay from hidden, and lays it out.
    void setShowing();
    // Hides the column and hands its rows back.
    void setHiding();

    const tRows& getRows() const { return m_rows; }
    ruk::Int getRowsHeight() const { return m_rows_height; }

    // The row is alive and still under this column.
    ruk::Bool holds(const cTipRowItem* row) const;

private:

    cTip* m_parent_tip;
    ruk::Vector2 m_offset;
    sTipFade m_fade;
    ruk::Vector2 m_row_offset;
    // The Height of every row added since the last clear, taken over or not.
    ruk::Int m_rows_height;
    // Layouts carry it; the column's layout does not use it.
    ruk::Float m_outset_k;
    tRows m_rows;
    ruk::Bool m_child_above_parent_tips;
};
