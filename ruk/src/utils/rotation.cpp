/*
 * Builds and applies row-vector transforms; rotateVector does a pure turn without building a
 * matrix.
 */
#include "utils/rotation.h"
#include <cmath>

namespace ruk
{
sMatrix3 makeRotationMatrix(const Float& angle)
{
    const Float c = std::cos(angle);
    const Float s = std::sin(angle);
    // At a quarter turn c is about 0 and s is 1, so the point (1, 0) goes to (0, -1), which is up
    // on the screen.
    return sMatrix3{c, -s, 0, s, c, 0, 0, 0, 1};
}

Vector2 transformPoint(const Vector2& point, const sMatrix3& matrix)
{
    return Vector2(point.x * matrix.m00 + point.y * matrix.m10 + matrix.m20,
                   point.x * matrix.m01 + point.y * matrix.m11 + matrix.m21);
}

Vector2& transformPointInPlace(Vector2& point, const sMatrix3& matrix)
{
    point = transformPoint(point, matrix);
    return point;
}

Vector2 rotateVector(const Vector2& vector, const Float& angle)
{
    const Float c = std::cos(angle);
    const Float s = std::sin(angle);
    return Vector2(vector.x * c + vector.y * s, -vector.x * s + vector.y * c);
}
}
