/*
 * Keeps one table of callbacks for each kind of event and routes the public bind, unbind and query
 * methods through three shared templates. Incoming events enter through the listener overrides,
 * which pick the matching table and pass it to dispatch(). The tables hold plain view pointers and
 * own nothing, so a view has to remove its own bindings. registerListeners() starts the flow of
 * events and shutdown() ends it.
 */
#pragma once
#include "core/rukTypes.h"
#include "utils/cSingleton.h"
#include <OIS/OISKeyboard.h>
#include <OIS/OISMouse.h>
#include <OIS/OISMultiTouch.h>
#include <algorithm>
#include <map>
#include <vector>

namespace ruk
{
// A declaration is enough here, because the tables only store and compare view pointers.
class cView;

// The UI's input dispatcher: views bind plain callbacks to an event kind, and every
// event of that kind reaches every bound callback, with mouse positions converted to
// UI coordinates. There is no hit testing here; each view tests the position itself.
class cInputManagerUI : public cSingleton<cInputManagerUI>,
                        public OIS::KeyListener,
                        public OIS::MouseListener,
                        public OIS::MultiTouchListener
{
public:
    // Callbacks are plain function pointers: they can be compared, which unbinding relies on, and
    // they carry no state, so the view arrives as the first argument. The returned value is merged
    // into the result of the whole event and does not stop the other callbacks.
    typedef Bool (*fMouseMove)(cView*, const OIS::MouseEvent&);
    typedef Bool (*fMouseButton)(cView*, const OIS::MouseEvent&, OIS::MouseButtonID);
    typedef Bool (*fTouch)(cView*, const OIS::MultiTouchEvent&);
    typedef Bool (*fKey)(cView*, const OIS::KeyEvent&);

    // Callbacks of one kind per view, in the order they were bound.
    template <class F>
    using tBindings = std::map<cView*, std::vector<F>>;

    cInputManagerUI();
    ~cInputManagerUI() override;

    // Binding the same pair twice keeps one entry, so a single unbind removes it however often it
    // was bound.
    void bindMouseMove(cView* view, fMouseMove callback) { bind(m_mouseMoveBindings, view, callback); }
    // Unbinding needs the same function pointer that was bound; a pair that is not bound is
    // ignored.
    void unbindMouseMove(cView* view, fMouseMove callback) { unbind(m_mouseMoveBindings, view, callback); }
    Bool isBindedMouseMove(cView* view, fMouseMove callback) { return isBound(m_mouseMoveBindings, view, callback); }
    // Press and release have separate tables although their callbacks share a type, so a view that
    // wants both binds twice.
    void bindMousePress(cView* view, fMouseButton callback) { bind(m_mousePressBindings, view, callback); }
    void unbindMousePress(cView* view, fMouseButton callback) { unbind(m_mousePressBindings, view, callback); }
    Bool isBindedMousePress(cView* view, fMouseButton callback)
    {
        return isBound(m_mousePressBindings, view, callback);
    }
    void bindMouseRelease(cView* view, fMouseButton callback) { bind(m_mouseReleaseBindings, view, callback); }
    void unbindMouseRelease(cView* view, fMouseButton callback) { unbind(m_mouseReleaseBindings, view, callback); }
    Bool isBindedMouseRelease(cView* view, fMouseButton callback)
    {
        return isBound(m_mouseReleaseBindings, view, callback);
    }
    // The four touch kinds share one callback type, so only the choice of method tells a move from
    // a press, a release or a cancel.
    void bindTouchMove(cView* view, fTouch callback) { bind(m_touchMoveBindings, view, callback); }
    void unbindTouchMove(cView* view, fTouch callback) { unbind(m_touchMoveBindings, view, callback); }
    Bool isBindedTouchMove(cView* view, fTouch callback) { return isBound(m_touchMoveBindings, view, callback); }
    void bindTouchPress(cView* view, fTouch callback) { bind(m_touchPressBindings, view, callback); }
    void unbindTouchPress(cView* view, fTouch callback) { unbind(m_touchPressBindings, view, callback); }
    Bool isBindedTouchPress(cView* view, fTouch callback) { return isBound(m_touchPressBindings, view, callback); }
    void bindTouchRelease(cView* view, fTouch callback) { bind(m_touchReleaseBindings, view, callback); }
    void unbindTouchRelease(cView* view, fTouch callback) { unbind(m_touchReleaseBindings, view, callback); }
    Bool isBindedTouchRelease(cView* view, fTouch callback)
    {
        return isBound(m_touchReleaseBindings, view, callback);
    }
    void bindTouchCancel(cView* view, fTouch callback) { bind(m_touchCancelBindings, view, callback); }
    void unbindTouchCancel(cView* view, fTouch callback) { unbind(m_touchCancelBindings, view, callback); }
    Bool isBindedTouchCancel(cView* view, fTouch callback) { return isBound(m_touchCancelBindings, view, callback); }
    // Key bindings must be removed before shutdown(), which throws while one is left.
    void bindKeyPress(cView* view, fKey callback) { bind(m_keyPressBindings, view, callback); }
    void unbindKeyPress(cView* view, fKey callback) { unbind(m_keyPressBindings, view, callback); }
    Bool isBindedKeyPress(cView* view, fKey callback) { return isBound(m_keyPressBindings, view, callback); }
    void bindKeyRelease(cView* view, fKey callback) { bind(m_keyReleaseBindings, view, callback); }
    void unbindKeyRelease(cView* view, fKey callback) { unbind(m_keyReleaseBindings, view, callback); }
    Bool isBindedKeyRelease(cView* view, fKey callback) { return isBound(m_keyReleaseBindings, view, callback); }

    // UI coordinates of the latest mouse or touch event, whole numbers stored as floats; (0, 0)
    // until the first one.
    const Vector2& getMousePosition() const { return m_mousePosition; }

    // Joins the input manager as key, mouse and multi-touch listener.
    void registerListeners();
    // Leaves the input manager, then fails when key or mouse bindings are left.
    void shutdown();

    // Window pixels to UI coordinates, in place.
    static void toUICoordinates(OIS::MouseState& state);
    // The conversion with its inputs given: the letterbox offset is removed and the
    // viewport scale undone.
    static void toUICoordinates(OIS::MouseState& state, Float contentScale, const Vector2& offset,
                                const Vector2& scale);

    // Each override returns true when at least one callback did, and false when nothing is bound.
    bool keyPressed(const OIS::KeyEvent& arg) override;
    bool keyReleased(const OIS::KeyEvent& arg) override;
    bool mouseMoved(const OIS::MouseEvent& arg) override;
    bool mousePressed(const OIS::MouseEvent& arg, OIS::MouseButtonID id) override;
    bool mouseReleased(const OIS::MouseEvent& arg, OIS::MouseButtonID id) override;
    bool touchMoved(const OIS::MultiTouchEvent& arg) override;
    bool touchPressed(const OIS::MultiTouchEvent& arg) override;
    bool touchReleased(const OIS::MultiTouchEvent& arg) override;
    bool touchCancelled(const OIS::MultiTouchEvent& arg) override;

private:
    // The three table templates are defined at the end of this header, since the inline methods
    // above use them wherever they are called.
    template <class F>
    static void bind(tBindings<F>& bindings, cView* view, F callback);
    template <class F>
    static void unbind(tBindings<F>& bindings, cView* view, F callback);
    template <class F>
    static Bool isBound(const tBindings<F>& bindings, cView* view, F callback);
    // Its body is in the source file, so only code there can instantiate it.
    template <class F, class Call>
    static bool dispatch(const tBindings<F>& bindings, Call call);
    // The event's state in UI coordinates; remembers the pointer position.
    OIS::MouseState takeMouseState(const OIS::MouseEvent& arg);
    bool dispatchTouch(const tBindings<fTouch>& bindings, const OIS::MultiTouchEvent& arg);

    // The map is ordered by view address, not by creation or depth, so no view can count on
    // hearing an event before another. A view is present only while it has at least one callback
    // of that kind.
    tBindings<fMouseMove> m_mouseMoveBindings;
    tBindings<fMouseButton> m_mousePressBindings;
    tBindings<fMouseButton> m_mouseReleaseBindings;
    tBindings<fTouch> m_touchMoveBindings;
    tBindings<fTouch> m_touchPressBindings;
    tBindings<fTouch> m_touchReleaseBindings;
    tBindings<fTouch> m_touchCancelBindings;
    tBindings<fKey> m_keyPressBindings;
    tBindings<fKey> m_keyReleaseBindings;
    Vector2 m_mousePosition;
};

// The lookup creates the view's list when it is missing. The linear search keeps each callback
// unique, and appending keeps the binding order that dispatch() follows.
template <class F>
inline void cInputManagerUI::bind(tBindings<F>& bindings, cView* view, F callback)
{
    std::vector<F>& callbacks = bindings[view];
    if (std::find(callbacks.begin(), callbacks.end(), callback) == callbacks.end())
        callbacks.push_back(callback);
}

// Erasing one callback keeps the order of the rest. The view's entry goes with its last callback;
// otherwise an empty list would stay behind and the empty() tests in shutdown() would still see a
// binding.
template <class F>
inline void cInputManagerUI::unbind(tBindings<F>& bindings, cView* view, F callback)
{
    auto entry = bindings.find(view);
    if (entry == bindings.end())
        return;
    std::vector<F>& callbacks = entry->second;
    auto found = std::find(callbacks.begin(), callbacks.end(), callback);
    if (found == callbacks.end())
        return;
    callbacks.erase(found);
    if (callbacks.empty())
        bindings.erase(entry);
}

// Uses find() rather than operator[], so asking never creates an entry. dispatch() calls this
// between callbacks, when the view may already be deleted, and the view pointer is only compared
// here.
template <class F>
inline Bool cInputManagerUI::isBound(const tBindings<F>& bindings, cView* view, F callback)
{
    auto entry = bindings.find(view);
    return entry != bindings.end() &&
           std::find(entry->second.begin(), entry->second.end(), callback) != entry->second.end();
}
}
