#pragma once
#include "core/rukTypes.h"

namespace ruk
{
// A 3 x 3 matrix stored row by row; a point is the row vector (x, y, 1) times the
// matrix, so the third row holds a translation.
struct sMatrix3
{
    Float m00, m01, m02;
    Float m10, m11, m12;
    Float m20, m21, m22;
};

// Turns points counter-clockwise on the screen (y down) for a positive angle in radians.
sMatrix3 makeRotationMatrix(const Float& angle);
Vector2 transformPoint(const Vector2& point, const sMatrix3& matrix);
Vector2& transformPointInPlace(Vector2& point, const sMatrix3& matrix);
// The same turn as transforming by makeRotationMatrix(angle).
Vector2 rotateVector(const Vector2& vector, const Float& angle);
}
