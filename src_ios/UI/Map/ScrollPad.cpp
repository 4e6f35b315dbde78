/*
 * Brings the content control to a page or a free position and keeps the arrows, the marker and the
 * slider in step with it. initDrag has to run first, as it supplies the content and fixes the
 * scroll length. Page requests then set m_new_page and call update, which works out the target and
 * either jumps there or starts a tween. Both ways end in onActionFinished, where m_page catches up
 * with m_new_page. The slider is driven apart from this by process, which reads the content's
 * actual position and so follows drags and tweens alike.
 */
#include "UI/Map/ScrollPad.h"
#include "Tweener/cActionTween.h"
#include "Tweener/cActionsController.h"
#include "Tweener/tween/Easing.h"
#include "UI/Buttons/cUIButton.h"
#include "core/callStack.h"
#include "Util/showOrHide.h"
#include "ui/views/core/cPicture.h"
#include "utils/iTime.h"
#include <OgreException.h>
#include <algorithm>
#include <cmath>

using namespace ruk;

// Until initDrag supplies a scroller, update just places the marker and arrows and raises its
// callback, and moveSlider does nothing.
cScrollPad::cScrollPad(cView* parent, size_t pages_number)
    : cControl(parent), m_margin(0, 0), m_left_btn(new cUIButton(this)), m_right_btn(new cUIButton(this)),
      m_show_btns(true), m_use_btns(true), m_not_use_mouse_and_touch(false), m_place_proto(new cPicture(this)),
      m_page_icon(new cPicture(this)), m_back_mask(nullptr), m_pages_number(pages_number), m_page(0), m_new_page(0),
      m_first_page_pos(0, 0), m_page_offset(0, 0), m_show_pages(true), m_scroller(nullptr),
      m_next_page_offsets(0, 0), m_on_page_changed(nullptr), m_on_page_reached(nullptr), m_on_pad_clicked(nullptr),
      m_dragging(false), m_press_pos(0, 0), m_last_pos(0, 0), m_min_dx_reaction(0), m_change_page_time(0),
      m_actions(new cActionsController(nullptr)), m_vertical(false), m_show_slider(false), m_slider(nullptr),
      m_slider_src_pos(0, 0), m_slider_dst_pos(0, 0), m_slider_origin(0, 0), m_slider_end(0, 0), m_slider_length(0),
      m_content_length(0), m_slider_showing(false), m_slider_hiding(false), m_slider_speed(0), m_scroll_enabled(true),
      m_non_paginated(false), m_fling(0), m_items_number(0), m_visible_number(0), m_item_offset(0, 0),
      m_view_size(0, 0), m_scroll_length(0), m_last_delta(0, 0), m_last_move_time(0), m_looped(false)
{
}

cScrollPad::~cScrollPad()
{
    // The input manager's bindings carry this pad's pointer, so they have to go before the pad
    // does; a later mouse event would otherwise reach a destroyed object.
    setActive(false);
    delete m_actions;
}

Vector2 cScrollPad::withAxis(Vector2 v, Float a) const
{
    (m_vertical ? v.y : v.x) = a;
    return v;
}

Float cScrollPad::scrollLength() const
{
    // Fewer items than fit in the view (a client that sets no items number) would make the
    // length negative: the pages alone then give it, which is what the full formula gives
    // for one item per page.
    if (m_items_number < m_visible_number)
    {
        const Float pages = m_pages_number > 1 ? Float(m_pages_number - 1) : 0;
        return std::max<Float>(0, pages * axis(m_next_page_offsets));
    }
    // Ten items 100 apart in a view of 300 with a margin of 10 give 1000 - 300 - 20 = 680.
    const Float length =
        Float(m_items_number) * axis(m_item_offset) - axis(m_view_size) - 2 * std::fabs(axis(m_margin));
    // A content shorter than its view does not scroll.
    return std::max<Float>(0, length);
}

// The items number, view size and margin are read here once, so a later change has no effect on
// the scroll length until the next call. In paged mode the visible number and item offset set by
// the client are overwritten.
void cScrollPad::initDrag(cControl* scroller, const Vector2& next_page_offsets)
{
    RUK_TRY
    m_scroller = scroller;
    m_page = m_new_page = 0;
    m_next_page_offsets = next_page_offsets;
    if (!m_non_paginated)
    {
        m_visible_number = 1;
        m_item_offset = next_page_offsets;
    }
    m_scroll_length = scrollLength();
    if (m_slider)
    {
        m_slider->setPosition(m_slider_src_pos);
        m_slider_origin = m_scroller->getPosition();
        const Float last_page = m_pages_number > 1 ? Float(m_pages_number - 1) : 0;
        // The end is laid out towards positive coordinates although the content moves the other
        // way; what matters is its distance from the origin. Three pages 200 apart give a content
        // length of 400.
        m_slider_end = m_slider_origin + last_page * m_next_page_offsets;
        m_slider_length = m_slider_src_pos.distance(m_slider_dst_pos);
        m_content_length = m_slider_origin.distance(m_slider_end);
    }
    update(false);
    RUK_CATCH("void cScrollPad::initDrag(cControl* scroller, const Vector2& next_page_offsets)")
}

