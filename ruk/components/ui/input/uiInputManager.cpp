/*
 * Turns raw input events into calls of the callbacks that views have bound. A mouse or touch
 * handler first copies the event's state, converts it and stores the pointer position; key events
 * go on unchanged. All handlers end in dispatch(), which filters by the modal view and calls a
 * snapshot of the bindings. registerListeners() must run before events arrive, and shutdown()
 * expects the views to have removed their key and mouse bindings.
 */
#include "ui/input/uiInputManager.h"
#include "core/callStack.h"
#include "core/platform.h"
#include "input/iInputManager.h"
#include "render/cSpriteManager.h"
#include "ui/input/modalView.h"
#include "ui/utils/cUI.h"
#include "ui/views/core/cView.h"

namespace ruk
{
namespace
{
// Cuts toward zero: 2.9 becomes 2 and -2.9 becomes -2.
int truncated(Float value) { return int(value); }

// Position and movement are cut separately, so small movements can vanish: a rel of 1 at scale 2
// becomes 0. The scale must not be zero.
void scaleAxis(OIS::Axis& axis, Float scale)
{
    axis.abs = truncated(axis.abs / scale);
    axis.rel = truncated(axis.rel / scale);
}
}

cInputManagerUI::cInputManagerUI() : m_mousePosition(0, 0) {}

cInputManagerUI::~cInputManagerUI() {}

namespace
{
// Not owned, and only compared in this file, never dereferenced.
cView* s_modalView = nullptr;

// The view may take events: no modal view is set, or the view is it or inside it.
Bool reachable(const cView* view)
{
    if (!s_modalView)
        return true;
    // Liveness is looked up by address before the parent walk, since getParent() on a deleted view
    // would read freed memory.
    if (!cUI::isAlive(view))
        return false;
    for (const cView* inside = view; inside; inside = inside->getParent())
        if (inside == s_modalView)
            return true;
    return false;
}
}

void setModalView(cView* view) { s_modalView = view; }

cView* getModalView() { return s_modalView; }

// Calls every (view, callback) pair bound when the event arrived and reachable then, in
// ascending order of the views and then in binding order. A pair unbound by an earlier
// callback of the same event, or whose view was deleted meanwhile, is skipped; a modal view
// that ends during the event lets nothing behind it have that event.
template <class F, class Call>
bool cInputManagerUI::dispatch(const tBindings<F>& bindings, Call call)
{
    // Callbacks may bind and unbind while the event is handled, which would invalidate iterators
    // into the live table. Working from a copy avoids that, and a callback bound during the event
    // first hears the next one.
    std::vector<std::pair<cView*, F>> snapshot;
    for (const auto& entry : bindings)
        if (reachable(entry.first))
            for (F callback : entry.second)
                snapshot.emplace_back(entry.first, callback);
    bool result = false;
    // Each pair is checked against the live table just before its call. The call stands to the
    // left of ||, so a callback that returned true does not keep later ones from running; the
    // result is true when at least one returned true.
    for (const auto& pair : snapshot)
        if (isBound(bindings, pair.first, pair.second) && cUI::isAlive(pair.first))
            result = call(pair.first, pair.second) || result;
    return result;
}

void cInputManagerUI::registerListeners()
{
    iInputManager* input = iInputManager::getSingletonPtr();
    input->registerKeyListener(this);
    input->registerMouseListener(this);
    input->registerMultiTouchListener(this);
}

void cInputManagerUI::shutdown()
{
    // A shut-down that failed on bindings left over may be repeated once they are gone.
    iInputManager* input = iInputManager::getSingletonPtr();
    if (input->isKeyListenerRegistered(this))
        input->unregisterKeyListener(this);
    if (input->isMouseListenerRegistered(this))
        input->unregisterMouseListener(this);
    if (input->isMultiTouchListenerRegistered(this))
        input->unregisterMultiTouchListener(this);

    const char* source = "void cInputManagerUI::shutdown()";
    // The tables are checked only after the listeners are gone, so no further events arrive even
    // when this throws. The first non-empty table is the one reported.
    if (!m_keyPressBindings.empty())
        OGRE_EXCEPT(Ogre::Exception::ERR_INTERNAL_ERROR, "There are binded key press events", source);
    if (!m_keyReleaseBindings.empty())
        OGRE_EXCEPT(Ogre::Exception::ERR_INTERNAL_ERROR, "There are binded key release events", source);
    if (!m_mouseMoveBindings.empty())
        OGRE_EXCEPT(Ogre::Exception::ERR_INTERNAL_ERROR, "There are binded mouse move events", source);
    if (!m_mousePressBindings.empty())
        OGRE_EXCEPT(Ogre::Exception::ERR_INTERNAL_ERROR, "There are binded mouse press events", source);
    if (!m_mouseReleaseBindings.empty())
        OGRE_EXCEPT(Ogre::Exception::ERR_INTERNAL_ERROR, "There are binded mouse release events", source);
}

void cInputManagerUI::toUICoordinates(OIS::MouseState& state, Float contentScale, const Vector2& offset,
                                      const Vector2& scale)
{
    scaleAxis(state.X, contentScale);
    scaleAxis(state.Y, contentScale);
    // The content scale is undone first, then the offset, then the viewport scale. With content
    // scale 2, offset 100 and scale 1.5, an abs of 1000 becomes 500, 400 and finally 266. Movement
    // has no origin, so rel skips the offset: 10 becomes 5, then 3.
    state.X.abs = truncated(truncated(state.X.abs - offset.x) / scale.x);
    state.Y.abs = truncated(truncated(state.Y.abs - offset.y) / scale.y);
    state.X.rel = truncated(state.X.rel / scale.x);
    state.Y.rel = truncated(state.Y.rel / scale.y);
}

void cInputManagerUI::toUICoordinates(OIS::MouseState& state)
{
    const cSpriteManager* sprites = cSpriteManager::getSingletonPtr();
    // Without a sprite manager there is no virtual screen to map into.
    if (!sprites)
        toUICoordinates(state, getContentScale(), Vector2(0, 0), Vector2(1, 1));
    else
        toUICoordinates(state, getContentScale(), sprites->getViewportOffset(), sprites->getViewportScale());
}

bool cInputManagerUI::keyPressed(const OIS::KeyEvent& arg)
{
    return dispatch(m_keyPressBindings, [&](cView* view, fKey callback) { return callback(view, arg); });
}

bool cInputManagerUI::keyReleased(const OIS::KeyEvent& arg)
{
    return dispatch(m_keyReleaseBindings, [&](cView* view, fKey callback) { return callback(view, arg); });
}

// The position is stored before dispatch, so callbacks that ask getMousePosition() get the current
// event's position, and it is updated even when nothing is bound.
OIS::MouseState cInputManagerUI::takeMouseState(const OIS::MouseEvent& arg)
{
    OIS::MouseState state = arg.state;
    toUICoordinates(state);
    m_mousePosition = Vector2(Float(state.X.abs), Float(state.Y.abs));
    return state;
}

bool cInputManagerUI::mouseMoved(const OIS::MouseEvent& arg)
{
    const OIS::MouseState state = takeMouseState(arg);
    // The event is rebuilt around the converted state with a null device, so callbacks may use its
    // state but not its device. The local state outlives the dispatch.
    const OIS::MouseEvent event(nullptr, state);
    return dispatch(m_mouseMoveBindings, [&](cView* view, fMouseMove callback) { return callback(view, event); });
}

bool cInputManagerUI::mousePressed(const OIS::MouseEvent& arg, OIS::MouseButtonID id)
{
    const OIS::MouseState state = takeMouseState(arg);
    const OIS::MouseEvent event(nullptr, state);
    return dispatch(m_mousePressBindings,
                    [&](cView* view, fMouseButton callback) { return callback(view, event, id); });
}

bool cInputManagerUI::mouseReleased(const OIS::MouseEvent& arg, OIS::MouseButtonID id)
{
    RUK_TRY
    const OIS::MouseState state = takeMouseState(arg);
    const OIS::MouseEvent event(nullptr, state);
    return dispatch(m_mouseReleaseBindings,
                    [&](cView* view, fMouseButton callback) { return callback(view, event, id); });
    RUK_CATCH("cInputManagerUI::mouseReleased")
}

bool cInputManagerUI::dispatchTouch(const tBindings<fTouch>& bindings, const OIS::MultiTouchEvent& arg)
{
    // The four touch handlers share this path and differ only in the table they pass. Touches
    // write the same stored position as the mouse, so the latest event of either kind decides it.
    OIS::MultiTouchState state = arg.state;
    const Float scale = getContentScale();
    scaleAxis(state.X, scale);
    scaleAxis(state.Y, scale);
    m_mousePosition = Vector2(Float(state.X.abs), Float(state.Y.abs));
    const OIS::MultiTouchEvent event(nullptr, state);
    return dispatch(bindings, [&](cView* view, fTouch callback) { return callback(view, event); });
}

bool cInputManagerUI::touchMoved(const OIS::MultiTouchEvent& arg) { return dispatchTouch(m_touchMoveBindings, arg); }

bool cInputManagerUI::touchPressed(const OIS::MultiTouchEvent& arg)
{
    return dispatchTouch(m_touchPressBindings, arg);
}

bool cInputManagerUI::touchReleased(const OIS::MultiTouchEvent& arg)
{
    return dispatchTouch(m_touchReleaseBindings, arg);
}

bool cInputManagerUI::touchCancelled(const OIS::MultiTouchEvent& arg)
{
    return dispatchTouch(m_touchCancelBindings, arg);
}
}
