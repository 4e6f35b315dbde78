/*
 * Maintains the tree of views and the global sets that decide which of them are processed. A view
 * holds its own visible and enabled flags plus a copy of what its parent passes down; a change
 * runs through the subtree by the static child functions, which update the copies and call the
 * notification methods. These in turn enter the view in the process sets of cUI or take it out.
 * Fades are requested by the three transparently methods and advanced by changeTransparency. A
 * view owns its children and deletes them with itself.
 */
#include "ui/views/core/cView.h"
#include "core/callStack.h"
#include "ui/utils/cUI.h"
#include "ui/utils/layoutError.h"
#include "ui/utils/uiScavenger.h"
#include "core/iXml.h"
#include "utils/fromString.h"
#include "utils/iTime.h"
#include <OgreStringConverter.h>

namespace ruk
{
namespace
{
// Fades last at most ten seconds and at least a thousandth of one.
const Float MIN_TRANSPARENCY_SPEED = 0.1f;
const Float MAX_TRANSPARENCY_SPEED = 1000.0f;
}

// A new view starts hidden, disabled and with alpha 0, but takes over the state of its parent at
// once, so a later show or enable acts on the right conditions. A view without a parent is entered
// as a root.
cView::cView(cView* parent)
    : m_alpha(0), m_transparencySpeed(3.3f), m_transparencyState(TRANSPARENCY_NONE), m_userData(0),
      m_parent(parent), m_visible(false), m_parentVisible(true), m_enabled(false), m_parentEnabled(true),
      m_absoluteEnabled(false), m_parentAbsoluteEnabled(true), m_subtreeFlag(false), m_locked(false),
      m_serial(nextSerial())
{
    cUI::getAllViews().insert(this);
    if (m_parent)
    {
        m_parent->addChild(this);
        m_parentEnabled = m_parent->isEnabled();
        m_parentVisible = m_parent->isVisible();
        m_parentAbsoluteEnabled = m_parent->isAbsoluteEnabled();
    }
    else
        cUI::getRoots().insert(this);
}

// The copy is a root without children, whatever place the other view has in its tree. It is
// neither fading nor locked and gets its own serial, but it joins the process sets if its copied
// flags call for it.
cView::cView(const cView& other)
    : m_alpha(0), m_transparencySpeed(other.m_transparencySpeed), m_transparencyState(TRANSPARENCY_NONE),
      m_userData(other.m_userData), m_parent(nullptr), m_visible(other.m_visible), m_parentVisible(true),
      m_enabled(other.m_enabled), m_parentEnabled(true), m_absoluteEnabled(other.m_absoluteEnabled),
      m_parentAbsoluteEnabled(true), m_subtreeFlag(other.m_subtreeFlag), m_locked(false), m_serial(nextSerial())
{
    cUI::getAllViews().insert(this);
    if (isEnabled())
        cUI::addToProcess(this);
    if (isAbsoluteEnabled())
        cUI::addToAbsolute(this);
    cUI::getRoots().insert(this);
}

cView::~cView()
{
    cUI::getTransparenty().erase(this);
    // The child's destructor removes it from m_children through removeChild, so the set shrinks
    // with each pass and begin() must be fetched anew. A plain iteration would use an iterator
    // that has just been erased.
    while (!m_children.empty())
        delete *m_children.begin();
    if (m_parent)
        m_parent->removeChild(this);
    cUI::removeFromProcess(this);
    cUI::removeFromAbsolute(this);
    cUI::getAllViews().erase(this);
    cUI::getRoots().erase(this);
    cScavenger::forget(this);
}

ULong cView::nextSerial()
{
    // Counts from 1, so 0 is not handed out before the counter wraps.
    static ULong serial = 0;
    return ++serial;
}

Int cView::getKind() { return 0; }

Int cView::getType() { return VIEW_TYPE_VIEW; }

void cView::process() {}

void cView::absoluteProcess() {}

Bool cView::isValid(const cView* view)
{
    RUK_TRY
    return view != nullptr;
    RUK_CATCH("Bool cView::isValid(const cView *_view)")
}

// The loop walks m_children itself, so the visitor must not add or remove children of this view.
void cView::forEachChild(tChildVisitor visitor)
{
    for (cView* child : m_children)
        visitor(child);
}

// Records that the parent is visible even when the child stays hidden; its own show() relies on
// that later. A child with m_visible false stops the descent, so its subtree remains hidden.
void cView::showChild(cView* child)
{
    child->m_parentVisible = true;
    if (child->m_visible)
    {
        if (child->isEnabled())
            child->enabled();
        child->forEachChild(showChild);
        child->showed();
    }
}

// Leaves the child's own m_visible alone, which is how showChild later knows what to bring back.
void cView::hideChild(cView* child)
{
    child->m_parentVisible = false;
    child->forEachChild(hideChild);
    child->hid();
}

// The inherited flag is recorded in either case, but the descent needs a child that is itself
// enabled and visible. A child enabled while hidden is picked up by showed() when it appears.
void cView::enableChild(cView* child)
{
    child->m_parentEnabled = true;
    if (child->m_enabled && child->isVisible())
    {
        child->forEachChild(enableChild);
        child->enabled();
    }
}

// Takes the whole subtree out of processing without touching m_enabled, so enableChild can restore
// the same views.
void cView::disableChild(cView* child)
{
    child->m_parentEnabled = false;
    child->forEachChild(disableChild);
    child->disabled();
}

// Unlike enableChild this does not ask for visibility: absolute processing goes on for hidden
// views.
void cView::absoluteEnableChild(cView* child)
{
    child->m_parentAbsoluteEnabled = true;
    if (child->m_absoluteEnabled)
    {
        child->forEachChild(absoluteEnableChild);
        child->absoluteEnabled();
    }
}

void cView::absoluteDisableChild(cView* child)
{
    child->m_parentAbsoluteEnabled = false;
    child->forEachChild(absoluteDisableChild);
    child->absoluteDisabled();
}

void cView::subtreeChild(cView* child, Bool value)
{
    for (cView* grandChild : child->m_children)
        subtreeChild(grandChild, value);
    child->m_subtreeFlag = value;
}

void cView::setSubtreeFlag()
{
    for (cView* child : m_children)
        subtreeChild(child, true);
    m_subtreeFlag = true;
}

void cView::clearSubtreeFlag()
{
    for (cView* child : m_children)
        subtreeChild(child, false);
    m_subtreeFlag = false;
}

Bool cView::getSubtreeFlag() { return m_subtreeFlag; }

// Enters the child on the parent's side alone; the constructor and setParent set the child's
// m_parent to match.
void cView::addChild(cView* child) { m_children.insert(child); }

void cView::removeChild(cView* child) { m_children.erase(child); }

void cView::showed()
{
    if (isEnabled())
    {
        enabled();
        forEachChild(enableChild);
    }
    forEachChild(showChild);
    // Cancels a running fade, which is why showTransparently sets its state after calling this.
    m_transparencyState = TRANSPARENCY_NONE;
}

void cView::hid()
{
    if (isEnabled())
    {
        disabled();
        forEachChild(disableChild);
    }
    forEachChild(hideChild);
    m_transparencyState = TRANSPARENCY_NONE;
}

// Passes the news of a changed alpha down the tree; the view itself has nothing to update here.
void cView::parentTransparenty()
{
    for (cView* child : m_children)
        child->parentTransparenty();
}

void cView::enabled() { cUI::addToProcess(this); }

void cView::disabled() { cUI::removeFromProcess(this); }

void cView::absoluteEnabled() { cUI::addToAbsolute(this); }

void cView::absoluteDisabled() { cUI::removeFromAbsolute(this); }

void cView::setAlphaNotifying(Float alpha)
{
    const Float old = m_alpha;
    m_alpha = alpha;
    // The subtree is walked just for a real change, so setting the same alpha again costs nothing.
    if (old != alpha)
        parentTransparenty();
}

void cView::show()
{
    RUK_TRY
    if (!isValid(this))
        return;
    // Set even if the view cannot appear yet because of its parent; showChild reads this flag once
    // the parent is shown.
    m_visible = true;
    setAlphaNotifying(1);
    if (isVisible())
        showed();
    RUK_CATCH("void cView::show()")
}

void cView::hide()
{
    // A hidden view is already out of every pass: hiding it again changes nothing.
    if (!isValid(this) || !m_visible)
        return;
    m_visible = false;
    setAlphaNotifying(0);
    hid();
    forEachChild(hideChild);
}

void cView::enable()
{
    RUK_TRY
    if (!isValid(this) || m_enabled)
        return;
    m_enabled = true;
    // A hidden view just keeps its flag and is entered for processing by showed().
    if (isEnabled() && isVisible())
    {
        forEachChild(enableChild);
        enabled();
    }
    RUK_CATCH("void cView::enable()")
}

void cView::disable()
{
    if (!isValid(this) || !m_enabled)
        return;
    m_enabled = false;
    // The children leave processing but keep their own flags, so enabling this view again brings
    // them back.
    forEachChild(disableChild);
    disabled();
}

void cView::absoluteEnable()
{
    RUK_TRY
    if (!isValid(this) || m_absoluteEnabled)
        return;
    m_absoluteEnabled = true;
    if (isAbsoluteEnabled())
    {
        forEachChild(absoluteEnableChild);
        absoluteEnabled();
    }
    RUK_CATCH("void cView::absoluteEnable()")
}

void cView::absoluteDisable()
{
    if (!isValid(this) || !m_absoluteEnabled)
        return;
    m_absoluteEnabled = false;
    forEachChild(absoluteDisableChild);
    absoluteDisabled();
}

void cView::setParent(cView* parent)
{
    // Setting the same parent again would only remove and re-enter the view, so it ends here.
    if (parent == m_parent)
        return;
    // A view is either in its parent's children or among the roots; it must leave the old place
    // while m_parent still names it.
    if (m_parent)
        m_parent->removeChild(this);
    else
        cUI::getRoots().erase(this);

    m_parent = parent;
    if (!m_parent)
    {
        cUI::getRoots().insert(this);
        m_parentVisible = true;
        if (m_visible)
        {
            if (isEnabled())
                enabled();
            forEachChild(showChild);
            showed();
        }
        return;
    }

    m_parent->addChild(this);
    // Compares the inherited flag with the new parent and acts on a difference alone: moving from
    // one visible parent to another triggers no notification. Visibility is settled before the
    // enabled state because enableChild tests isVisible().
    if (m_parentVisible != m_parent->isVisible())
    {
        if (m_parentVisible)
        {
            m_parentVisible = false;
            forEachChild(hideChild);
            hid();
        }
        else
            showChild(this);
    }
    if (m_parentEnabled != m_parent->isEnabled())
    {
        if (m_parentEnabled)
        {
            m_parentEnabled = false;
            forEachChild(disableChild);
            disabled();
        }
        else
            enableChild(this);
    }
}

// Controls draw with this value, so fading the root fades the whole tree below it.
Float cView::getRootAlpha() const
{
    const cView* root = this;
    while (root->m_parent)
        root = root->m_parent;
    return root->m_alpha;
}

void cView::lock()
{
    // Reaches the whole subtree, but a child added later starts unlocked.
    visitSubtree([](cView* view) { view->m_locked = true; });
}

void cView::unlock()
{
    visitSubtree([](cView* view) { view->m_locked = false; });
}

void cView::visitSubtree(void (*visitor)(cView*))
{
    if (!visitor)
        return;
    // The view comes before its children. The visitor is a plain function pointer, so lambdas
    // passed here cannot capture anything.
    visitor(this);
    for (cView* child : m_children)
        child->visitSubtree(visitor);
}

// The alpha is not reset, so a fade that reverses a running one continues from the current value.
void cView::showTransparently()
{
    RUK_TRY
    m_visible = true;
    if (isVisible())
        showed();
    cUI::getTransparenty().insert(this);
    // Has to follow showed(), which sets the state to TRANSPARENCY_NONE and would cancel the fade.
    m_transparencyState = TRANSPARENCY_SHOWING;
    RUK_CATCH("void cView::showTransparently()")
}

void cView::hideTransparently()
{
    RUK_TRY
    cUI::getTransparenty().insert(this);
    m_transparencyState = TRANSPARENCY_HIDING;
    // Processing stops at the start of the fade while the view is still drawn. m_enabled stays
    // set, so showing the view again resumes processing.
    if (m_enabled)
    {
        disabled();
        forEachChild(disableChild);
    }
    RUK_CATCH("void cView::hideTransparently()")
}

// Unlike hideTransparently this clears the enabled flags themselves, since the view goes to the
// scavenger when the fade ends and will not be shown again.
void cView::discardTransparently()
{
    RUK_TRY
    cUI::getTransparenty().insert(this);
    m_transparencyState = TRANSPARENCY_DISCARDING;
    if (m_enabled)
        disable();
    if (m_absoluteEnabled)
        absoluteDisable();
    RUK_CATCH("void cView::discardTransparently()")
}

void cView::changeTransparency()
{
    RUK_TRY
    // Only roots have a fading alpha of their own (controls draw with their root's);
    // a fade requested for a child ends in one step, so it never stays in the fading
    // set, where it would hold back the per-frame work of the whole UI. Fades run on the
    // real frame time: a stopped game clock must not stop the interface.
    const Float step =
        m_parent ? 1.0f : iTime::getSingletonPtr()->getRealFrameTime() * m_transparencySpeed;
    // At a speed of 3.3 and frames of 0.016 seconds a step is 0.0528, so a full fade takes 19
    // steps. The alpha is set to exactly 1 or 0 at the end because the last step usually
    // overshoots.
    switch (m_transparencyState)
    {
    case TRANSPARENCY_SHOWING:
        m_alpha += step;
        if (m_parent || m_alpha >= 1)
        {
            m_alpha = 1;
            m_transparencyState = TRANSPARENCY_NONE;
        }
        break;
    case TRANSPARENCY_HIDING:
        m_alpha -= step;
        if (m_parent || m_alpha <= 0)
        {
            m_alpha = 0;
            hide();
            // hide() returns early for a view that is already hidden, so the state is cleared here
            // as well.
            m_transparencyState = TRANSPARENCY_NONE;
        }
        break;
    case TRANSPARENCY_DISCARDING:
        m_alpha -= step;
        if (m_parent || m_alpha <= 0)
        {
            m_alpha = 0;
            m_transparencyState = TRANSPARENCY_NONE;
            hide();
            // Keeps a view that already waits for deletion from being handed over twice.
            if (!cScavenger::isInGarbage(this))
                cScavenger::discard(this);
        }
        break;
    default:
        break;
    }
    parentTransparenty();
    RUK_CATCH("void cView::changeTransparency()")
}

void cView::loadXML(iXml* xml)
{
    // These start as false, so a flag that is not read from the layout hides or disables the view.
    Bool visible = false, enabled = false, absolute = false;
    fromString(visible, xml->getAttribute("Visible"));
    fromString(enabled, xml->getAttribute("Enable"));
    // A fade holds back the per-frame work of the whole UI, so it must end.
    readLayoutNumber(xml, "TranparencySpeed", m_transparencySpeed, MIN_TRANSPARENCY_SPEED, MAX_TRANSPARENCY_SPEED);
    fromString(absolute, xml->getAttribute("AbsoluteEnable"));
    if (visible)
        show();
    else
        hide();
    if (enabled)
        enable();
    else
        disable();
    // There is no opposite branch: a false value leaves absolute processing as it was.
    if (absolute)
        absoluteEnable();
}

// Derived classes call this first and then replace or add entries, such as their own Type.
void cView::getDebugInfo(tDebugInfo& info)
{
    info["Tranparency"] = Ogre::StringConverter::toString(m_alpha);
    info["Visibility"] = m_visible ? "true" : "false";
    info["Accessibility"] = m_enabled ? "true" : "false";
    info["Type"] = "1";
}

String cView::getDebugString()
{
    tDebugInfo info;
    getDebugInfo(info);
    String text;
    // Joins the entries in the map's order, each as name, colon, value and semicolon, for example
    // Type: 1;
    for (const auto& entry : info)
        text += entry.first + ": " + entry.second + "; ";
    return text;
}
}
