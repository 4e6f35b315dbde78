/*
 * Builds a strip of tabs from an XML layout and keeps exactly one of them looking current. loadXML
 * reads the prototypes and flags first and the tabs last, because addTab clones those prototypes
 * for each tab. The button, label and header lists run in parallel, indexed by tab number, and
 * each button carries the same number in its user data. A press goes from the button to
 * onTabClick_s, then to the virtual onTabClick, which stores m_current and calls update() to
 * derive positions and visibility from it. addTab does no layout itself, so code that adds tabs
 * after loading must call update() afterwards.
 */
#include "UI/Hud/cTabs.h"
#include "UI/Hud/cIconText.h"
#include "UI/Buttons/cUIButton.h"
#include "core/callStack.h"
#include "core/iXml.h"
#include "core/log.h"
#include "Util/showOrHide.h"
#include "ui/utils/loadChild.h"
#include "ui/views/core/cPicture.h"
#include "utils/fromString.h"
#include "utils/utf8.h"
#include <string>

using namespace ruk;

namespace
{
// A shown copy of a label prototype under the strip.
cIconText* copyLabel(const cIconText* proto, cView* strip, const UTFString& text)
{
    cIconText* label = new cIconText(*proto);
    label->setParent(strip);
    label->setText(text);
    return label;
}

void place(cIconText* label, const Vector2& position, const cTabs::sTabLabel& offsets)
{
    label->setPosition(position + offsets.text_offset);
    label->setIconOffset(offsets.icon_offset);
}
}

cTabs::cTabs(cView* parent)
    : cAlphaBack(parent), m_back(new cPicture(this)), m_current_btn_proto(new cUIButton(this)),
      m_inactive_btn_proto(new cUIButton(this)), m_first_tab_pos(0, 0), m_next_tab_offset(0, 0), m_current(-1),
      m_has_headers(false), m_header_pos(0, 0), m_use_labels(false), m_current_label_proto(nullptr),
      m_inactive_label_proto(nullptr)
{
}

void cTabs::loadXML(iXml* xml_doc)
{
    RUK_TRY
    cAlphaBack::loadXML(xml_doc);
    // Comes before the tabs because loadTab places header pictures from the back's position.
    loadChild(xml_doc, "TabBack", m_back);
    loadChild(xml_doc, "CurrentBtn", m_current_btn_proto);
    loadChild(xml_doc, "InactiveBtn", m_inactive_btn_proto);
    // The prototypes are children of the strip themselves, so they are hidden to leave only their
    // copies in view.
    m_current_btn_proto->hide();
    m_inactive_btn_proto->hide();
    iXml* current_label = nullptr;
    // Label mode is decided by this element alone and must be settled before the tabs load:
    // makeTabButton and addTab both test m_use_labels, and m_labels gets an entry only when it is
    // set.
    if (xml_doc->getChild("CurrentBtnExt", current_label))
    {
        m_current_label_proto = new cIconText(this);
        m_inactive_label_proto = new cIconText(this);
        m_current_label_proto->loadXML(current_label);
        loadChild(xml_doc, "InactiveBtnExt", m_inactive_label_proto);
        m_current_label_proto->hide();
        m_inactive_label_proto->hide();
        m_use_labels = true;
    }
    fromString(m_first_tab_pos, xml_doc->getAttribute("first_tab_pos"));
    fromString(m_next_tab_offset, xml_doc->getAttribute("next_tab_offset"));
    iXml* tabs = nullptr;
    if (xml_doc->getChild("Tabs", tabs))
    {
        // Read before the loop, since addTab reserves a header slot and loadTab fills it only when
        // this flag is set.
        fromString(m_has_headers, tabs->getAttribute("HasHeaders"));
        if (m_has_headers)
            fromString(m_header_pos, tabs->getAttribute("HeaderPos"));
        iXml* tab = nullptr;
        for (UInt i = 0; tabs->getChild(i, tab); ++i)
            loadTab(tab);
    }
    update();
    RUK_CATCH("void cTabs::loadXML(iXml* xml_doc)")
}

void cTabs::loadTab(iXml* tab)
{
    RUK_TRY
    addTab(decodeUtf8(tab->getAttribute("Name")));
    if (m_has_headers)
    {
        // The tab element is the header picture's layout.
        cPicture* header = new cPicture(this);
        header->loadXML(tab);
        header->setPosition(backPosition() + m_header_pos);
        header->hide();
        // Fills the empty slot addTab has just pushed for this tab.
        m_headers.back() = header;
    }
    if (m_use_labels)
    {
        sTabLabel& label = m_labels.back();
        fromString(label.text_offset, tab->getAttribute("TextOffset"));
        fromString(label.icon_offset, tab->getAttribute("IconOffset"));
    }
    RUK_CATCH("void cTabs::loadTab(iXml* tab)")
}

