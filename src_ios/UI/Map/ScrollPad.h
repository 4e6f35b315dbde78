#pragma once
#include "ui/views/core/cControl.h"
#include "utils/cRect.h"
#include <OIS/OISMouse.h>

namespace ruk
{
class cPicture;
}
class cUIButton;
class cActionsController;

// The point lies in the rectangle, its edges included; a NaN coordinate is never inside.
ruk::Bool isPointInRect(const ruk::Vector2& point, const ruk::cRect& rect);

// Moves a client's content control (the scroller) from page to page: by its arrow
// buttons, by dragging the content, or by a page number set from code. Pages lie a fixed
// step apart along one axis; every move slides with a tween. A row of page markers shows
// where the pad stands, an optional slider tracks the content and fades in and out, and
// a short press reports a click. In free (non-paginated) mode the content scrolls without
// pages and a drag flings on. The content's page 0 stands at coordinate 0 of the scroll
// axis; further pages lie towards negative coordinates.
class cScrollPad : public ruk::cControl
{
public:
    typedef void (*tPageCallback)(cScrollPad* pad, ruk::Int page_number);
    typedef void (*tClickCallback)(cScrollPad* pad, ruk::Vector2 click_pos);

    cScrollPad(ruk::cView* parent, size_t pages_number);
    cScrollPad(const cScrollPad&) = delete;
    // Unbinds the mouse and deletes the move controller; the rest goes with the children.
    ~cScrollPad() override;

    void process() override;
    void loadXML(ruk::iXml* xml_doc) override;

    // Raised at the end of every update with the page the pad goes to.
    virtual const tPageCallback& getOnPageChanged() const { return m_on_page_changed; }
    virtual void setOnPageChanged(const tPageCallback& callback) { m_on_page_changed = callback; }
    // Raised when a move ends, with the page reached.
    virtual const tPageCallback& getOnPageReached() const { return m_on_page_reached; }
    virtual void setOnPageReached(const tPageCallback& callback) { m_on_page_reached = callback; }
    // Raised by a release that moved less than "min_dx_reaction", with the last pointer position.
    virtual const tClickCallback& getOnPadClicked() const { return m_on_pad_clicked; }
    virtual void setOnPadClicked(const tClickCallback& callback) { m_on_pad_clicked = callback; }
    // While off, drags do not move the content and the arrows do nothing.
    virtual const ruk::Bool& getScrollEnabled() const { return m_scroll_enabled; }
    virtual void setScrollEnabled(const ruk::Bool& enabled) { m_scroll_enabled = enabled; }
    // The inputs of the scroll length, read by initDrag.
    virtual const ruk::Int& getItemsNumber() const { return m_items_number; }
    virtual void setItemsNumber(const ruk::Int& number) { m_items_number = number; }
    virtual const ruk::Int& getVisibleNumber() const { return m_visible_number; }
    virtual void setVisibleNumber(const ruk::Int& number) { m_visible_number = number; }
    virtual const ruk::Vector2& getItemOffset() const { return m_item_offset; }
    virtual void setItemOffset(const ruk::Vector2& offset) { m_item_offset = offset; }
    virtual const ruk::Vector2& getViewSize() const { return m_view_size; }
    virtual void setViewSize(const ruk::Vector2& size) { m_view_size = size; }
    // Paging wraps from the last page to the first and back.
    virtual const ruk::Bool& getLooped() const { return m_looped; }
    virtual void setLooped(const ruk::Bool& looped) { m_looped = looped; }

    // Gives the pad its content, one page per next_page_offsets, and goes to page 0.
    void initDrag(ruk::cControl* scroller, const ruk::Vector2& next_page_offsets);
    // Puts the content on the page at once; a number not below the page count is refused
    // with an exception and leaves the pad as it was.
    void setPageNumber(size_t number);
    // Moves the content to the place of the page the pad goes to, at once or with a tween,
    // and raises the page-changed callback.
    void update(ruk::Bool without_effect);
    void onLeftBtn();
    void onRightBtn();
    // Binds (true) or unbinds (false) the pad's mouse callbacks; every pending drag ends.
    void setActive(ruk::Bool active);
    void startShowSliderEffect();

    static void s_onLeftClick(ruk::cView* btn);
    static void s_onRightClick(ruk::cView* btn);
    static ruk::Bool mouseDown_s(ruk::cView* sender, const OIS::MouseEvent& evt, OIS::MouseButtonID id);
    static ruk::Bool mouseMove_s(ruk::cView* sender, const OIS::MouseEvent& evt);
    static ruk::Bool mouseUp_s(ruk::cView* sender, const OIS::MouseEvent& evt, OIS::MouseButtonID id);
    static void onActionFinished_s(void* data);

