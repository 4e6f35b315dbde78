/*
 * Turns mouse events and arrow presses into clicks, page turns and free scrolling. setActive binds
 * static handlers that cast the sender back to the pad and pass the event on while the pad is
 * enabled. A press opens a drag, moves shift the content directly, and the release judges the
 * pointer's whole path along the scroll axis: a short one is a click, a longer one flings, turns a
 * page or slides back through update. The press and last positions outlive the release, so
 * wasDragged can still be asked until the next press.
 */
#include "UI/Map/ScrollPad.h"
#include "Tweener/cActionsController.h"
#include "UI/Buttons/cUIButton.h"
#include "core/callStack.h"
#include "ui/input/uiInputManager.h"
#include "utils/iTime.h"
#include <cmath>

using namespace ruk;

Bool isPointInRect(const Vector2& point, const cRect& rect)
{
    // Every comparison with a NaN fails.
    return point.x >= rect.left && point.x <= rect.right && point.y >= rect.top && point.y <= rect.bottom;
}

void cScrollPad::s_onLeftClick(cView* btn) { arrowClicked(btn, &cScrollPad::onLeftBtn); }

void cScrollPad::s_onRightClick(cView* btn) { arrowClicked(btn, &cScrollPad::onRightBtn); }

// The cast is unchecked, so the button must be a direct child of a pad, as both arrows are. The
// other arrow keeps its press during a move: right from page 0 and then left at once goes back to
// 0, because the page has already counted as 1.
void cScrollPad::arrowClicked(cView* btn, void (cScrollPad::*turn)())
{
    RUK_TRY
    cScrollPad* pad = static_cast<cScrollPad*>(btn->getParent());
    if (!pad->m_scroll_enabled)
        return;
    (pad->*turn)();
    // The arrow's page counts at once; the arrow takes no press until the move ends. A
    // page at the same place starts no move, whose end would give the press back.
    pad->m_page = pad->m_new_page;
    if (pad->m_actions->isWorking())
        static_cast<cUIButton*>(btn)->setOnClick(nullptr);
    RUK_CATCH("void cScrollPad::arrowClicked(cView* btn, void (cScrollPad::*turn)())")
}

void cScrollPad::setActive(Bool active)
{
    // Dropped even on a pad that does not use the mouse, so no drag survives a switch in either
    // direction.
    RUK_TRY
    m_dragging = false;
    cInputManagerUI* input = cInputManagerUI::getSingletonPtr();
    if (m_not_use_mouse_and_touch || !input)
        return;
    if (active)
    {
        // Each binding is tested first, so repeated calls neither bind a handler twice nor unbind
        // one that is absent.
        if (!input->isBindedMousePress(this, mouseDown_s))
            input->bindMousePress(this, mouseDown_s);
        if (!input->isBindedMouseMove(this, mouseMove_s))
            input->bindMouseMove(this, mouseMove_s);
        if (!input->isBindedMouseRelease(this, mouseUp_s))
            input->bindMouseRelease(this, mouseUp_s);
        return;
    }
    if (input->isBindedMousePress(this, mouseDown_s))
        input->unbindMousePress(this, mouseDown_s);
    if (input->isBindedMouseMove(this, mouseMove_s))
        input->unbindMouseMove(this, mouseMove_s);
    if (input->isBindedMouseRelease(this, mouseUp_s))
        input->unbindMouseRelease(this, mouseUp_s);
    RUK_CATCH("void cScrollPad::setActive(Bool active)")
}

Vector2 cScrollPad::eventPoint(const OIS::MouseEvent& evt)
{
    return Vector2(Float(evt.state.X.abs), Float(evt.state.Y.abs));
}

Bool cScrollPad::mouseDown_s(cView* sender, const OIS::MouseEvent& evt, OIS::MouseButtonID)
{
    RUK_TRY
    cScrollPad* pad = static_cast<cScrollPad*>(sender);
    return pad->isEnabled() && pad->onMouseDown(eventPoint(evt));
    RUK_CATCH("Bool cScrollPad::mouseDown_s(cView* sender, const OIS::MouseEvent& evt, OIS::MouseButtonID id)")
}

Bool cScrollPad::mouseMove_s(cView* sender, const OIS::MouseEvent& evt)
{
    RUK_TRY
    cScrollPad* pad = static_cast<cScrollPad*>(sender);
    return pad->isEnabled() && pad->onMouseMove(eventPoint(evt));
    RUK_CATCH("Bool cScrollPad::mouseMove_s(cView* sender, const OIS::MouseEvent& evt)")
}

