#pragma once
#include "ui/views/core/cAlphaBack.h"
#include <OIS/OISKeyboard.h>
#include <vector>

namespace ruk
{
class cScrollBox;
class cTextAnimButton;
class cTextLine;
}
class cAwardItem;
class cScrollBar;
class cUnitProgress;

// The list of all 25 awards, earned or not: a window of "amount" rows that the scroll
// bar, its buttons and the wheel move, the number of earned awards as text and bar, and
// a return button. Each opening builds a new screen; after its fade-out it calls its
// close callback once with the view that opened it and goes away.
class cAwardScreen : public ruk::cAlphaBack
{
public:
    typedef void (*tCloseCallback)(ruk::cView* opener);

    static const char* const LAYOUT;
    // The screen alive at the moment, or null.
    static cAwardScreen* s_instance;

    explicit cAwardScreen(ruk::cView* parent);
    ~cAwardScreen() override;

    void process() override;
    // The fading background, "ReturnBtn", "ProgressTxt", "Progress", "ItemProto",
    // "amount", "offset", "ScrollBar" and "src_pos"; then one row per award.
    void loadXML(ruk::iXml* xml_doc) override;
    void onAlphaShow() override;
    void onAlphaHide() override;

    virtual tCloseCallback getCloseCallback() const { return m_close_callback; }
    virtual void setCloseCallback(tCloseCallback callback) { m_close_callback = callback; }

    void open();
    void close();
    // Lays out the visible window of rows and shows the earned total.
    void update();

    static void onReturnBtnClick(ruk::cView* view);
    static ruk::Bool onEscapeKey(ruk::cView* v, const OIS::KeyEvent& evt);
    static void onScrollChange(ruk::cScrollBox* _self, ruk::Float _val);

    const std::vector<cAwardItem*>& getItems() const { return m_items; }
    ruk::cTextAnimButton* getReturnBtn() const { return m_return_btn; }
    ruk::cTextLine* getProgressTxt() const { return m_progress_txt; }
    cUnitProgress* getProgress() const { return m_progress; }
    cScrollBar* getScrollBar() const { return m_scroll_bar; }
    ruk::UInt getFirst() const { return m_first; }
    ruk::UInt getAmount() const { return m_amount; }

private:
    void createItems();

    ruk::cView* m_parent;
    ruk::cTextAnimButton* m_return_btn;
    ruk::cTextLine* m_progress_txt;
    cUnitProgress* m_progress;
    cAwardItem* m_item_proto;
    tCloseCallback m_close_callback;
    ruk::UInt m_amount;
    ruk::Vector2 m_offset;
    std::vector<cAwardItem*> m_items;
    ruk::Bool m_update_alpha;
    cScrollBar* m_scroll_bar;
    ruk::UInt m_first;
    ruk::Vector2 m_src_pos;
};
