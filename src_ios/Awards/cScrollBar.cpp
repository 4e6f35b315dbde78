/*
 * Moves a slider's value one unit at a time from two end buttons and the mouse wheel. Both inputs
 * meet in the static click handlers, which find the bar as the parent of the button they are given
 * and call step(). The handlers are attached in enabled() and taken off in disabled(), so a
 * disabled bar ignores them.
 */
#include "Awards/cScrollBar.h"
#include "UI/Buttons/cUIButton.h"
#include "core/callStack.h"
#include "ui/input/uiInputManager.h"
#include "ui/utils/loadChild.h"
#include <algorithm>

using namespace ruk;

cScrollBar::cScrollBar(cView* parent) : cScrollBox(parent), m_left_btn(nullptr), m_right_btn(nullptr)
{
    RUK_TRY
    m_left_btn = new cUIButton(this);
    m_right_btn = new cUIButton(this);
    RUK_CATCH("cScrollBar::cScrollBar(cView* parent)")
}

// The input manager's wheel binding is keyed by this bar's address, so it has to go even if the
// bar is destroyed while still enabled.
cScrollBar::~cScrollBar() { unbindWheel(); }

void cScrollBar::loadXML(iXml* xml_doc)
{
    RUK_TRY
    cScrollBox::loadXML(xml_doc);
    loadChild(xml_doc, "LeftBtn", m_left_btn);
    loadChild(xml_doc, "RightBtn", m_right_btn);
    RUK_CATCH("void cScrollBar::loadXML(iXml* xml_doc)")
}

void cScrollBar::enabled()
{
    RUK_TRY
    cScrollBox::enabled();
    m_left_btn->setOnUnclick(s_onLeftClick);
    m_right_btn->setOnUnclick(s_onRightClick);
    cInputManagerUI* input = cInputManagerUI::getSingletonPtr();
    // The test keeps a repeated enabled() from binding the wheel twice.
    if (input && !input->isBindedMouseMove(this, s_mouseWheelScroll))
        input->bindMouseMove(this, s_mouseWheelScroll);
    RUK_CATCH("void cScrollBar::enabled()")
}

void cScrollBar::disabled()
{
    RUK_TRY
    cScrollBox::disabled();
    m_left_btn->setOnUnclick(nullptr);
    m_right_btn->setOnUnclick(nullptr);
    unbindWheel();
    RUK_CATCH("void cScrollBar::disabled()")
}

void cScrollBar::unbindWheel()
{
    // Runs from disabled() and again from the destructor; the second call finds no binding and
    // does nothing.
    cInputManagerUI* input = cInputManagerUI::getSingletonPtr();
    if (input && input->isBindedMouseMove(this, s_mouseWheelScroll))
        input->unbindMouseMove(this, s_mouseWheelScroll);
}

void cScrollBar::setAlpha(const Float& v)
{
    cScrollBox::setAlpha(v);
    if (cSlider* slider = getSlider())
        slider->setAlpha(v);
    m_left_btn->setAlpha(v);
    m_right_btn->setAlpha(v);
}

void cScrollBar::step(Float delta)
{
    // With a range of 0 to 15, a step of 1 at 15 stays at 15, yet the owner is still told.
    m_value = std::min(m_max, std::max(m_min, m_value + delta));
    placeSlider();
    if (getOnValueChange())
        getOnValueChange()(this, m_value);
}

void cScrollBar::s_onLeftClick(cView* btn)
{
    RUK_TRY
    if (cScrollBar* bar = dynamic_cast<cScrollBar*>(btn->getParent()))
        bar->step(-1);
    RUK_CATCH("void cScrollBar::s_onLeftClick(cView* btn)")
}

void cScrollBar::s_onRightClick(cView* btn)
{
    RUK_TRY
    if (cScrollBar* bar = dynamic_cast<cScrollBar*>(btn->getParent()))
        bar->step(1);
    RUK_CATCH("void cScrollBar::s_onRightClick(cView* btn)")
}

bool cScrollBar::s_mouseWheelScroll(cView* view, const OIS::MouseEvent& evt)
{
    RUK_TRY
    cScrollBar* bar = static_cast<cScrollBar*>(view);
    // A relative wheel motion of 0, as in a plain pointer move, steps nothing.
    if (evt.state.Z.rel > 0)
        s_onLeftClick(bar->m_left_btn);
    else if (evt.state.Z.rel < 0)
        s_onRightClick(bar->m_right_btn);
    return true;
    RUK_CATCH("bool cScrollBar::s_mouseWheelScroll(cView* view, const OIS::MouseEvent& evt)")
}
