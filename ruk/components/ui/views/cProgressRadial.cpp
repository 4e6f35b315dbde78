/*
 * Draws progress as a pie: a triangle fan with one centre vertex followed by rim vertices along
 * the filled angle. The values read from the layout are brought into range only when the sprite is
 * made, then turned into a start and an end angle. Each rim direction gives both a screen position
 * and a texture coordinate, so the image stays in place while the pie grows or shrinks.
 */
#include "ui/views/cProgressRadial.h"
#include "core/callStack.h"
#include "core/iXml.h"
#include "ui/views/sFrameCell.h"
#include "utils/fromString.h"
#include <cmath>

namespace ruk
{
namespace
{
const Float TWO_PI = Float(2 * M_PI);
const Float HALF_PI = Float(M_PI / 2);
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
    fromString(m_angle_offset, xml_doc->getAttribute("AngleOffset"));
    fromString(m_clockwise, xml_doc->getAttribute("Clockwise"));
    fromString(m_increase, xml_doc->getAttribute("Increase"));
    fromString(m_sides, xml_doc->getAttribute("Sides"));
    RUK_CATCH("void cProgressRadial::loadXML(iXml* xml_doc)")
}

void cProgressRadial::makeSprite(sSpriteElement& sprite, UInt, Float alpha)
{
    RUK_TRY
    sprite.operationType = Ogre::RenderOperation::OT_TRIANGLE_FAN;
    // Fewer than three sides enclose no area, and zero would divide by zero in the step.
    m_sides = std::max(m_sides, 3u);
    if (m_progress > m_max_value)
        m_progress = m_max_value;
    else if (m_progress < 0)
        m_progress = 0;
    Float fraction = m_max_value > 0 ? m_progress / m_max_value : 0;
    // Without m_increase the pie shows what is left: progress 3 of 4 fills 0.25.
    if (!m_increase)
        fraction = 1 - fraction;

    const Float step = TWO_PI / Float(m_sides);
    const Float radius = m_size.x / 2;
    const Float fixedEdge = Ogre::Degree(m_angle_offset).valueRadians();
    // One edge stays at the offset while the other moves, and start never exceeds end, so the rim
    // loop can count upwards. With offset 0 and fraction 0.25 the sweep is 0 to 90 degrees
    // clockwise, otherwise -90 to 0.
    const Float start = m_clockwise ? fixedEdge : fixedEdge - TWO_PI * fraction;
    const Float end = m_clockwise ? fixedEdge + TWO_PI * fraction : fixedEdge;

    // The disc inscribed in the frame's cell; a mirrored control mirrors the disc
    // inside its own cell.
    const sFrameCell cell = sFrameCell::make(*this, m_textureRect, getCurrentFrame());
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
        // The quarter turn back puts angle 0 at direction (0, -1), the top of the texture cell.
        const Vector2 d(std::cos(angle - HALF_PI), std::sin(angle - HALF_PI));
        fan.push_back(sSpriteVertex{centre + radius * d,
                                      Vector2(left + du * (d.x + 1) / 2, top + dv * (d.y + 1) / 2), colour});
    };
    Float angle = start;
    addRim(angle);
    // The last step is cut short to land on end, and the margin keeps rounding from adding a
    // sliver. A full circle of 16 sides gives 17 rim vertices, the last closing onto the first.
    while (angle < end - 0.001f)
    {
        angle = std::min(angle + step, end);
        addRim(angle);
    }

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
