// The top-most rule of the buttons and the mouse adapters that apply it.
#include "core/callStack.h"
#include "ui/input/uiInputManager.h"
#include "ui/views/widgets/cButtonPrototype.h"

namespace ruk
{
namespace
{
// A button this deep or less is never the top one.
const Float NO_DEEP = -1000000.0f;
}

cButtonPrototype* cButtonPrototype::s_top_button = nullptr;
Bool cButtonPrototype::s_top_button_valid = false;
Bool cButtonPrototype::s_press_taken = false;

cButtonPrototype::tDeepButtons& cButtonPrototype::deepButtons()
{
    static tDeepButtons buttons;
    return buttons;
}

void cButtonPrototype::joinDeepButtons() { deepButtons().insert(this); }

void cButtonPrototype::leaveDeepButtons() { deepButtons().erase(this); }

cButtonPrototype* cButtonPrototype::findDeepest(const Vector2* point)
{
    // The set is ordered by Deep, then by the order the controls were made in. Walking it
    // from the deep end, the first accepting member has the largest Deep; among members of
    // that same Deep the one that comes first in the set's order wins, so the walk goes on
    // through them.
    cButtonPrototype* best = nullptr;
    const tDeepButtons& buttons = deepButtons();
    for (auto it = buttons.rbegin(); it != buttons.rend(); ++it)
    {
        cButtonPrototype* button = *it;
        const Float deep = button->getDeep();
        if (!(deep > NO_DEEP) || (best && deep < best->getDeep()))
            break;
        if (!point || (button->isVisible() && button->pointInRect(*point)))
            best = button;
    }
    return best;
}

void cButtonPrototype::resetTopDeepButton()
{
    s_top_button_valid = false;
    s_top_button = nullptr;
    s_press_taken = false;
}

Bool cButtonPrototype::isTopDeepButton(const cButtonPrototype* button, const Vector2& point)
{
    // Events of a frame arrive before its UI logic runs: the first question of the
    // frame fixes the answer for every later move and press of it.
    if (!s_top_button_valid)
    {
        s_top_button = findDeepest(&point);
        s_top_button_valid = true;
    }
    return button && button == s_top_button;
}

cButtonPrototype* cButtonPrototype::getTopDeepButton(const Vector2& point) { return findDeepest(&point); }

Bool cButtonPrototype::hasTopDeepButton(const Vector2& point) { return findDeepest(&point) != nullptr; }

Bool cButtonPrototype::isTopDeepButtonEnabled(const Vector2& point)
{
    const cButtonPrototype* top = findDeepest(&point);
    return top && top->isEnabled() && !top->isLocked();
}

Bool cButtonPrototype::isDeepestButton(const cButtonPrototype* button)
{
    return button && findDeepest(nullptr) == button;
}

Bool cButtonPrototype::mouseMoved(cView* view, const OIS::MouseEvent&)
{
    cButtonPrototype* button = static_cast<cButtonPrototype*>(view);
    const Vector2 point = cInputManagerUI::getSingletonPtr()->getMousePosition();
    if (!button->pointInRect(point))
    {
        if (button->m_state == BS_HOVERED)
            button->unhovered();
        return true;
    }
    const Bool top = !button->m_deep_processing || isTopDeepButton(button, point);
    switch (button->m_state)
    {
    case BS_HOVERED:
        if (!top)
            button->unhovered();
        break;
    case BS_PRESSED:
        break;
    default:
        if (top)
            button->hovered();
        else
            button->unhovered();
        break;
    }
    return true;
}

Bool cButtonPrototype::mousePressed(cView* view, const OIS::MouseEvent&, OIS::MouseButtonID id)
{
    if (id != OIS::MB_Left)
        return false;
    cButtonPrototype* button = static_cast<cButtonPrototype*>(view);
    const Vector2 point = cInputManagerUI::getSingletonPtr()->getMousePosition();
    if (!button->pointInRect(point))
        return true;
    if (button->m_deep_processing)
    {
        if (s_press_taken || !isTopDeepButton(button, point))
            return true;
        s_press_taken = true;
    }
    button->clicked();
    return true;
}

Bool cButtonPrototype::mouseReleased(cView* view, const OIS::MouseEvent&, OIS::MouseButtonID id)
{
    RUK_TRY
    if (id != OIS::MB_Left)
        return false;
    cButtonPrototype* button = static_cast<cButtonPrototype*>(view);
    if (button->m_state == BS_PRESSED)
        button->unclicked();
    return true;
    RUK_CATCH("cButtonPrototype::mouseReleased")
}
}