void cScrollPad::setPageNumber(size_t number)
{
    // The check precedes any change. A negative number converted to size_t becomes huge and is
    // refused as well.
    RUK_TRY
    if (number >= m_pages_number)
        OGRE_EXCEPT(Ogre::Exception::ERR_INVALIDPARAMS, "number < m_pages_number", "cScrollPad::setPageNumber");
    m_page = m_new_page = Int(number);
    update(true);
    RUK_CATCH("void cScrollPad::setPageNumber(size_t number)")
}

// On a horizontal pad the last page stands at the end of the scroll length instead of a full step
// on, so the content stops at its end. With three pages 200 apart and a scroll length of 350, the
// places are 0, -200 and -350. Vertical pages keep the even step.
Float cScrollPad::pagePlace(Int page) const
{
    if (m_vertical)
        return -m_next_page_offsets.y * Float(page);
    if (m_pages_number > 1 && page == Int(m_pages_number) - 1)
        return -m_scroll_length;
    return -m_next_page_offsets.x * Float(page);
}

// The target is held between -m_scroll_length and 0: from -50 with a fling of -100 and a length of
// 120 it is -120. With no fling this brings content dragged past an end back to that end.
Float cScrollPad::freeTarget(Float current)
{
    // A fling carries the content once; the arrows and setPageNumber do not repeat it.
    const Float target = std::min<Float>(0, std::max(-m_scroll_length, current + m_fling));
    m_fling = 0;
    if (m_pages_number > 1 && m_show_pages)
    {
        // The length is split evenly among the pages: with length 600 and three pages, a target of
        // -450 gives 449 / 200, page 2. A zero length would divide by zero and stays on page 0.
        // The cap below serves tiny lengths: at 0.75 with three pages, target 0 would give 1 /
        // 0.25 = 4.
        Int page = 0;
        if (m_scroll_length > 0)
            page = Int(std::fabs(target + 1.0f) / (m_scroll_length / Float(m_pages_number)));
        m_page = m_new_page = std::min(page, Int(m_pages_number) - 1);
    }
    return target;
}

void cScrollPad::update(Bool without_effect)
{
    RUK_TRY
    // Looped paging wraps here, so that every move ends on the new page's own place.
    if (m_looped && !m_non_paginated && m_pages_number > 0)
    {
        // Of three pages, 3 becomes 0 and -1 becomes 2.
        if (m_new_page >= Int(m_pages_number))
            m_new_page = 0;
        else if (m_new_page < 0)
            m_new_page = Int(m_pages_number) - 1;
    }
    if (m_scroller)
    {
        const Vector2 current = m_scroller->getPosition();
        const Float place = m_non_paginated ? freeTarget(axis(current)) : pagePlace(m_new_page);
        const Vector2 target = withAxis(current, place);
        // A running move is dropped by every request: left alone it would carry the
        // content past the page asked for.
        if (target != current && !without_effect)
            startMove(target);
        else if (target != current || m_actions->isWorking())
        {
            // The tween goes first so that it cannot move the content again. No tween will report
            // this arrival, so the end of the move is raised by hand.
            m_actions->clear();
            m_scroller->setPosition(target);
            onActionFinished();
        }
    }
    placeMarkersAndArrows();
    if (m_on_page_changed)
        m_on_page_changed(this, m_new_page);
    RUK_CATCH("void cScrollPad::update(Bool without_effect)")
}

void cScrollPad::startMove(const Vector2& target)
{
    // The new tween starts from where the content stands now, so a drag or an interrupted move
    // carries on without a jump. The callback casts m_userData back to a pad, so it must stay this
    // object.
    RUK_TRY
    m_actions->clear();
    cAction* action = new cAction();
    m_actions->addAction(action);
    action->addParam(new cTweenPositionsParam(action, m_scroller->getPosition(), target, m_scroller,
                                              m_change_page_time, m_non_paginated ? tween::QUAD : tween::LINEAR,
                                              tween::EASE_OUT, 0));
    m_actions->m_callback = onActionFinished_s;
    m_actions->m_userData = this;
    m_actions->start();
    startShowSliderEffect();
    RUK_CATCH("void cScrollPad::startMove(const Vector2& target)")
}

