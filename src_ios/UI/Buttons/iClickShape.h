#pragma once
#include "core/rukTypes.h"

// The shape inside a button's rectangle that takes the pointer, such as the pictures a
// unit's click target stands over.
class iClickShape
{
public:
    virtual ruk::Bool takesPointAt(const ruk::Vector2& point) const = 0;

protected:
    ~iClickShape() = default;
};
