/*
 * Drives a button through its states from mouse events, firing callbacks and sounds on the way.
 * enabled binds the mouse handlers and disabled unbinds them; the handlers lead to hovered,
 * unhovered, clicked and unclicked, which change m_state through setState and leave the look to
 * the virtual setStatePicture. An inactive button goes on tracking hover but shows the disabled
 * picture. Visible buttons with deep processing also sit in a shared set ordered by Deep, so
 * showing, hiding, changing Deep and destruction must keep that membership right.
 */
#include "ui/views/widgets/cButtonPrototype.h"
#include "core/callStack.h"
#include "core/iXml.h"
#include "core/log.h"
#include "resources/iResourceManager.h"
#include "sound/iSoundManager.h"
#include "ui/input/uiInputManager.h"
#include "ui/views/core/maskCovers.h"
#include "utils/fromString.h"
#include "utils/toString.h"

namespace ruk
{
// The state starts at −1, equal to no real state, so the first setState gets past its equality
// test and shows a picture.
cButtonPrototype::cButtonPrototype(cView* parent)
    : cPicture(parent), m_state(eButtonState(-1)), m_on_unclick(nullptr), m_on_hover(nullptr),
      m_on_unhover(nullptr), m_on_click(nullptr), m_on_release(nullptr), m_is_mask(false), m_sound_enabled(true),
      m_sound_on_unclick(false), m_deep_processing(true), m_inactive(false)
{
}

// Deep processing starts false so that the setter below sees a change when the prototype has it
// on.
cButtonPrototype::cButtonPrototype(const cButtonPrototype& proto)
    : cPicture(proto), m_state(proto.m_state), m_on_unclick(proto.m_on_unclick), m_on_hover(proto.m_on_hover),
      m_on_unhover(proto.m_on_unhover), m_on_click(proto.m_on_click), m_on_release(proto.m_on_release),
      m_sound_click(proto.m_sound_click), m_sound_hover(proto.m_sound_hover), m_mask(proto.m_mask),
      m_is_mask(false), m_sound_enabled(true), m_sound_on_unclick(proto.m_sound_on_unclick),
      m_deep_processing(false), m_inactive(proto.m_inactive)
{
    // Through the setter, so that a copy which is already visible joins the deep set.
    setDeepProcessing(proto.m_deep_processing);
}

cButtonPrototype::~cButtonPrototype()
{
    // Unbinds the mouse handlers, which would otherwise be called with a destroyed button. The
    // subclass part is already gone here, so setStatePicture resolves to the empty version of this
    // class.
    disabled();
    m_sound_click.clear();
    m_sound_hover.clear();
    leaveDeepButtons();
    // The answer of this frame stays valid but no longer names a button.
    if (s_top_button == this)
        s_top_button = nullptr;
    m_mask.reset();
}

Int cButtonPrototype::getKind() { return 4; }

Int cButtonPrototype::getType() { return VIEW_TYPE_BUTTON_PROTOTYPE; }

void cButtonPrototype::process()
{
    RUK_TRY
    cPicture::process();
    RUK_CATCH("void cButtonPrototype::process()")
}

void cButtonPrototype::loadXML(iXml* xml)
{
    RUK_TRY
    cPicture::loadXML(xml);
    // Parsed into a local because setDeepProcessing compares its argument with the field: a field
    // already overwritten would make it return early and leave a visible button's place in the
    // deep set stale.
    Bool deepProcessing = m_deep_processing;
    setDeepProcessing(fromString(deepProcessing, xml->getAttribute("IsDeepProcessing")));
    fromString(m_sound_on_unclick, xml->getAttribute("SoundOnUnclick"));
    // A layout without a mask also drops one copied from a prototype.
    setTextureMask(xml->getAttribute("TextureMask"));
    iXml* sounds = nullptr;
    // Without this child the sounds set earlier or copied from a prototype stay; with it both are
    // replaced, even by empty names.
    if (xml->getChild("Sounds", sounds))
    {
        m_sound_click = sounds->getAttribute("Click");
        m_sound_hover = sounds->getAttribute("Hover");
    }
    RUK_CATCH("void cButtonPrototype::loadXML(iXML* xml_doc)")
}

void cButtonPrototype::getDebugInfo(tDebugInfo& info)
{
    cPicture::getDebugInfo(info);
    info["Type"] = std::to_string(VIEW_TYPE_BUTTON_PROTOTYPE);
    info["Sound_on_unclick"] = toBoolWord(m_sound_on_unclick);
    info["Play_sound"] = toBoolWord(m_sound_enabled);
    info["State"] = std::to_string(Int(m_state));
    info["Sound_click"] = m_sound_click;
    info["Sound_hover"] = m_sound_hover;
    info["Is_mask"] = toBoolWord(m_is_mask);
    info["Is_proccess_deep"] = toBoolWord(m_deep_processing);
    info["Is_inactive"] = toBoolWord(m_inactive);
}

void cButtonPrototype::showed()
{
    // The picture's reaction evaluates the hover before the button joins the deep set,
    // so a button shown under a resting pointer is not hovered until the pointer moves.
    cPicture::showed();
    if (m_deep_processing)
        joinDeepButtons();
}

void cButtonPrototype::hid()
{
    cPicture::hid();
    if (m_deep_processing)
        leaveDeepButtons();
}

void cButtonPrototype::enabled()
{
    cPicture::enabled();
    setState(BS_NORMAL);
    cInputManagerUI* input = cInputManagerUI::getSingletonPtr();
    if (!input)
        return;
    input->bindMouseMove(this, mouseMoved);
    input->bindMousePress(this, mousePressed);
    input->bindMouseRelease(this, mouseReleased);
    // The handler reads the pointer from the input manager and ignores the event, so an empty one
    // is enough to evaluate the hover without waiting for a move.
    mouseMoved(this, OIS::MouseEvent(nullptr, OIS::MouseState()));
    if (!isUnderPointer())
    {
        setState(BS_NORMAL);
        if (m_inactive)
            setStatePicture(BS_DISABLED);
    }
}

void cButtonPrototype::disabled()
{
    RUK_TRY
    cPicture::disabled();
    if (cInputManagerUI* input = cInputManagerUI::getSingletonPtr())
    {
        input->unbindMouseMove(this, mouseMoved);
        input->unbindMousePress(this, mousePressed);
        input->unbindMouseRelease(this, mouseReleased);
    }
    setState(BS_DISABLED);
    RUK_CATCH("void cButtonPrototype::disabled()")
}

void cButtonPrototype::setDeep(const Float& v)
{
    // The deep set is ordered by Deep: the button leaves it while its Deep changes.
    const Bool member = m_deep_processing && isVisible();
    if (member)
        leaveDeepButtons();
    // std::set finds an element by its key, so a Deep changed in place could make a later erase
    // miss the button and leave a dangling pointer.
    cPicture::setDeep(v);
    if (member)
        joinDeepButtons();
}

// findDeepest asks this too, so a point the mask rejects can go to a button lying beneath.
Bool cButtonPrototype::pointInRect(const Vector2& point)
{
    RUK_TRY
    if (!cPicture::pointInRect(point))
        return false;
    return !m_mask || maskHit(point);
    RUK_CATCH("Bool cButtonPrototype::pointInRect(const Vector2& pnt)")
}

Bool cButtonPrototype::maskHit(const Vector2& point) { return maskCovers(*this, *m_mask, point); }

Bool cButtonPrototype::isUnderPointer()
{
    cInputManagerUI* input = cInputManagerUI::getSingletonPtr();
    return input && pointInRect(input->getMousePosition());
}

// An inactive button stores the new state but shows the disabled picture. A repeated state returns
// early without touching the picture, so callers that need the picture refreshed call
// setStatePicture themselves.
void cButtonPrototype::setState(eButtonState state)
{
    RUK_TRY
    if (state == m_state)
        return;
    setStatePicture(m_inactive ? BS_DISABLED : state);
    m_state = state;
    RUK_CATCH("cButtonPrototype::setState")
}

void cButtonPrototype::setStatePicture(eButtonState) {}

void cButtonPrototype::fire(const tCallback& callback)
{
    if (callback)
        callback(this);
}

void cButtonPrototype::playSound(const String& name)
{
    if (!m_sound_enabled || name.empty())
        return;
    if (iSoundManager* sound = iSoundManager::getSingletonPtr())
        sound->playSound(name);
}

void cButtonPrototype::hovered()
{
    RUK_TRY
    if (isLocked())
        return;
    setState(BS_HOVERED);
    if (m_inactive)
        setStatePicture(BS_DISABLED);
    fire(m_on_hover);
    // OnHover may have moved the button on to another state.
    if (m_state == BS_HOVERED)
        playSound(m_sound_hover);
    RUK_CATCH("void cButtonPrototype::hovered()")
}

// OnUnhover fires even when the state was already normal: a covered button under the pointer gets
// here at each move, so the callback must stand repeats.
void cButtonPrototype::unhovered()
{
    RUK_TRY
    if (isLocked())
        return;
    setState(BS_NORMAL);
    fire(m_on_unhover);
    if (m_inactive)
        setStatePicture(BS_DISABLED);
    RUK_CATCH("void cButtonPrototype::unhovered()")
}

Bool cButtonPrototype::ignoresClick()
{
    if (isLocked())
        return true;
    // An inactive button only shows its disabled picture again.
    if (m_inactive)
        setStatePicture(BS_DISABLED);
    return m_inactive;
}

void cButtonPrototype::clicked()
{
    RUK_TRY
    if (ignoresClick())
        return;
    if (!m_sound_on_unclick)
        playSound(m_sound_click);
    if (isEnabled())
    {
        setState(BS_PRESSED);
        fire(m_on_unhover);
        fire(m_on_click);
    }
    else
        setState(BS_DISABLED);
    RUK_CATCH("void cButtonPrototype::clicked()")
}

// A press and release over the button fire OnUnhover, OnClick, OnRelease, OnHover, OnUnclick in
// that order. Released elsewhere, the last three give way to a second OnUnhover, so OnUnclick
// means a completed click.
void cButtonPrototype::unclicked()
{
    RUK_TRY
    if (ignoresClick())
        return;
    if (m_sound_on_unclick)
        playSound(m_sound_click);
    if (isUnderPointer())
    {
        fire(m_on_release);
        setState(BS_HOVERED);
        fire(m_on_hover);
        fire(m_on_unclick);
    }
    else
        unhovered();
    RUK_CATCH("void cButtonPrototype::unclicked()")
}

void cButtonPrototype::setInactive(const Bool& v)
{
    RUK_TRY
    m_inactive = v;
    // Bypasses setState, which would return early for an unchanged state; m_state is kept, so
    // reactivating brings its picture back.
    setStatePicture(v ? BS_DISABLED : m_state);
    RUK_CATCH("void cButtonPrototype::setInactive( const Bool& v )")
}

void cButtonPrototype::setDeepProcessing(Bool v)
{
    if (v == m_deep_processing)
        return;
    m_deep_processing = v;
    // A hidden button only stores the flag; showed joins the set later.
    if (!isVisible())
        return;
    if (v)
        joinDeepButtons();
    else
        leaveDeepButtons();
}

void cButtonPrototype::setTextureMask(const String& name)
{
    if (name.empty())
    {
        m_mask.reset();
        return;
    }
    if (m_mask && m_mask->getName() == name)
        return;
    // The resource manager must exist by now; an empty name or the name of the current mask
    // returns before needing it.
    setTextureMask(iResourceManager::getSingletonPtr()->getMask(name));
}

void cButtonPrototype::setTextureMask(const MaskPtr& mask)
{
    // A mask without pixels would refine nothing; the button keeps its rectangle.
    if (mask && (mask->getWidth() == 0 || mask->getHeight() == 0))
    {
        logError("Mask '" + mask->getName() + "' has no pixels; the button uses its rectangle");
        m_mask.reset();
        return;
    }
    m_mask = mask;
}
}
