#pragma once
#include "ui/views/core/cAlphaBack.h"
#include <vector>

namespace ruk
{
class cPicture;
}
class cUIButton;
class cIconText;

// A fading background with a back picture and a row of tabs. Each tab is drawn by two
// buttons cloned from prototypes: an inactive-look one, shown for every tab but the
// current, and a current-look one, shown only for the current tab. Every press of a tab
// button, the current one's included, makes that tab current through onTabClick, which a
// derived screen overrides to switch its content. A strip may also give each tab a header
// picture, shown only for the current tab, and may draw the captions as icon-and-text
// labels instead. Tabs and headers are placed from the back picture's position.
class cTabs : public ruk::cAlphaBack
{
public:
    // The labels of one tab in label mode, children of the strip.
    struct sTabLabel
    {
        cIconText* current = nullptr;
        cIconText* inactive = nullptr;
        // From the tab's position.
        ruk::Vector2 text_offset = ruk::Vector2::ZERO;
        ruk::Vector2 icon_offset = ruk::Vector2::ZERO;
    };

    explicit cTabs(ruk::cView* parent);

    // The fading background, "TabBack", the button prototypes "CurrentBtn" and
    // "InactiveBtn", the label prototypes "CurrentBtnExt" and "InactiveBtnExt" (the first
    // switches label mode on), "first_tab_pos", "next_tab_offset" and the tabs of "Tabs";
    // then the layout pass.
    void loadXML(ruk::iXml* xml_doc) override;
    // Makes the tab current and lays the strip out; an index outside the tabs is logged
    // and ignored. Overrides call this version first.
    virtual void onTabClick(ruk::Int clicked_index);

    // Appends a tab; tab 0 becomes current.
    void addTab(const ruk::UTFString& tab_name);
    // Places every tab from the back position and shows the current one's look; nothing
    // while there is no tab.
    void update();
    // The back picture's layout position.
    const ruk::Vector2& position() const;
    // The back picture's position on the screen: aligned when the back is screen-aligned.
    ruk::Vector2 backPosition() const;
    // With headers, shows the header of that tab and hides the others.
    void showActiveHeader(ruk::Int index);
    ruk::Int tabsCount() const { return ruk::Int(m_inactive_btns.size()); }
    ruk::Int getCurrent() const { return m_current; }

    // The press callback of every tab button: the tab index is in the button's user data.
    static void onTabClick_s(ruk::cView* v);

protected:
    std::vector<cUIButton*> m_inactive_btns;
    std::vector<cUIButton*> m_current_btns;
    std::vector<ruk::cPicture*> m_headers;
    ruk::cPicture* m_back;
    cUIButton* m_current_btn_proto;
    cUIButton* m_inactive_btn_proto;
    ruk::Vector2 m_first_tab_pos;
    ruk::Vector2 m_next_tab_offset;
    ruk::Int m_current;
    ruk::Bool m_has_headers;
    ruk::Vector2 m_header_pos;
    ruk::Bool m_use_labels;
    cIconText* m_current_label_proto;
    cIconText* m_inactive_label_proto;
    std::vector<sTabLabel> m_labels;

private:
    // One tab of "Tabs": its caption or labels and its header.
    void loadTab(ruk::iXml* tab);
    cUIButton* makeTabButton(const cUIButton* proto, const ruk::UTFString& tab_name);
};
