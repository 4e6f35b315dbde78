/*
 * Turns a press on the track or the knob into a drag and maps between the mouse's place and
 * m_value, with track() giving both directions the same axis and ends. Presses on either button
 * lead to startDrag, process() follows the pointer while m_dragging is set, and releaseDrag reads
 * the pointer once more before stopDrag. Hiding the knob or disabling the box calls stopDrag
 * directly, without that last reading.
 */
#include "ui/views/widgets/cScrollBox.h"
#include "core/callStack.h"
#include "core/iXml.h"
#include "core/log.h"
#include "ui/input/uiInputManager.h"
#include "utils/fromString.h"
#include "utils/toString.h"
#include <algorithm>
#include <cmath>

namespace ruk
{
cScrollBox::cSlider::cSlider(cScrollBox* owner) : cButton(owner) {}

cScrollBox* cScrollBox::cSlider::owner() const { return static_cast<cScrollBox*>(m_parent); }

void cScrollBox::cSlider::clicked()
{
    RUK_TRY
    cButton::clicked();
    cScrollBox* box = owner();
    // Should one press reach both the knob and the box, the m_dragging test lets only the first
    // start the drag and call the owner.
    if (!box->m_dragging && box->takesDrag())
        box->startDrag();
    RUK_CATCH("void cScrollBox::cSlider::clicked()")
}

void cScrollBox::cSlider::unclicked()
{
    RUK_TRY
    cButton::unclicked();
    owner()->releaseDrag();
    RUK_CATCH("void cScrollBox::cSlider::unclicked()")
}

void cScrollBox::cSlider::hid()
{
    RUK_TRY
    cScrollBox* box = owner();
    if (box && box->m_dragging)
        box->stopDrag();
    cButton::hid();
    RUK_CATCH("void cScrollBox::cSlider::hid()")
}

cScrollBox::cScrollBox(cView* parent)
    : cButton(parent), m_max(1), m_min(0), m_value(0), m_slider(nullptr), m_layout(LAYOUT_HORIZONTAL),
      m_dragging(false), m_on_value_change(nullptr), m_on_drag(nullptr)
{
    m_slider = new cSlider(this);
}

cScrollBox::~cScrollBox()
{
    // No drag callback reaches a box being destroyed. The knob goes first, while it can
    // still reach this box as a scroll box: the bases would hide it when this part of
    // the box is already gone.
    m_dragging = false;
    m_on_drag = nullptr;
    delete m_slider;
    m_slider = nullptr;
}

Int cScrollBox::getType() { return VIEW_TYPE_SCROLL_BOX; }

void cScrollBox::loadXML(iXml* xml)
{
    RUK_TRY
    cButton::loadXML(xml);
    iXml* slider = nullptr;
    if (xml->getChild("Slider", slider))
        m_slider->loadXML(slider);
    fromString(m_max, xml->getAttribute("Max"));
    fromString(m_min, xml->getAttribute("Min"));
    fromString(m_value, xml->getAttribute("Value"));
    Int layout = LAYOUT_HORIZONTAL;
    fromString(layout, xml->getAttribute("Layout"));
    m_layout = layout;
    if (layout != LAYOUT_HORIZONTAL && layout != LAYOUT_VERTICAL)
        logWarning("Scroll box Layout " + toString(layout) + " is neither 0 (horizontal) nor 1 (vertical) in '" +
                   xml->getDocumentName() + "': its knob does not move");
    placeSlider();
    RUK_CATCH("void cScrollBox::loadXML(iXml* xml_doc)")
}

// The position is the centre of the box, so the ends lie half a size to either side: centre 100
// and width 40 give 80 to 120.
cScrollBox::sTrack cScrollBox::track() const
{
    const Vector2 p = getScreenPosition();
    const Vector2& s = getSize();
    if (m_layout == LAYOUT_HORIZONTAL)
        return sTrack{Vector2(1, 0), p.x - s.x / 2, p.x + s.x / 2};
    if (m_layout == LAYOUT_VERTICAL)
        return sTrack{Vector2(0, 1), p.y - s.y / 2, p.y + s.y / 2};
    return sTrack{Vector2(0, 0), 0, 0};
}

void cScrollBox::placeSlider()
{
    RUK_TRY
    const sTrack t = track();
    const Vector2& s = getSize();
    // Steps back from the centre along the axis only; the other coordinate stays centred. With
    // centre (100, 50), size (40, 10), range 0 to 10 and value 5, the origin is (80, 50) and the
    // knob lands on (100, 50).
    const Vector2 origin = getScreenPosition() - Vector2(s.x * t.axis.x / 2, s.y * t.axis.y / 2);
    // An empty range puts the knob at the start of the track.
    Float fraction = (m_value - m_min) / (m_max - m_min);
    if (!std::isfinite(fraction))
        fraction = 0;
    m_slider->setPosition(origin + t.axis * ((t.end - t.start) * fraction));
    RUK_CATCH("void cScrollBox::placeSlider()")
}

void cScrollBox::startDrag()
{
    // Set before the callback, so that the owner already sees isDragging() as true.
    m_dragging = true;
    if (m_on_drag)
        m_on_drag(this, true);
}

void cScrollBox::stopDrag()
{
    // Cleared first: a callback that hides the knob or disables the box then finds no drag to stop
    // a second time.
    m_dragging = false;
    if (m_on_drag)
        m_on_drag(this, false);
}

Bool cScrollBox::takesDrag() const { return !isLocked() && !isInactive(); }

void cScrollBox::clicked()
{
    RUK_TRY
    cButton::clicked();
    if (!m_dragging && takesDrag())
        startDrag();
    RUK_CATCH("void cScrollBox::clicked()")
}

void cScrollBox::unclicked()
{
    RUK_TRY
    cButton::unclicked();
    releaseDrag();
    RUK_CATCH("void cScrollBox::unclicked()")
}

void cScrollBox::disabled()
{
    RUK_TRY
    cButton::disabled();
    // Its release would no longer reach the box.
    if (m_dragging)
        stopDrag();
    RUK_CATCH("void cScrollBox::disabled()")
}

void cScrollBox::releaseDrag()
{
    // When a release arrives through both the knob and the box, the second finds the drag over and
    // does nothing.
    if (!m_dragging)
        return;
    followPointer();
    stopDrag();
}

void cScrollBox::process()
{
    RUK_TRY
    cButton::process();
    if (m_dragging)
        followPointer();
    RUK_CATCH("void cScrollBox::process()")
}

void cScrollBox::followPointer()
{
    const sTrack t = track();
    // A track without length has no value to follow.
    if (!(t.end > t.start))
        return;
    const Vector2& mouse = cInputManagerUI::getSingletonPtr()->getMousePosition();
    // The unit axis picks the pointer's x or y, and a pointer beyond an end counts as at that end.
    const Float along = std::min(t.end, std::max(t.start, mouse.dotProduct(t.axis)));
    // The ends of the track give the ends of the range exactly.
    Float value = m_min + (m_max - m_min) * (along - t.start) / (t.end - t.start);
    if (along >= t.end)
        value = m_max;
    else if (along <= t.start)
        value = m_min;
    // A resting pointer gives the same value each frame, and the owner is not called again for it.
    if (value == m_value || !std::isfinite(value))
        return;
    // Stored before the callback, and placeSlider reads m_value after it, so a value the owner
    // writes there is the one the knob shows.
    m_value = value;
    if (m_on_value_change)
        m_on_value_change(this, value);
    placeSlider();
}

void cScrollBox::getDebugInfo(tDebugInfo& info)
{
    cButton::getDebugInfo(info);
    info["Type"] = toString(Int(VIEW_TYPE_SCROLL_BOX));
}
}
