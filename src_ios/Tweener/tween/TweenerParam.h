#pragma once
#include "core/rukTypes.h"
#include <vector>

namespace tween
{
// One tween run by a Tweener: Float values moved from where they stood to their final
// values over the duration, after the delay, by one easing of the table (Easing.h).
class TweenerParam
{
public:
    struct sProperty
    {
        ruk::Float* value;
        ruk::Float start;
        ruk::Float final;
    };

    // Codes outside the easing table are the kit's invalid-parameter exception.
    TweenerParam(ruk::Float duration, ruk::Int transition, ruk::Int equation, ruk::Float delay);
    virtual ~TweenerParam() {}

    // The value starts where it stands now.
    void addProperty(ruk::Float* value, ruk::Float final);
    void clearProperties() { m_properties.clear(); }
    // Runs again from the start: every value starts where it stands now.
    void restart();

    std::vector<sProperty> m_properties;
    ruk::Float m_duration;
    ruk::Int m_transition;
    ruk::Int m_equation;
    ruk::Float m_delay;
    ruk::Bool m_started;
    ruk::Float m_elapsed;
    ruk::Bool m_delayDone;
};
}