Bool cScrollPad::mouseUp_s(cView* sender, const OIS::MouseEvent&, OIS::MouseButtonID)
{
    RUK_TRY
    cScrollPad* pad = static_cast<cScrollPad*>(sender);
    return pad->isEnabled() && pad->onMouseUp();
    RUK_CATCH("Bool cScrollPad::mouseUp_s(cView* sender, const OIS::MouseEvent& evt, OIS::MouseButtonID id)")
}

Bool cScrollPad::onMouseDown(const Vector2& point)
{
    // A rectangle without width or height sets no limit, and the press is taken anywhere.
    RUK_TRY
    const Bool has_rect = m_rect.right > m_rect.left && m_rect.bottom > m_rect.top;
    if (has_rect && !isPointInRect(point, m_rect))
    {
        m_dragging = false;
        return false;
    }
    // The speed of the previous drag must not leak into this one: released without a move, it
    // would otherwise fling the content.
    m_last_delta = Vector2::ZERO;
    m_dragging = true;
    m_last_move_time = 0;
    m_press_pos = m_last_pos = point;
    startShowSliderEffect();
    return true;
    RUK_CATCH("Bool cScrollPad::onMouseDown(const Vector2& point)")
}

Bool cScrollPad::onMouseMove(const Vector2& point)
{
    RUK_TRY
    if (!m_dragging || !m_scroll_enabled)
        return false;
    // While scrolling is off this point is not reached, so m_last_pos stays at the press and the
    // release measures no movement, however far the pointer went.
    const Vector2 d = point - m_last_pos;
    m_last_delta = d;
    m_last_move_time = iTime::getSingletonPtr()->getLastFrameTime();
    m_last_pos += d;
    if (m_scroller)
    {
        const Vector2& position = m_scroller->getPosition();
        const Float c = axis(position);
        // Beyond either end the content follows the pointer reluctantly.
        const Float step = (c > 0 || c < -m_scroll_length) ? axis(d) * 0.4f : axis(d);
        // With a scroll length of 400 and content at -420, a pointer move of 10 shifts the content
        // by 4. The pointer's path is still counted in full for the release.
        m_scroller->setPosition(withAxis(position, c + step));
    }
    return true;
    RUK_CATCH("Bool cScrollPad::onMouseMove(const Vector2& point)")
}

// Uses the same threshold as the click test in onMouseUp, so one press is not both a click and a
// drag: with a reaction of 10, 9 is a click and 10 a drag. The test against 0 keeps a motionless
// press from counting as a drag when the reaction is 0.
Bool cScrollPad::wasDragged() const
{
    const Float moved = std::fabs(axis(m_last_pos - m_press_pos));
    return moved > 0 && !(moved < m_min_dx_reaction);
}

Bool cScrollPad::onMouseUp()
{
    RUK_TRY
    if (!m_dragging)
        return true;
    // Cleared before any callback runs, so a handler finds the drag already over.
    m_dragging = false;
    const Float dragged = axis(m_last_pos - m_press_pos);
    if (std::fabs(dragged) < m_min_dx_reaction)
    {
        if (m_on_pad_clicked)
            m_on_pad_clicked(this, m_last_pos);
        return true;
    }
    // The fling is the last frame's speed times the page-change time: a move of -12 in a frame of
    // 0.02 with a time of 0.5 gives -300. freeTarget adds it to the position and clamps the
    // result.
    if (m_non_paginated)
    {
        // Without a move after the press there is no speed to carry on.
        m_fling = m_last_move_time > 0 ? m_change_page_time * axis(m_last_delta) / m_last_move_time : 0;
        update(false);
    }
    else if (6 * std::fabs(dragged) > axis(m_item_offset))
    {
        // A page turns once the drag exceeds a sixth of the page step: with a step of 300, 50
        // slides back and 51 turns. Dragging towards negative coordinates brings in the next page.
        // On the last page without looping, onRightBtn keeps the page and the content returns to
        // its place.
        if (dragged < 0)
            onRightBtn();
        else
            onLeftBtn();
    }
    else
        update(false);
    return true;
    RUK_CATCH("Bool cScrollPad::onMouseUp()")
}