cUIButton* cTabs::makeTabButton(const cUIButton* proto, const UTFString& tab_name)
{
    RUK_TRY
    cUIButton* btn = new cUIButton(*proto);
    // The parent must be the strip: onTabClick_s finds the tabs through it.
    btn->setParent(this);
    // In label mode the labels carry the name.
    btn->setText(m_use_labels ? UTFString() : tab_name);
    // The index the tab is about to get, so this must run before the inactive button is pushed.
    // With two tabs present the list size is 2, and the third tab's buttons both get 2.
    btn->m_userData = UInt(m_inactive_btns.size());
    btn->setOnClick(onTabClick_s);
    return btn;
    RUK_CATCH("cUIButton* cTabs::makeTabButton(const cUIButton* proto, const UTFString& tab_name)")
}

void cTabs::addTab(const UTFString& tab_name)
{
    RUK_TRY
    // Every list grows with the tab, so that each keeps the number of tabs; a header
    // comes only with a layout.
    cUIButton* inactive = makeTabButton(m_inactive_btn_proto, tab_name);
    // Made while the inactive button is still only in a local; pushing that one first would give
    // this button an index one too high.
    m_current_btns.push_back(makeTabButton(m_current_btn_proto, tab_name));
    m_inactive_btns.push_back(inactive);
    // Adding a tab also moves an existing selection back to tab 0; the strip shows it at the next
    // update().
    m_current = 0;
    if (m_has_headers)
        m_headers.push_back(nullptr);
    if (m_use_labels)
    {
        sTabLabel label;
        label.current = copyLabel(m_current_label_proto, this, tab_name);
        label.inactive = copyLabel(m_inactive_label_proto, this, tab_name);
        m_labels.push_back(label);
    }
    RUK_CATCH("void cTabs::addTab(const UTFString& tab_name)")
}

void cTabs::update()
{
    RUK_TRY
    if (m_current == -1)
        return;
    // Tab i stands at back + first + i * step. With the back at (10, 20), first_tab_pos (5, 0) and
    // next_tab_offset (100, 0), tab 2 lands at (215, 20).
    Vector2 pos = backPosition() + m_first_tab_pos;
    for (size_t i = 0; i < m_inactive_btns.size(); ++i)
    {
        // Every tab is first reset to its inactive look, so the previous current tab needs no
        // separate undoing; the current one is switched over after the loop.
        m_inactive_btns[i]->setPosition(pos);
        m_inactive_btns[i]->enable();
        m_inactive_btns[i]->show();
        m_current_btns[i]->setPosition(pos);
        m_current_btns[i]->disable();
        m_current_btns[i]->hide();
        if (m_use_labels)
        {
            place(m_labels[i].inactive, pos, m_labels[i]);
            m_labels[i].inactive->show();
            place(m_labels[i].current, pos, m_labels[i]);
            m_labels[i].current->hide();
        }
        pos += m_next_tab_offset;
    }
    cUIButton* inactive = m_inactive_btns[m_current];
    cUIButton* current = m_current_btns[m_current];
    inactive->disable();
    inactive->hide();
    current->setPosition(inactive->getPosition());
    // The caption is taken from the inactive button at every pass, so a caption changed there
    // reaches the current look too.
    current->setText(inactive->getCaption()->m_text);
    current->enable();
    current->show();
    if (m_use_labels)
    {
        m_labels[m_current].inactive->hide();
        m_labels[m_current].current->show();
    }
    showActiveHeader(m_current);
    RUK_CATCH("void cTabs::update()")
}

void cTabs::onTabClick(Int clicked_index)
{
    // With three tabs, 0 to 2 are accepted; -1 or 3 would index outside the lists in update().
    RUK_TRY
    if (clicked_index < 0 || clicked_index >= tabsCount())
    {
        logError("cTabs::onTabClick: there is no tab " + std::to_string(clicked_index) + " among " +
                 std::to_string(tabsCount()) + "; the current tab stays");
        return;
    }
    m_current = clicked_index;
    update();
    RUK_CATCH("void cTabs::onTabClick(Int clicked_index)")
}

void cTabs::onTabClick_s(cView* v)
{
    // A sender whose parent is not a tab strip is ignored.
    RUK_TRY
    if (cTabs* tabs = dynamic_cast<cTabs*>(v->getParent()))
        tabs->onTabClick(Int(v->m_userData));
    RUK_CATCH("void cTabs::onTabClick_s(cView* v)")
}

const Vector2& cTabs::position() const { return m_back->getPosition(); }

Vector2 cTabs::backPosition() const
{
    return m_back->getScreenAlign().flags ? m_back->getScreenPosition() : m_back->getPosition();
}

void cTabs::showActiveHeader(Int index)
{
    // Headers may be null for tabs added without a layout. An index that matches no tab hides
    // every header.
    RUK_TRY
    for (size_t i = 0; i < m_headers.size(); ++i)
        if (m_headers[i])
            showOrHide(m_headers[i], Int(i) == index);
    RUK_CATCH("void cTabs::showActiveHeader(Int index)")
}
