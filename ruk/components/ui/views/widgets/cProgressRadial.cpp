/*
 * Draws a sector of a textured disc as a triangle fan: the centre first, then rim points from the
 * start angle to the end angle. makeSprites hands the first sprite to makeSprite, which limits the
 * stored settings and derives the angles and vertices from them. Positions and texture coordinates
 * come from the same direction vector, so a growing sector uncovers the picture without moving it.
 */
#include "ui/views/widgets/cProgressRadial.h"
#include "core/callStack.h"
#include "core/iXml.h"
#include "ui/utils/layoutError.h"
#include "ui/views/core/sFrameCell.h"
#include "utils/fromString.h"
#include <cmath>

namespace ruk
{
namespace
{
const Float TWO_PI = Float(2 * M_PI);
const Float HALF_PI = Float(M_PI / 2);
// The rim of a full disc has at most one side per degree.
const UInt MIN_SIDES = 3;
const UInt MAX_SIDES = 360;
const Float MAX_ANGLE_OFFSET = 360;
}

cProgressRadial::cProgressRadial(cView* parent)
    : cControl(parent), m_max_value(1), m_progress(0), m_angle_offset(0), m_clockwise(false), m_increase(false),
      m_sides(16)
{
}

cProgressRadial::cProgressRadial(const cProgressRadial& control)
    : cControl(control), m_max_value(control.m_max_value), m_progress(control.m_progress),
      m_angle_offset(control.m_angle_offset), m_clockwise(control.m_clockwise), m_increase(control.m_increase),
      m_sides(control.m_sides)
{
}

void cProgressRadial::loadXML(iXml* xml_doc)
{
    RUK_TRY
    cControl::loadXML(xml_doc);
    fromString(m_max_value, xml_doc->getAttribute("MaxValue"));
    fromString(m_progress, xml_doc->getAttribute("Progress"));
    readLayoutNumber(xml_doc, "AngleOffset", m_angle_offset, -MAX_ANGLE_OFFSET, MAX_ANGLE_OFFSET);
    fromString(m_clockwise, xml_doc->getAttribute("Clockwise"));
    fromString(m_increase, xml_doc->getAttribute("Increase"));
    readLayoutNumber(xml_doc, "Sides", m_sides, MIN_SIDES, MAX_SIDES);
    RUK_CATCH("void cProgressRadial::loadXML(iXml* xml_doc)")
}

void cProgressRadial::makeSprite(sSpriteElement& sprite, UInt, Float alpha)
{
    RUK_TRY
    sprite.operationType = Ogre::RenderOperation::OT_TRIANGLE_FAN;
    // setSides stores its value unchecked, and 0 sides would divide by zero in the step below.
    m_sides = std::min(std::max(m_sides, MIN_SIDES), MAX_SIDES);
    if (m_progress > m_max_value)
        m_progress = m_max_value;
    else if (m_progress < 0)
        m_progress = 0;
    Float fraction = m_max_value > 0 ? m_progress / m_max_value : 0;
    // Without m_increase the rest shows: progress 0.25 of 1 draws 0.75 of the circle, and a
    // maximum of 0 or less draws it whole.
    if (!m_increase)
        fraction = 1 - fraction;

    const Float step = TWO_PI / Float(m_sides);
    const Float radius = m_size.x / 2;
    // Taken within one turn: far from zero, floats have no room for the steps of a rim.
    const Float fixedEdge = Ogre::Degree(std::fmod(m_angle_offset, 360.0f)).valueRadians();
    // One edge stays fixed and start never exceeds end. With offset 0 and a quarter to show,
    // clockwise covers 0 to 90 degrees, otherwise -90 to 0.
    const Float start = m_clockwise ? fixedEdge : fixedEdge - TWO_PI * fraction;
    const Float end = m_clockwise ? fixedEdge + TWO_PI * fraction : fixedEdge;

    // The disc inscribed in the frame's cell; a mirrored control mirrors the disc
    // inside its own cell.
    const sFrameCell cell = sFrameCell::make(*this, m_textureRect, getCurrentFrame());
    // A negative extent counts back from the cell's far side, so left + du / 2 is the middle of
    // the cell either way.
    const Float du = m_inverceX ? -cell.width : cell.width;
    const Float dv = m_inverceY ? -cell.height : cell.height;
    const Float left = m_inverceX ? cell.left + cell.width : cell.left;
    const Float top = m_inverceY ? cell.top + cell.height : cell.top;

    const Color colour = vertexColor(alpha);
    const Vector2 centre = getScreenPosition();
    std::vector<sSpriteVertex>& fan = sprite.vertices;
    fan.clear();
    fan.push_back(sSpriteVertex{centre, Vector2(left + du / 2, top + dv / 2), colour});
    auto addRim = [&](Float angle) {
        // The quarter turn back puts angle 0 at (0, -1), which is up where y grows downwards.
        const Vector2 d(std::cos(angle - HALF_PI), std::sin(angle - HALF_PI));
        fan.push_back(sSpriteVertex{centre + radius * d,
                                      Vector2(left + du * (d.x + 1) / 2, top + dv * (d.y + 1) / 2), colour});
    };
    // Counted, not summed up: a sum of steps may stop growing at large angles.
    addRim(start);
    const Float sweep = end - start;
    // The tolerance keeps rounding from adding a sliver: a quarter turn with 16 sides makes 4
    // steps, not 5. A sweep within it leaves only the centre and one rim point, which form no
    // triangle.
    const UInt steps = sweep > 0.001f ? UInt(std::ceil((sweep - 0.001f) / step)) : 0;
    // The last point lies exactly on end, so the sector's edge moves smoothly and not by whole
    // sides.
    for (UInt i = 1; i <= steps; ++i)
        addRim(i == steps ? end : start + step * Float(i));

    sprite.vertexCount = UInt(fan.size());
    sprite.texture = m_texture ? m_texture->getHandle() : 0;
    sprite.renderFlags = m_renderType;
    RUK_CATCH("void cProgressRadial::makeSprite(sSpriteElement& _sprite, UInt _frame, Float _alpha)")
}

void cProgressRadial::makeSprites(tSpriteElementVector& sprites, UInt frame, Float alpha)
{
    if (!sprites.empty())
        makeSprite(sprites.front(), frame, alpha);
}
}
