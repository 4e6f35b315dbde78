#pragma once
#include "ui/views/core/cControl.h"
#include <vector>

class cShopView;
class cShopItem;
class cScrollPad;

// The content of one shop tab: a grid of items cloned from the shop's item prototype of
// that tab, filling each column from top to bottom and then the next column to the
// right, "columns" columns of "rows" items a page. The pages lie side by side; a scroll
// pad moves the holder of the items (the scroller) one page step per page.
class cShopPanel : public ruk::cControl
{
public:
    cShopPanel(cShopView* view, size_t tab_num);

    // The control, "first_item_pos", "next_item_offset", "columns", "rows" and one item
    // per child; then the grid and its page count. "columns" or "rows" below 1 is logged
    // and taken as 1.
    void loadXML(ruk::iXml* xml_doc) override;
    // One page is "columns" item columns wide.
    void setScrollPad(cScrollPad* pad);
    // Every item takes its own state again, whatever the page.
    void update(size_t page_number);
    // Starts (and refreshes) or stops the pad.
    void setActive(ruk::Bool active);
    static void s_onPageChanged(cScrollPad* pad, ruk::Int page_number);

    const std::vector<cShopItem*>& getItems() const { return m_items; }
    ruk::UInt getItemColumns() const { return m_item_columns; }
    ruk::UInt getPages() const { return m_pages; }
    ruk::UInt getColumns() const { return m_columns; }
    ruk::UInt getRows() const { return m_rows; }
    const ruk::Vector2& getStartPos() const { return m_start_pos; }
    cScrollPad* getPad() const { return m_pad; }
    ruk::cControl* getScroller() const { return m_scroller; }

private:
    // "columns" or "rows": at least 1.
    ruk::UInt readCount(ruk::iXml* xml_doc, const char* name) const;
    void loadItems(ruk::iXml* xml_doc);
    void layOut();

    cShopView* m_view;
    std::vector<cShopItem*> m_items;
    size_t m_tab_num;
    ruk::Vector2 m_first_item_pos;
    ruk::Vector2 m_next_item_offset;
    ruk::UInt m_columns;
    ruk::UInt m_rows;
    ruk::Vector2 m_start_pos;
    size_t m_page;
    cScrollPad* m_pad;
    ruk::UInt m_item_columns;
    ruk::UInt m_pages;
    ruk::cControl* m_scroller;
};
