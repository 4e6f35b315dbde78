/*
 * Keeps the state of a drawable view and its place in the render set. showed and hid add the
 * control to that set and remove it, while setDeep takes it out and puts it back so that the order
 * by depth stays right. Positions and depths are absolute, so setPosition and setDeep pass their
 * delta down to the child controls. Changes to the look mark the control changed, which asks for
 * new sprites at the next rebuild. Screen alignment is applied only on reading, in
 * getScreenPosition, on which getRect and pointInRect are built.
 */
#include "ui/views/core/cControl.h"
#include "core/callStack.h"
#include "core/iXml.h"
#include "render/cSpriteManager.h"
#include "ui/utils/cUI.h"
#include "utils/fromString.h"
#include "utils/iTime.h"
#include "utils/toString.h"
#include <OgreStringConverter.h>
#include <algorithm>
#include <cmath>

namespace ruk
{
namespace
{
// Stores the value and marks the control changed when it differs.
template <class tValue>
void setChanging(cControl& control, tValue& field, const tValue& value)
{
    if (field != value)
        control.markChanged();
    field = value;
}

String debugRect(const cRect& rect)
{
    return toString(rectLeftTop(rect)) + " " + toString(rectRightBottom(rect));
}
}

cControl::cControl(cView* parent)
    : cView(parent), m_screenGeneration(0), m_angle(0), m_position(0, 0), m_size(1, 1), m_tile(0, 0),
      m_renderType(0x20), m_alphaRef(0), m_animPosition(0), m_inverceX(false), m_inverceY(false),
      m_doubleAnimRender(false), m_multiSprites(false), m_lightingEnable(false), m_lightTable(0), m_power(0),
      m_color(1, 1, 1, 1), m_animationBlend(0), m_animBlendTime(0.15f), m_isAniblend(false), m_animFlow(ANIM_FLOW_FORWARD),
      m_deep(0)
{
    RUK_TRY
    m_alpha = 1;
    RUK_CATCH("cControl::cControl")
}

// Copies placement, look and alignment, but neither the built sprites nor the process callbacks;
// the screen generation and the animation blend start again at 0.
cControl::cControl(const cControl& other)
    : cView(other), cState(other), m_screenGeneration(0), m_angle(other.m_angle), m_position(other.m_position),
      m_size(other.m_size), m_tile(other.m_tile), m_renderType(other.m_renderType), m_alphaRef(other.m_alphaRef),
      m_animPosition(other.m_animPosition), m_inverceX(other.m_inverceX), m_inverceY(other.m_inverceY),
      m_doubleAnimRender(other.m_doubleAnimRender), m_multiSprites(other.m_multiSprites),
      m_lightingEnable(other.m_lightingEnable), m_lightTable(other.m_lightTable), m_power(other.m_power),
      m_color(other.m_color), m_animationBlend(0), m_animBlendTime(other.m_animBlendTime),
      m_isAniblend(other.m_isAniblend), m_animFlow(other.m_animFlow), m_screenAlign(other.m_screenAlign),
      m_deep(other.m_deep)
{
    m_alpha = 1;
}

// Inside a destructor the call reaches this class's hid, not an override in a derived class. The
// control must be out of the render set before its memory goes, or the set would keep a dangling
// pointer.
cControl::~cControl()
{
    hid();
    cUI::getRenderSet().erase(this);
}

Int cControl::getKind() { return 1; }

Int cControl::getType() { return VIEW_TYPE_CONTROL; }

void cControl::process()
{
    RUK_TRY
    cView::process();
    RUK_CATCH("void cControl::process()")
}

void cControl::showed()
{
    cUI::getRenderSet().insert(this);
    cView::showed();
}

void cControl::hid()
{
    cUI::getRenderSet().erase(this);
    cView::hid();
}

// The vertex colours include the root's fade alpha, so a change of transparency above this control
// makes its built sprites stale.
void cControl::parentTransparenty()
{
    markChanged();
    cView::parentTransparenty();
}

// These setters go through setChanging, so storing an equal value again, for example every frame,
// causes no rebuild.
void cControl::setAngle(const Float& angle) { setChanging(*this, m_angle, angle); }
void cControl::setSize(const Vector2& size) { setChanging(*this, m_size, size); }
void cControl::setAlphaRef(const Ogre::uint8& reference) { setChanging(*this, m_alphaRef, reference); }
void cControl::setTile(const Vector2& tile) { setChanging(*this, m_tile, tile); }
void cControl::setInverceX(const Bool& inverse) { setChanging(*this, m_inverceX, inverse); }
void cControl::setInverceY(const Bool& inverse) { setChanging(*this, m_inverceY, inverse); }
void cControl::setDoubleAnimRender(const Bool& value) { setChanging(*this, m_doubleAnimRender, value); }
void cControl::setColor(const Ogre::ColourValue& color) { setChanging(*this, m_color, color); }
void cControl::setLightingEnable(const Bool& enable) { setChanging(*this, m_lightingEnable, enable); }
void cControl::setLightTable(const Int& table) { setChanging(*this, m_lightTable, table); }
void cControl::setPower(const Float& power) { setChanging(*this, m_power, power); }
void cControl::setAnimPosition(const Float& seconds) { setChanging(*this, m_animPosition, seconds); }
void cControl::setMultiSprites(Bool value) { setChanging(*this, m_multiSprites, value); }

void cControl::setAnimation(const Ogre::ResourcePtr& animation)
{
    RUK_TRY
    cState::setAnimation(animation);
    RUK_CATCH("void cControl::setAnimation(ResourcePtr _resource)")
}

void cControl::setScreenAlign(const sScreenAlign& align)
{
    if (m_screenAlign.flags != align.flags)
        markChanged();
    m_screenAlign = align;
}

// Children hold absolute positions and are moved first, while the old position still gives the
// delta. From (100, 100) to (130, 90) the delta is (30, -10), and a child at (110, 120) goes to
// (140, 110). Each child passes the delta on to its own children; a child that is no control is
// skipped, together with what lies below it.
void cControl::setPosition(const Vector2& position)
{
    RUK_TRY
    const Vector2 delta = position - m_position;
    forEachChild(&cControl::offsetPosition, delta);
    m_position = position;
    markChanged();
    RUK_CATCH("void cControl::setPosition(const Vector2& _position)")
}

void cControl::offsetPosition(const Vector2& delta)
{
    setPosition(m_position + delta);
    markChanged();
}

void cControl::setDeep(const Float& v)
{
    // The children need the difference to the old depth, so they are shifted before m_deep
    // changes.
    RUK_TRY
    forEachChild(&cControl::offsetDeep, v - m_deep);
    tRenderSet& controls = cUI::getRenderSet();
    // The set is ordered by depth, so the control must leave it under the old depth and return
    // under the new one; changing m_deep in place would break the order and later lookups. A
    // control outside the set only stores the value, and showed inserts it with that depth later.
    if (isVisible() && controls.erase(this))
    {
        m_deep = v;
        controls.insert(this);
    }
    m_deep = v;
    markChanged();
    RUK_CATCH("void cControl::setDeep(const Float& v)")
}

void cControl::offsetDeep(const Float& delta)
{
    setDeep(m_deep + delta);
    markChanged();
}

Float cControl::getAlpha() { return m_color.a; }

void cControl::setAlpha(const Float& v)
{
    RUK_TRY
    m_color.a = std::min(std::max(0.0f, v), 1.0f);
    markChanged();
    RUK_CATCH("void cControl::setAlpha(const Float &v, int Bool)")
}

Bool cControl::isInRenderSet() const { return cUI::getRenderSet().count(const_cast<cControl*>(this)) != 0; }

void cControl::runProcessCallbacks()
{
    // The list's end is tested again on each pass, so a callback that adds another has it run in
    // the same call. erase returns the next element, so none is skipped after a removal.
    for (auto it = m_processCallbacks.begin(); it != m_processCallbacks.end();)
    {
        if ((*it)(this))
            it = m_processCallbacks.erase(it);
        else
            ++it;
    }
}

Vector2 cControl::getScreenPosition() const
{
    const Ogre::uint8 flags = m_screenAlign.flags;
    const cSpriteManager* sprites = cSpriteManager::getSingletonPtr();
    if (!flags || !sprites)
        return m_position;
    const Vector2& topLeft = sprites->getScreenTopLeft();
    const Vector2& bottomRight = sprites->getScreenBottomRight();
    Vector2 result = m_position;
    // The position becomes an offset from the chosen edge, or from the middle when neither edge
    // bit is set; LEFT wins if both are. With a visible screen from 0 to 1280, x = -50 gives 1230
    // for RIGHT and 590 for the middle. An axis without alignment bits keeps its coordinate.
    if (flags & sScreenAlign::HORIZONTAL)
        result.x += (flags & sScreenAlign::LEFT)    ? topLeft.x
                    : (flags & sScreenAlign::RIGHT) ? bottomRight.x
                                                    : (topLeft.x + bottomRight.x) / 2;
    if (flags & sScreenAlign::VERTICAL)
        result.y += (flags & sScreenAlign::TOP)      ? topLeft.y
                    : (flags & sScreenAlign::BOTTOM) ? bottomRight.y
                                                     : (topLeft.y + bottomRight.y) / 2;
    return result;
}

cRect cControl::getRect() const
{
    const Vector2 centre = getScreenPosition();
    return cRect(centre.x - m_size.x / 2, centre.y - m_size.y / 2, m_size.x, m_size.y);
}

// The rectangle's centre is stored as the unaligned position, so getRect returns the same
// rectangle only without screen alignment. Children move along but are not resized.
void cControl::setRect(const cRect& rect)
{
    setSize(rect.getSize());
    setPosition(rect.getCenter());
}

Bool cControl::pointInRect(const Vector2& point)
{
    // Turning the point's offset instead of the rectangle leaves a plain upright comparison. For a
    // 100 x 20 control at a quarter turn, a point 40 below the centre becomes (-40, 0), which is
    // within 50 and 10.
    Vector2 d = point - getScreenPosition();
    const Float angle = getAngle();
    if (angle != 0)
    {
        const Float c = std::cos(angle), s = std::sin(angle);
        d = Vector2(d.x * c - d.y * s, d.x * s + d.y * c);
    }
    const Vector2& size = getSize();
    return -size.x / 2 <= d.x && d.x <= size.x / 2 && -size.y / 2 <= d.y && d.y <= size.y / 2;
}

void cControl::loadXML(iXml* xml)
{
    RUK_TRY
    cView::loadXML(xml);

    Float deep = 0;
    // Goes through setDeep because the control may already be in the render set, which is ordered
    // by this value.
    setDeep(fromString(deep, xml->getAttribute("Deep")));
    // Written straight to the field, so unlike setPosition this moves no children.
    fromString(m_position, xml->getAttribute("Position"));
    fromString(m_size, xml->getAttribute("Size"));
    Ogre::Degree angle(0);
    // The layout gives degrees and the field holds radians: 90 is stored as about 1.571.
    m_angle = fromString(angle, xml->getAttribute("Angle")).valueRadians();
    fromString(m_tile, xml->getAttribute("Tile"));
    UInt alphaRef = 0;
    m_alphaRef = Ogre::uint8(fromString(alphaRef, xml->getAttribute("AlphaRef")) & 0xFF);
    // Reset first, so a control loaded again does not carry on from its old animation position.
    m_animPosition = 0;
    fromString(m_animPosition, xml->getAttribute("AnimPosition"));
    fromString(m_color, UTFString(xml->getAttribute("Color")));
    // Read after Color, so a separate Alpha attribute overrides the alpha in the colour.
    fromString(m_color.a, xml->getAttribute("Alpha"));
    ULong renderType = m_renderType;
    m_renderType = UInt(fromString(renderType, xml->getAttribute("RenderType")));
    // Both tile sizes must be positive; with (32, 0) the mirror flag is not added.
    if (m_tile.x > 0 && m_tile.y > 0)
        m_renderType |= SPRITE_MIRROR;
    UInt flow = ANIM_FLOW_FORWARD;
    m_animFlow = Int(fromString(flow, xml->getAttribute("AnimFlow")));
    fromString(m_inverceX, xml->getAttribute("InverceX"));
    fromString(m_inverceY, xml->getAttribute("InverceY"));
    fromString(m_doubleAnimRender, xml->getAttribute("DoubleAnimRender"));
    fromString(m_multiSprites, xml->getAttribute("MultiSprites"));
    fromString(m_lightingEnable, xml->getAttribute("LightingEnable"));
    fromString(m_lightTable, xml->getAttribute("LightTable"));
    fromString(m_power, xml->getAttribute("Power"));
    fromString(m_animBlendTime, xml->getAttribute("AnimBlendTime"));
    fromString(m_isAniblend, xml->getAttribute("IsAniblend"));
    m_screenAlign.parse(xml->getAttribute("ScreenAlign"));

    cState::loadXML(xml);
    // The fields above were written without their setters, so the change is marked here once for
    // all of them.
    markChanged();
    RUK_CATCH("void cControl::loadXML(iXML* xml_doc)")
}

void cControl::getDebugInfo(tDebugInfo& info)
{
    cView::getDebugInfo(info);
    info["Type"] = toString(Int(VIEW_TYPE_CONTROL));
    info["Deep"] = toString(m_deep);
    info["Position"] = toString(m_position);
    info["Size"] = toString(m_size);
    info["Tile_size"] = toString(m_tile);
    info["Is_x_inverse"] = toBoolWord(m_inverceX);
    info["Is_y_inverse"] = toBoolWord(m_inverceY);
    info["Is_multi_sprites"] = toBoolWord(m_multiSprites);
    info["Is_lightining_enabled"] = toBoolWord(m_lightingEnable);
    info["Render_type"] = toString(m_renderType);
    info["Power"] = toString(m_power);
    info["Animation_blend"] = toString(m_animationBlend);
    info["Blend_time"] = toString(m_animBlendTime);
    info["Is_animation_blend"] = toBoolWord(m_isAniblend);
    info["Animation_position"] = toString(m_animPosition);
    info["TextureRect"] = debugRect(m_textureRect);
    info["TexturePadding"] = debugRect(m_texturePadding);
}
}
