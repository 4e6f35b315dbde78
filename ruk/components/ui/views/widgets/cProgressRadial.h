#pragma once
#include "ui/views/core/cControl.h"

namespace ruk
{
// A sector of a circular picture drawn as a triangle fan: the picture is mapped onto
// the fan as the disc inscribed in the frame's texture cell, and the sector covers
// progress ÷ max of the circle (or the rest of it). The setters only store: the fan
// is rebuilt when the control is next marked changed.
class cProgressRadial : public cControl
{
public:
    explicit cProgressRadial(cView* parent);
    cProgressRadial(const cProgressRadial& control);

    void loadXML(iXml* xml_doc) override;
    void makeSprite(sSpriteElement& sprite, UInt frame, Float alpha) override;
    void makeSprites(tSpriteElementVector& sprites, UInt frame, Float alpha) override;

    virtual const Float& getMaxValue() const { return m_max_value; }
    virtual void setMaxValue(const Float& value) { m_max_value = value; }
    virtual const Float& getProgress() const { return m_progress; }
    virtual void setProgress(const Float& value) { m_progress = value; }
    virtual const Bool& isClockwise() const { return m_clockwise; }
    virtual void setClockwise(const Bool& value) { m_clockwise = value; }
    virtual const Bool& isIncrease() const { return m_increase; }
    virtual void setIncrease(const Bool& value) { m_increase = value; }
    virtual const UInt& getSides() const { return m_sides; }
    virtual void setSides(const UInt& value) { m_sides = value; }

    // Degrees, 0 pointing up, growing clockwise on the screen.
    const Float& getAngleOffset() const { return m_angle_offset; }
    void setAngleOffset(const Float& degrees) { m_angle_offset = degrees; }

private:
    Float m_max_value;
    Float m_progress;
    Float m_angle_offset;
    Bool m_clockwise;
    Bool m_increase;
    UInt m_sides;
};
}