void cScrollPad::placeMarkersAndArrows()
{
    RUK_TRY
    if (m_pages_number <= 1 || !m_show_pages)
    {
        m_left_btn->hide();
        m_right_btn->hide();
        m_page_icon->hide();
        return;
    }
    // With the first marker at 10 and an offset of 20, page 2 puts the icon at 50.
    m_page_icon->setPosition(m_first_page_pos + Float(m_new_page) * m_page_offset);
    showOrHide(m_left_btn, m_show_btns && (m_looped || m_new_page != 0));
    showOrHide(m_right_btn, m_show_btns && (m_looped || m_new_page != Int(m_pages_number) - 1));
    RUK_CATCH("void cScrollPad::placeMarkersAndArrows()")
}

void cScrollPad::onActionFinished_s(void* data) { static_cast<cScrollPad*>(data)->onActionFinished(); }

void cScrollPad::onActionFinished()
{
    // m_page is settled before the callback, so a handler asking for the page gets the one
    // reached. The arrows get their presses back last, after arrowClicked took one away for the
    // length of the move.
    RUK_TRY
    m_page = m_new_page;
    if (m_slider)
    {
        m_slider_showing = false;
        m_slider_hiding = true;
    }
    if (m_on_page_reached)
        m_on_page_reached(this, m_page);
    if (m_use_btns)
        giveArrowsCallbacks();
    RUK_CATCH("void cScrollPad::onActionFinished()")
}

void cScrollPad::giveArrowsCallbacks()
{
    m_left_btn->setOnClick(s_onLeftClick);
    m_right_btn->setOnClick(s_onRightClick);
}

// Counts from m_page, not from the page being gone to. On page 0 of a looped pad this asks for -1,
// which update wraps; without looping the page stays and update still slides dragged content back.
void cScrollPad::onLeftBtn()
{
    RUK_TRY
    if (m_looped || m_page > 0)
        m_new_page = m_page - 1;
    update(false);
    RUK_CATCH("void cScrollPad::onLeftBtn()")
}

void cScrollPad::onRightBtn()
{
    // The count is made signed before 1 is taken off: with no pages the limit is -1, where size_t
    // would wrap to a huge number.
    RUK_TRY
    if (m_looped || m_page < Int(m_pages_number) - 1)
        m_new_page = m_page + 1;
    update(false);
    RUK_CATCH("void cScrollPad::onRightBtn()")
}

void cScrollPad::startShowSliderEffect()
{
    RUK_TRY
    if (!m_slider)
        return;
    m_slider_showing = true;
    m_slider_hiding = false;
    m_slider->show();
    RUK_CATCH("void cScrollPad::startShowSliderEffect()")
}

void cScrollPad::process()
{
    RUK_TRY
    cControl::process();
    // A faded-out slider is hidden and skipped here until startShowSliderEffect shows it again.
    if (!m_slider || !m_slider->isVisible())
        return;
    moveSlider();
    fadeSlider();
    RUK_CATCH("void cScrollPad::process()")
}

void cScrollPad::moveSlider()
{
    if (!m_scroller)
        return;
    // The slider covers its track in the proportion the content has covered its length, negated
    // because content moves towards negative coordinates. On a track from 10 to 60, content at
    // -200 of 400 gives 10 + 50 * 0.5 = 35. The clamp holds it on the track while content is
    // dragged past an end, and expects the track's end not to lie before its start.
    const Float src = axis(m_slider_src_pos);
    Float a = src;
    // With a single page there is no way to go: the slider stays at its start.
    if (m_content_length > 0)
        a += m_slider_length * (-(axis(m_scroller->getPosition()) - axis(m_slider_origin)) / m_content_length);
    a = std::min(std::max(a, src), axis(m_slider_dst_pos));
    m_slider->setPosition(withAxis(m_slider_src_pos, a));
}

void cScrollPad::fadeSlider()
{
    // Infinite speed times a zero frame time would be NaN and end up in the alpha.
    const Float dt = iTime::getSingletonPtr()->getLastFrameTime();
    // A still frame changes nothing, also at the infinite speed of a zero fade time.
    if (dt <= 0)
        return;
    const Float step = m_slider_speed * dt;
    if (m_slider_showing)
    {
        const Float alpha = m_slider->getAlpha() + step;
        m_slider_showing = alpha < 1;
        m_slider->setAlpha(std::min<Float>(alpha, 1));
    }
    if (m_slider_hiding)
    {
        // From alpha 0.3 a step of 0.4 gives -0.1: the flag drops, the alpha is set to 0 and the
        // slider is hidden.
        const Float alpha = m_slider->getAlpha() - step;
        m_slider_hiding = alpha > 0;
        m_slider->setAlpha(std::max<Float>(alpha, 0));
        if (!m_slider_hiding)
            m_slider->hide();
    }
}
