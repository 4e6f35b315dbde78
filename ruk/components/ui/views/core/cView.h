#pragma once
#include "core/rukTypes.h"
#include <map>
#include <set>

namespace ruk
{
class iXml;
class cView;

// Views ordered by their address. The per-frame passes take theirs by serial instead
// (cUI.h), so that their order is the same on every build.
typedef std::set<cView*> tViewSet;
typedef std::map<String, String> tDebugInfo;

// The type number every view class reports through getType.
enum eViewType
{
    VIEW_TYPE_VIEW = 1,
    VIEW_TYPE_BACK = 2,
    VIEW_TYPE_ALPHA_BACK = 3,
    VIEW_TYPE_SELECT_PROFILE = 6,
    VIEW_TYPE_NEW_PROFILE = 7,
    VIEW_TYPE_CONTROL = 10,
    VIEW_TYPE_CONTROL_3D = 11,
    VIEW_TYPE_TEXT_LINE = 12,
    VIEW_TYPE_TEXT_INPUT = 13,
    VIEW_TYPE_PYRO_EFFECT = 15,
    VIEW_TYPE_PICTURE = 16,
    VIEW_TYPE_YES_NO = 17,
    VIEW_TYPE_PROGRESS_FLOAT = 18,
    VIEW_TYPE_LIST_BOX = 19,
    VIEW_TYPE_BORDER = 20,
    VIEW_TYPE_BUTTON_PROTOTYPE = 21,
    VIEW_TYPE_ANIM_BUTTON = 22,
    VIEW_TYPE_CHECK_BUTTON = 23,
    VIEW_TYPE_BUTTON = 24,
    VIEW_TYPE_SCROLL_BOX = 25,
    VIEW_TYPE_TEXT_BUTTON = 27,
    VIEW_TYPE_MULTILINE_TEXT = 28,
    VIEW_TYPE_TEXT_ANIM_BUTTON = 29
};

// The base of every object of the UI library. Views form a tree owned from the top:
// deleting a view deletes its children. A view is processed every frame while it is
// effectively enabled and visible, and absolutely processed while it is absolutely
// enabled; it enters and leaves those registries through its hooks.
class cView
{
public:
    enum eTransparencyState
    {
        TRANSPARENCY_NONE = 0,
        TRANSPARENCY_SHOWING = 1,
        TRANSPARENCY_HIDING = 2,
        TRANSPARENCY_DISCARDING = 3
    };

    explicit cView(cView* parent);
    cView(const cView& other);
    cView& operator=(const cView&) = delete;
    virtual ~cView();

    virtual Int getKind();
    virtual Int getType();
    virtual void process();
    virtual void absoluteProcess();
    virtual void enable();
    virtual void disable();
    virtual void setSubtreeFlag();
    virtual void clearSubtreeFlag();
    virtual Bool getSubtreeFlag();
    virtual void addChild(cView* child);
    virtual void removeChild(cView* child);
    virtual void loadXML(iXml* xml);
    virtual void getDebugInfo(tDebugInfo& info);
    virtual String getDebugString();
    virtual void showed();
    virtual void hid();
    virtual void parentTransparenty();
    virtual void enabled();
    virtual void disabled();
    virtual void absoluteEnabled();
    virtual void absoluteDisabled();

    static Bool isValid(const cView* view);

    // Counts the views made so far: a later view has a greater serial, the same way in
    // every run, whatever addresses the heap hands out.
    ULong getSerial() const { return m_serial; }

    void setParent(cView* parent);
    cView* getParent() const { return m_parent; }
    const tViewSet& getChildren() const { return m_children; }

    void show();
    void hide();
    void absoluteEnable();
    void absoluteDisable();

    void showTransparently();
    void hideTransparently();
    void discardTransparently();
    void changeTransparency();

    Bool isVisible() const { return m_visible && m_parentVisible; }
    Bool isEnabled() const { return m_enabled && m_parentEnabled; }
    Bool isAbsoluteEnabled() const { return m_absoluteEnabled && m_parentAbsoluteEnabled; }
    Bool isDiscarding() const { return m_transparencyState == TRANSPARENCY_DISCARDING; }
    Float getRootAlpha() const;

    // Locking sets the flag on the view and on every descendant; a locked button
    // ignores hover, press and release.
    void lock();
    void unlock();
    Bool isLocked() const { return m_locked; }

    // Calls the function on this view and then, depth first, on every descendant.
    void visitSubtree(void (*visitor)(cView*));

    Float m_alpha;
    Float m_transparencySpeed;
    Int m_transparencyState;
    UInt m_userData;
    tViewSet m_children;
    cView* m_parent;
    Bool m_visible;
    Bool m_parentVisible;
    Bool m_enabled;
    Bool m_parentEnabled;
    Bool m_absoluteEnabled;
    Bool m_parentAbsoluteEnabled;
    Bool m_subtreeFlag;
    Bool m_locked;

private:
    const ULong m_serial;

    typedef void (*tChildVisitor)(cView*);
    void forEachChild(tChildVisitor visitor);
    static void showChild(cView* child);
    static void hideChild(cView* child);
    static void enableChild(cView* child);
    static void disableChild(cView* child);
    static void absoluteEnableChild(cView* child);
    static void absoluteDisableChild(cView* child);
    static void subtreeChild(cView* child, Bool value);
    void setAlphaNotifying(Float alpha);
    static ULong nextSerial();
};
}
