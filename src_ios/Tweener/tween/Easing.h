#pragma once
// The easing equations of the tweening kit in the (t, b, c, d) form: t the elapsed time,
// b the start value, c the change and d the duration. Every equation gives exactly b for
// t <= 0 and exactly b + c for t >= d (a duration of 0 or less included), so the last
// step of a tween writes the exact end value.
#include "core/rukTypes.h"

namespace tween
{
// Transition codes: the easing families.
enum eTransition
{
    LINEAR = 0,
    SINE = 1,
    QUINT = 2,
    QUART = 3,
    QUAD = 4,
    EXPO = 5,
    ELASTIC = 6,
    CUBIC = 7,
    CIRC = 8,
    BOUNCE = 9,
    BACK = 10,
    TRANSITIONS_COUNT
};

// Equation codes: which end of the change the easing shapes.
enum eEquation
{
    EASE_IN = 0,
    EASE_OUT = 1,
    EASE_IN_OUT = 2,
    EQUATIONS_COUNT
};

// Whether both codes name an entry of the table.
bool isEasing(ruk::Int transition, ruk::Int equation);

// The value of the family and equation at elapsed time t. Codes outside the table are
// the kit's invalid-parameter exception.
ruk::Float ease(ruk::Int transition, ruk::Int equation, ruk::Float t, ruk::Float b, ruk::Float c, ruk::Float d);
}