    ruk::Int getPage() const { return m_page; }
    ruk::Int getNewPage() const { return m_new_page; }
    size_t getPagesNumber() const { return m_pages_number; }
    ruk::Float getScrollLength() const { return m_scroll_length; }
    cUIButton* getLeftBtn() const { return m_left_btn; }
    cUIButton* getRightBtn() const { return m_right_btn; }
    ruk::cPicture* getPageIcon() const { return m_page_icon; }
    ruk::cPicture* getSlider() const { return m_slider; }
    const ruk::cRect& getDragRect() const { return m_rect; }
    // The press held, or the last one released, moved the content beyond a click.
    ruk::Bool wasDragged() const;

    // Counted twice against the scroll length; clients set it before initDrag.
    ruk::Vector2 m_margin;

protected:
    ruk::Bool onMouseDown(const ruk::Vector2& point);
    ruk::Bool onMouseMove(const ruk::Vector2& point);
    ruk::Bool onMouseUp();
    void onActionFinished();

private:
    // The coordinate along the scroll axis, and a copy of v with that coordinate replaced.
    ruk::Float axis(const ruk::Vector2& v) const { return m_vertical ? v.y : v.x; }
    ruk::Vector2 withAxis(ruk::Vector2 v, ruk::Float a) const;
    // How far the content may move from 0 towards negative coordinates.
    ruk::Float scrollLength() const;
    // The content's scroll-axis coordinate on a page.
    ruk::Float pagePlace(ruk::Int page) const;
    // The free mode's target, and the page derived from it when there are markers.
    ruk::Float freeTarget(ruk::Float current);
    void startMove(const ruk::Vector2& target);
    void placeMarkersAndArrows();
    void giveArrowsCallbacks();
    static void arrowClicked(ruk::cView* btn, void (cScrollPad::*turn)());
    void loadSlider(ruk::iXml* xml_doc, const ruk::Vector2& aligned_offset);
    void loadDecorations(ruk::iXml* xml_doc);
    void loadMarkers(ruk::iXml* xml_doc);
    void moveSlider();
    void fadeSlider();
    static ruk::Vector2 eventPoint(const OIS::MouseEvent& evt);

    cUIButton* m_left_btn;
    cUIButton* m_right_btn;
    ruk::Bool m_show_btns;
    ruk::Bool m_use_btns;
    ruk::Bool m_not_use_mouse_and_touch;
    ruk::cPicture* m_place_proto;
    ruk::cPicture* m_page_icon;
    ruk::cPicture* m_back_mask;
    size_t m_pages_number;
    ruk::Int m_page;
    ruk::Int m_new_page;
    ruk::Vector2 m_first_page_pos;
    ruk::Vector2 m_page_offset;
    ruk::Bool m_show_pages;
    ruk::cControl* m_scroller;
    ruk::Vector2 m_next_page_offsets;
    tPageCallback m_on_page_changed;
    tPageCallback m_on_page_reached;
    tClickCallback m_on_pad_clicked;
    ruk::Bool m_dragging;
    ruk::Vector2 m_press_pos;
    ruk::Vector2 m_last_pos;
    ruk::Float m_min_dx_reaction;
    ruk::Float m_change_page_time;
    cActionsController* m_actions;
    ruk::Bool m_vertical;
    ruk::Bool m_show_slider;
    ruk::cPicture* m_slider;
    ruk::Vector2 m_slider_src_pos;
    ruk::Vector2 m_slider_dst_pos;
    ruk::Vector2 m_slider_origin;
    ruk::Vector2 m_slider_end;
    ruk::Float m_slider_length;
    ruk::Float m_content_length;
    ruk::Bool m_slider_showing;
    ruk::Bool m_slider_hiding;
    ruk::Float m_slider_speed;
    ruk::cRect m_rect;
    ruk::Bool m_scroll_enabled;
    ruk::Bool m_non_paginated;
    ruk::Float m_fling;
    ruk::Int m_items_number;
    ruk::Int m_visible_number;
    ruk::Vector2 m_item_offset;
    ruk::Vector2 m_view_size;
    ruk::Float m_scroll_length;
    ruk::Vector2 m_last_delta;
    ruk::Float m_last_move_time;
    ruk::Bool m_looped;
};
