/*
 * Builds the item grid of one shop tab and keeps it in step with its scroll pad. loadXML() makes
 * the scroller, reads the grid's measures, clones the items under the scroller and lays them out
 * in whole pages. The shop then hands over a pad built for that page count, which drags the
 * scroller. Page changes and activation both lead to update(), where the items read their state
 * anew.
 */
#include "UI/Shop/ShopPanel.h"
#include "UI/Map/ScrollPad.h"
#include "UI/Shop/ShopItem.h"
#include "UI/Shop/ShopView.h"
#include "core/callStack.h"
#include "core/iXml.h"
#include "core/log.h"
#include "utils/fromString.h"
#include <algorithm>
#include <cmath>

using namespace ruk;

namespace
{
// The quotient rounded up, taken in single precision.
UInt ceilQuotient(UInt count, UInt divisor) { return UInt(std::ceil(Float(count) / Float(divisor))); }
}

// The page count and the scroller are not usable until loadXML() has run.
cShopPanel::cShopPanel(cShopView* view, size_t tab_num)
    : cControl(view), m_view(view), m_tab_num(tab_num), m_first_item_pos(0, 0), m_next_item_offset(0, 0),
      m_columns(0), m_rows(0), m_start_pos(0, 0), m_page(0), m_pad(nullptr), m_item_columns(0), m_pages(0),
      m_scroller(nullptr)
{
}

// Never returns 0, because layOut() divides by both counts.
UInt cShopPanel::readCount(iXml* xml_doc, const char* name) const
{
    UInt count = 0;
    fromString(count, xml_doc->getAttribute(name));
    if (count >= 1)
        return count;
    logError("shop panel of tab " + std::to_string(m_tab_num) + ": \"" + name + "\" must be at least 1; 1 is used");
    return 1;
}

void cShopPanel::loadXML(iXml* xml_doc)
{
    RUK_TRY
    cControl::loadXML(xml_doc);
    // Made before loadItems(), which puts the items under it: moving this one control moves the
    // whole grid.
    m_scroller = new cControl(this);
    m_scroller->setSize(Vector2::ZERO);
    m_scroller->setPosition(Vector2::ZERO);
    m_scroller->enable();
    m_scroller->show();
    fromString(m_first_item_pos, xml_doc->getAttribute("first_item_pos"));
    fromString(m_next_item_offset, xml_doc->getAttribute("next_item_offset"));
    m_columns = readCount(xml_doc, "columns");
    m_rows = readCount(xml_doc, "rows");
    // The order matters: layOut() needs both counts and the finished list of items.
    loadItems(xml_doc);
    layOut();
    RUK_CATCH("void cShopPanel::loadXML(iXml* xml_doc)")
}

void cShopPanel::loadItems(iXml* xml_doc)
{
    RUK_TRY
    m_items.clear();
    const cShopItem* proto = m_view->getItemProto(m_tab_num);
    if (!proto)
    {
        logError("shop panel of tab " + std::to_string(m_tab_num) + " has no item prototype; it shows no items");
        return;
    }
    iXml* element = nullptr;
    for (UInt i = 0; xml_doc->getChild(i, element); ++i)
    {
        cShopItem* item = new cShopItem(*proto);
        item->setParent(m_scroller);
        sShopItemInfo info;
        element->getChildValue("Title", info.title);
        element->getChildValue("Descr", info.descr);
        info.icon = element->getAttribute("icon");
        info.btn = element->getAttribute("btn");
        fromString(info.coins, element->getAttribute("coins"));
        info.pid = element->getAttribute("pid");
        fromString(info.action, element->getAttribute("action"));
        fromString(info.bonus, element->getAttribute("bonus"));
        // An action of 0, which is no known action, gets the NO_PRICE mark; other actions get a
        // price of 0.
        info.price = info.action == 0 ? sShopItemInfo::NO_PRICE : 0;
        // Called once the record is complete, since the item keeps a copy and sets up its children
        // from it.
        item->setInfo(info);
        // The shop hides its prototypes, so the clone is shown explicitly.
        item->show();
        m_items.push_back(item);
    }
    RUK_CATCH("void cShopPanel::loadItems(iXml* xml_doc)")
}

// With 7 items, 2 rows and 3 columns there are 4 item columns (7 / 2 rounded up) and 2 pages (4 /
// 3 rounded up). The seventh item starts the fourth column, three offsets to the right of the
// start, and so opens the second page.
void cShopPanel::layOut()
{
    m_page = 0;
    m_start_pos = m_view->backPosition() + m_first_item_pos;
    const UInt count = UInt(m_items.size());
    m_item_columns = ceilQuotient(count, m_rows);
    m_pages = ceilQuotient(m_item_columns, m_columns);
    const Float page_step = Float(m_columns) * m_next_item_offset.x;
    Vector2 pos(m_start_pos.x - Float(m_page) * page_step, m_start_pos.y);
    const size_t per_page = size_t(m_rows) * m_columns;
    const size_t first = per_page * m_page;
    // In the same example this is min(7, 6) - 1 = 5, so items 0 to 5 are on the first page.
    // Without items the subtraction wraps round, but the loop below does not run and the value is
    // not used.
    const size_t last = std::min<size_t>(count, per_page * (m_page + 1)) - 1;
    UInt in_column = 0;
    for (size_t i = 0; i < m_items.size(); ++i)
    {
        m_items[i]->setPosition(pos);
        if (++in_column == m_rows)
        {
            in_column = 0;
            pos.x += m_next_item_offset.x;
            pos.y = m_start_pos.y;
        }
        else
            pos.y += m_next_item_offset.y;
        // This holds until the next update(), which sets each item by its record and profile and
        // not by its page.
        m_items[i]->active(i >= first && i <= last);
    }
}

// Needs a pad that is not null and a panel already loaded, since the scroller and the column count
// come from loadXML().
void cShopPanel::setScrollPad(cScrollPad* pad)
{
    RUK_TRY
    m_pad = pad;
    m_pad->initDrag(m_scroller, Vector2(Float(m_columns) * m_next_item_offset.x, 0));
    m_pad->setOnPageChanged(s_onPageChanged);
    RUK_CATCH("void cShopPanel::setScrollPad(cScrollPad* pad)")
}

// The panel is found as the pad's parent. A negative page becomes 0 before the conversion to an
// unsigned type, where -1 would turn into a huge number.
void cShopPanel::s_onPageChanged(cScrollPad* pad, Int page_number)
{
    RUK_TRY
    if (cShopPanel* panel = dynamic_cast<cShopPanel*>(pad->getParent()))
        panel->update(size_t(std::max(page_number, 0)));
    RUK_CATCH("void cShopPanel::s_onPageChanged(cScrollPad* pad, Int page_number)")
}

void cShopPanel::update(size_t)
{
    RUK_TRY
    for (cShopItem* item : m_items)
        item->update();
    RUK_CATCH("void cShopPanel::update(size_t page_number)")
}

// The pad is told in both cases, but the items are refreshed only on activation, so a tab picks up
// profile changes when it is shown.
void cShopPanel::setActive(Bool active)
{
    RUK_TRY
    if (m_pad)
        m_pad->setActive(active);
    if (active)
        update(m_pad ? size_t(std::max(m_pad->getPage(), 0)) : 0);
    RUK_CATCH("void cShopPanel::setActive(Bool active)")
}
