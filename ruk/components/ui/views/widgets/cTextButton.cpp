/*
 * Builds a button around a child text line whose glyphs are moved one by one on hover. The
 * button's setState only records where the glyphs should aim and raises m_moving; the caption's
 * process() then moves them by the frame time until a pass finds them all in place. Per-state
 * colours, offsets and multipliers are loaded and copied with the caption, but setState here does
 * not apply them, which leaves that to a derived button.
 */
#include "ui/views/widgets/cTextButton.h"
#include "core/callStack.h"
#include "core/iXml.h"
#include "utils/fromString.h"
#include "utils/iTime.h"
#include <cmath>

namespace ruk
{
namespace
{
// A glyph this close to its place counts as there: moving vertices by a float
// distance does not always land their midpoint on the exact value.
const Float PLACE_TOLERANCE = 1e-3f;

// Gives 0 for 0, so that a step landing exactly on the place also counts as a change of direction
// in moveGlyphs.
Float signOf(Float v) { return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f); }

// Takes the middle between vertices 0 and 2, so the element must have at least three vertices;
// moveGlyphs checks that first.
Float centreY(const sSpriteElement& element)
{
    return (element.vertices[0].position.y + element.vertices[2].position.y) * 0.5f;
}

void moveElement(sSpriteElement& element, Float dy)
{
    for (sSpriteVertex& vertex : element.vertices)
        vertex.position.y += dy;
}
}

// Until loadXML runs, the states all look alike: the line's colour, no offset and a multiplier of
// 1.
template <class _BaseClass, class _TextClass>
cTextButtonT<_BaseClass, _TextClass>::cBtnText::cBtnText(cView* parent)
    : _TextClass(parent), m_selected(false), m_selected_offset(0), m_selected_speed(0), m_moving(false)
{
    for (UInt i = 0; i < STATE_COUNT; ++i)
    {
        m_state_colors[i] = this->getColor();
        m_state_offsets[i] = Vector2(0, 0);
        m_state_multipliers[i] = 1;
    }
}

template <class _BaseClass, class _TextClass>
cTextButtonT<_BaseClass, _TextClass>::cBtnText::cBtnText(const cBtnText& text)
    : _TextClass(text), m_selected(text.m_selected), m_selected_offset(text.m_selected_offset),
      m_selected_speed(text.m_selected_speed), m_moving(false)
{
    for (UInt i = 0; i < STATE_COUNT; ++i)
    {
        m_state_colors[i] = text.m_state_colors[i];
        m_state_offsets[i] = text.m_state_offsets[i];
        m_state_multipliers[i] = text.m_state_multipliers[i];
    }
}

template <class _BaseClass, class _TextClass>
cTextButtonT<_BaseClass, _TextClass>::cBtnText::~cBtnText()
{
}

template <class _BaseClass, class _TextClass>
Bool cTextButtonT<_BaseClass, _TextClass>::cBtnText::moveGlyphs(Float dt)
{
    // The glyphs are laid out on the line's drawn place: they rest there and hover
    // around it.
    const Float line = this->getScreenPosition().y;
    const Float step = m_selected_speed * dt;
    Bool moved = false;
    Float sign = 1;
    for (sSpriteElement& element : this->m_sprites)
    {
        // With the line at 100 and an offset of 4, successive glyphs aim at 104, 96, 104 and so
        // on; without hover they all aim at 100.
        const Float target = m_selected ? line + m_selected_offset * sign : line;
        // Flipped before the vertex check, so an element that is skipped still takes its turn in
        // the zigzag.
        sign = -sign;
        if (element.vertices.size() < 3)
            continue;
        const Float centre = centreY(element);
        if (std::fabs(target - centre) <= PLACE_TOLERANCE)
            continue;
        // Set even when this step reaches the place, so one more pass is needed to find the glyphs
        // at rest and end the movement.
        moved = true;
        // The direction is kept to detect an overshoot: from 100 towards 104 a step of 6 gives
        // 106, the sign turns negative, and the glyph is moved back by 2 to 104.
        const Float direction = signOf(target - centre);
        moveElement(element, step * direction);
        // Never past the place: the last step lands on it.
        if (signOf(target - centreY(element)) != direction)
            moveElement(element, target - centreY(element));
    }
    return moved;
}

template <class _BaseClass, class _TextClass>
void cTextButtonT<_BaseClass, _TextClass>::cBtnText::process()
{
    RUK_TRY
    _TextClass::process();
    if (!m_moving)
        return;
    // The first pass that finds no glyph away from its place clears the flag, and the glyphs then
    // stay untouched until setState raises it again.
    m_moving = moveGlyphs(iTime::getSingletonPtr()->getLastFrameTime());
    RUK_CATCH("void cTextButtonT<_BaseClass>::cBtnText::process()")
}

