#include "Tweener/tween/Easing.h"
#include <OgreException.h>
#include <cmath>

using ruk::Float;
using ruk::Int;

namespace tween
{
namespace
{
// Each family is written once as its ease-in curve over the share u of the duration,
// 0 < u < 1, rising from 0 to 1; ease-out and ease-in-out are made from it by symmetry.
// Back and Elastic shape their in-out curve with other constants than their in curve.
typedef Float (*tCurve)(Float u);

const Float PI = 3.14159265358979f;
const Float BACK_S = 1.70158f;
const Float BACK_IN_OUT_S = BACK_S * 1.525f;

Float linearIn(Float u) { return u; }
Float sineIn(Float u) { return 1 - std::cos(u * PI / 2); }
Float quintIn(Float u) { return u * u * u * u * u; }
Float quartIn(Float u) { return u * u * u * u; }
Float quadIn(Float u) { return u * u; }
Float expoIn(Float u) { return std::pow(2.0f, 10 * (u - 1)); }
Float cubicIn(Float u) { return u * u * u; }
Float circIn(Float u) { return 1 - std::sqrt(1 - u * u); }

// Amplitude 1 (the whole change), the period a share of the duration.
Float elastic(Float u, Float period)
{
    const Float v = u - 1;
    return -std::pow(2.0f, 10 * v) * std::sin((v - period / 4) * 2 * PI / period);
}
Float elasticIn(Float u) { return elastic(u, 0.3f); }
Float elasticInOfInOut(Float u) { return elastic(u, 0.45f); }

Float bounceOut(Float u)
{
    if (u < 1 / 2.75f)
        return 7.5625f * u * u;
    if (u < 2 / 2.75f)
    {
        u -= 1.5f / 2.75f;
        return 7.5625f * u * u + 0.75f;
    }
    if (u < 2.5f / 2.75f)
    {
        u -= 2.25f / 2.75f;
        return 7.5625f * u * u + 0.9375f;
    }
    u -= 2.625f / 2.75f;
    return 7.5625f * u * u + 0.984375f;
}
Float bounceIn(Float u) { return 1 - bounceOut(1 - u); }

Float back(Float u, Float s) { return u * u * ((s + 1) * u - s); }
Float backIn(Float u) { return back(u, BACK_S); }
Float backInOfInOut(Float u) { return back(u, BACK_IN_OUT_S); }

struct sFamily
{
    tCurve in;
    // The in curve whose halves make the in-out curve.
    tCurve inOfInOut;
};

// In the order of the transition codes.
const sFamily FAMILIES[TRANSITIONS_COUNT] = {
    {linearIn, linearIn},   // LINEAR
    {sineIn, sineIn},       // SINE
    {quintIn, quintIn},     // QUINT
    {quartIn, quartIn},     // QUART
    {quadIn, quadIn},       // QUAD
    {expoIn, expoIn},       // EXPO
    {elasticIn, elasticInOfInOut},  // ELASTIC
    {cubicIn, cubicIn},     // CUBIC
    {circIn, circIn},       // CIRC
    {bounceIn, bounceIn},   // BOUNCE
    {backIn, backInOfInOut}};  // BACK

Float curve(const sFamily& family, Int equation, Float u)
{
    switch (equation)
    {
    case EASE_IN:
        return family.in(u);
    case EASE_OUT:
        return 1 - family.in(1 - u);
    default:
        return u < 0.5f ? family.inOfInOut(2 * u) / 2 : 1 - family.inOfInOut(2 - 2 * u) / 2;
    }
}
}

bool isEasing(Int transition, Int equation)
{
    return transition >= 0 && transition < TRANSITIONS_COUNT && equation >= 0 && equation < EQUATIONS_COUNT;
}

Float ease(Int transition, Int equation, Float t, Float b, Float c, Float d)
{
    if (!isEasing(transition, equation))
        OGRE_EXCEPT(Ogre::Exception::ERR_INVALIDPARAMS,
                    "No easing of transition " + std::to_string(transition) + " and equation " +
                        std::to_string(equation),
                    "tween::ease");
    if (t >= d)
        return b + c;
    if (t <= 0)
        return b;
    return b + c * curve(FAMILIES[transition], equation, t / d);
}
}
