#pragma once
#include "core/rukTypes.h"

namespace ruk
{
class iXml;
}

// One key of a comic scene's camera: at its time the pictures are zoomed by its scale
// about its position.
class cCameraProperty
{
public:
    cCameraProperty() : m_pos(ruk::Vector2::ZERO), m_scale(1), m_time(0) {}
    virtual ~cCameraProperty() {}

    // The position starts again from (0, 0); an absent attribute keeps the value held.
    virtual void loadXML(ruk::iXml* xml);

    ruk::Vector2 m_pos;
    ruk::Float m_scale;
    ruk::Float m_time;
};
