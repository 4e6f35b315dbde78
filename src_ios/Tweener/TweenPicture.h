#pragma once
#include "Tweener/TweenAutoParam.h"
#include "core/rukTypes.h"

namespace ruk
{
class cControl;
}

// The tween of one property of type T of a control it does not own.
template <class T>
class TweenPicture : public TweenAutoParam
{
public:
    TweenPicture(const T& start, const T& end, ruk::cControl* target, ruk::Float duration, ruk::Int transition,
                 ruk::Int equation, ruk::Float delay)
        : TweenAutoParam(duration, transition, equation, delay), m_current(start), m_start(start), m_end(end),
          m_target(target)
    {
    }

    void addProperties() override { addValueProperties(m_current, m_end); }
    void addReverseProperties() override
    {
        m_end = m_start;
        addProperties();
    }
    void apply() override;

    // Written by the tweener.
    T m_current;
    // The value the tween began with.
    T m_start;
    T m_end;
    ruk::cControl* m_target;

private:
    void addValueProperties(ruk::Float& value, ruk::Float end) { addProperty(&value, end); }
    void addValueProperties(ruk::Vector2& value, const ruk::Vector2& end)
    {
        addProperty(&value.x, end.x);
        addProperty(&value.y, end.y);
    }
};

// The control's position.
template <>
void TweenPicture<ruk::Vector2>::apply();
// The control's alpha.
template <>
void TweenPicture<ruk::Float>::apply();

typedef TweenPicture<ruk::Vector2> TweenPosition;
typedef TweenPicture<ruk::Float> TweenAlpha;
