#include "UI/Buttons/cButtonT.h"
#include "Interface/iGame.h"
#include "core/callStack.h"
#include "core/iXml.h"
#include "ui/input/uiInputManager.h"
#include "utils/fromString.h"

using namespace ruk;

namespace
{
// The mouse handlers a game button binds while it is enabled, in binding order.
template <class tButton>
void bindHandlers(tButton* button)
{
    cInputManagerUI* input = cInputManagerUI::getSingletonPtr();
    if (!input)
        return;
    if (!input->isBindedMousePress(button, cButtonPrototype::mousePressed))
        input->bindMousePress(button, cButtonPrototype::mousePressed);
    if (!input->isBindedMouseRelease(button, cButtonPrototype::mouseReleased))
        input->bindMouseRelease(button, cButtonPrototype::mouseReleased);
    if (!input->isBindedMouseMove(button, tButton::mouseMoved))
        input->bindMouseMove(button, tButton::mouseMoved);
}

template <class tButton>
void unbindHandlers(tButton* button)
{
    cInputManagerUI* input = cInputManagerUI::getSingletonPtr();
    if (!input)
        return;
    if (input->isBindedMousePress(button, cButtonPrototype::mousePressed))
        input->unbindMousePress(button, cButtonPrototype::mousePressed);
    if (input->isBindedMouseRelease(button, cButtonPrototype::mouseReleased))
        input->unbindMouseRelease(button, cButtonPrototype::mouseReleased);
    if (input->isBindedMouseMove(button, tButton::mouseMoved))
        input->unbindMouseMove(button, tButton::mouseMoved);
}
}

template <class T>
cButtonT<T>::cButtonT(cView* parent) : T(parent), m_active(true), m_hoverLocked(false)
{
}

template <class T>
cButtonT<T>::cButtonT(const cButtonT& proto) : T(proto), m_active(true), m_hoverLocked(proto.m_hoverLocked)
{
    RUK_TRY
    active(proto.m_active);
    RUK_CATCH("cButtonT::cButtonT(const cButtonT& proto)")
}

template <class T>
cButtonT<T>::~cButtonT()
{
    unbindHandlers(this);
}

template <class T>
void cButtonT<T>::loadXML(iXml* xml_doc)
{
    RUK_TRY
    T::loadXML(xml_doc);
    fromString(m_active, xml_doc->getAttribute("Active"));
    active(m_active);
    RUK_CATCH("void cButtonT::loadXML(iXml* xml_doc)")
}

template <class T>
void cButtonT<T>::active(Bool flag)
{
    RUK_TRY
    m_active = flag;
    T::setSoundEnabled(flag);
    this->setStatePicture(T::getState());
    RUK_CATCH("void cButtonT::active(Bool flag)")
}

template <class T>
void cButtonT<T>::enabled()
{
    RUK_TRY
    cView::enabled();
    bindHandlers(this);
    // A hovered button keeps its state, so that the move below either keeps the hover or
    // ends it with its unhover; any other state starts out normal.
    if (T::getState() != cButtonPrototype::BS_HOVERED)
        this->setState(cButtonPrototype::BS_NORMAL);
    // Enabled under the pointer, the button is hovered as if the pointer had moved onto
    // it: its hover callback fired, so its unhover must follow once the pointer leaves.
    // The handler reads the pointer from the UI input manager, not from the event.
    pointerCheck();
    RUK_CATCH("void cButtonT::enabled()")
}

template <class T>
void cButtonT<T>::pointerCheck()
{
    static const OIS::MouseState s_noMouse;
    static const OIS::MouseEvent s_noEvent(nullptr, s_noMouse);
    mouseMoved(this, s_noEvent);
}

template <class T>
void cButtonT<T>::disabled()
{
    RUK_TRY
    cView::disabled();
    unbindHandlers(this);
    this->setState(cButtonPrototype::BS_DISABLED);
    RUK_CATCH("void cButtonT::disabled()")
}

template <class T>
void cButtonT<T>::clicked()
{
    RUK_TRY
    // An inactive press belongs to the running level's workers check; without a level it
    // does nothing.
    if (m_active)
        T::clicked();
    else
        iGame::instance()->checkWorkersTutorial();
    RUK_CATCH("void cButtonT::clicked()")
}

template <class T>
void cButtonT<T>::unclicked()
{
    RUK_TRY
    if (m_active)
        T::unclicked();
    RUK_CATCH("void cButtonT::unclicked()")
}

template <class T>
void cButtonT<T>::hoveredEx()
{
    RUK_TRY
    if (T::isLocked())
        return;
    this->setState(cButtonPrototype::BS_HOVERED);
    if (const cButtonPrototype::tCallback& callback = T::getOnHover())
        callback(this);
    RUK_CATCH("void cButtonT::hoveredEx()")
}

template <class T>
void cButtonT<T>::unhoveredEx()
{
    RUK_TRY
    if (T::isLocked())
        return;
    this->setState(cButtonPrototype::BS_NORMAL);
    RUK_CATCH("void cButtonT::unhoveredEx()")
}

template <class T>
Bool cButtonT<T>::mouseMoved(cView* _this, const OIS::MouseEvent&)
{
    RUK_TRY
    cButtonT* button = static_cast<cButtonT*>(_this);
    cInputManagerUI* input = cInputManagerUI::getSingletonPtr();
    // While a house is dragged no game button reacts to the pointer passing over it.
    if (button->isHoverLocked() || !input || (iGame::isRunning() && iGame::instance()->isDragging()))
        return false;
    const Vector2& point = input->getMousePosition();
    const cButtonPrototype::eButtonState state = button->getState();
    if (!button->pointInRect(point))
    {
        if (state == cButtonPrototype::BS_HOVERED)
            button->unhovered();
        return true;
    }
    if (state == cButtonPrototype::BS_PRESSED)
        return true;
    const Bool deep = button->isDeepProcessing();
    const Bool top = deep && cButtonPrototype::isTopDeepButton(button, point);
    if (state == cButtonPrototype::BS_HOVERED)
    {
        if (top)
            button->hoveredEx();
        else if (deep)
            button->unhovered();
    }
    else if (top || !deep)
        button->hovered();
    else
        button->unhoveredEx();
    return true;
    RUK_CATCH("Bool cButtonT::mouseMoved(cView* _this, const OIS::MouseEvent& evt)")
}

template class cButtonT<cTextAnimButton>;
template class cButtonT<cAnimButton>;