template <class _BaseClass, class _TextClass>
void cTextButtonT<_BaseClass, _TextClass>::cBtnText::loadXML(iXml* xml)
{
    RUK_TRY
    _TextClass::loadXML(xml);
    fromString(m_selected_offset, xml->getAttribute("SelectedOffset"));
    fromString(m_selected_speed, xml->getAttribute("SelectedSpeed"));

    // The normal state always has the line's own colour, offset and multiplier; the
    // others take them unless the element gives their own.
    const char* const colors[STATE_COUNT] = {"ColorDisabled", nullptr, "ColorHover", "ColorPressed"};
    // The entries follow the order of the button states, because the loop uses one index for these
    // names and for the per-state arrays.
    const char* const offsets[STATE_COUNT] = {"OffsetDisabled", nullptr, "OffsetHover", "OffsetPressed"};
    const char* const multipliers[STATE_COUNT] = {"MultiplierDisabled", nullptr, "MultiplierHover",
                                                  "MultiplierPressed"};
    Vector2 offset = m_state_offsets[cButtonPrototype::BS_NORMAL];
    fromString(offset, xml->getAttribute("Offset"));
    for (UInt i = 0; i < STATE_COUNT; ++i)
    {
        // Read after the base class has loaded, and written before the state's own attributes so
        // that those can replace it.
        m_state_colors[i] = this->getColor();
        m_state_offsets[i] = offset;
        m_state_multipliers[i] = this->getMultiplier();
        if (!colors[i])
            continue;
        fromString(m_state_colors[i], UTFString(xml->getAttribute(colors[i])));
        fromString(m_state_offsets[i], xml->getAttribute(offsets[i]));
        fromString(m_state_multipliers[i], xml->getAttribute(multipliers[i]));
    }
    RUK_CATCH("void cTextButtonT<_BaseClass>::cBtnText::loadXML(::pyro::iXml* xml_doc)")
}

template <class _BaseClass, class _TextClass>
cTextButtonT<_BaseClass, _TextClass>::cTextButtonT(cView* parent)
    : _BaseClass(parent), m_use_text_position(false), m_btn_text(nullptr)
{
    RUK_TRY
    m_btn_text = new cBtnText(this);
    RUK_CATCH("cTextButtonT<_BaseClass>::cTextButtonT(cView *_parent)")
}

template <class _BaseClass, class _TextClass>
cTextButtonT<_BaseClass, _TextClass>::cTextButtonT(const cTextButtonT& button)
    : _BaseClass(button), m_use_text_position(button.m_use_text_position), m_btn_text(nullptr)
{
    RUK_TRY
    m_btn_text = new cBtnText(*button.m_btn_text);
    // The caption's copy constructor takes no parent, so the link to this button is made here; the
    // caption's destruction depends on it, as it goes with the button's subtree.
    m_btn_text->setParent(this);
    RUK_CATCH("cTextButtonT<_BaseClass>::cTextButtonT(const cTextButton& _button)")
}

// The caption goes with the button's subtree.
template <class _BaseClass, class _TextClass>
cTextButtonT<_BaseClass, _TextClass>::~cTextButtonT()
{
}

template <class _BaseClass, class _TextClass>
Int cTextButtonT<_BaseClass, _TextClass>::getType()
{
    return VIEW_TYPE_TEXT_BUTTON;
}

template <class _BaseClass, class _TextClass>
void cTextButtonT<_BaseClass, _TextClass>::loadXML(iXml* xml)
{
    RUK_TRY
    _BaseClass::loadXML(xml);
    iXml* text = nullptr;
    if (xml->getChild("Text", text))
        m_btn_text->loadXML(text);
    fromString(m_use_text_position, xml->getAttribute("UseTextPosition"));
    // Comes after the Text element is loaded, so the button's position replaces one given there
    // unless UseTextPosition is on.
    if (!m_use_text_position)
        m_btn_text->setPosition(this->getPosition());
    Float deepOffset = 1;
    fromString(deepOffset, xml->getAttribute("text_deep_offset"));
    // Drawn above the button.
    m_btn_text->setDeep(this->getDeep() + deepOffset);
    this->markChanged();
    RUK_CATCH("void cTextButtonT<_BaseClass>::loadXML(iXml* xml_doc)")
}

template <class _BaseClass, class _TextClass>
void cTextButtonT<_BaseClass, _TextClass>::getDebugInfo(tDebugInfo& info)
{
    _BaseClass::getDebugInfo(info);
    // Written after the base class has filled the info, so this type replaces any "Type" entry
    // from there.
    info["Type"] = std::to_string(VIEW_TYPE_TEXT_BUTTON);
    info["Use_text_pos"] = m_use_text_position ? "true" : "false";
}

template <class _BaseClass, class _TextClass>
void cTextButtonT<_BaseClass, _TextClass>::setAlpha(const Float& v)
{
    cControl::setAlpha(v);
    m_btn_text->setAlpha(v);
}

template <class _BaseClass, class _TextClass>
void cTextButtonT<_BaseClass, _TextClass>::setState(eButtonState state)
{
    RUK_TRY
    _BaseClass::setState(state);
    if (!isButtonState(state))
        return;
    // Only the hovered state aims at the zigzag; pressed, disabled and normal all send the glyphs
    // back to the line.
    m_btn_text->m_selected = state == cButtonPrototype::BS_HOVERED;
    // Raised for every valid state and not just for hover, since the way back to the line needs
    // the movement too.
    m_btn_text->m_moving = true;
    RUK_CATCH("void cTextButtonT<_BaseClass>::setState(eButtonState _state)")
}

template <class _BaseClass, class _TextClass>
void cTextButtonT<_BaseClass, _TextClass>::setText(const UTFString& text)
{
    RUK_TRY
    if (text != m_btn_text->m_text)
        m_btn_text->setText(text);
    RUK_CATCH("void cTextButtonT<_BaseClass>::setText(const UTFString& _str)")
}

// The member bodies are in this file and the header declares these two instantiations extern, so a
// button over another base needs its own instantiation here or its users will not link.
template class cTextButtonT<cAnimButton>;
template class cTextButtonT<cButton>;
}
