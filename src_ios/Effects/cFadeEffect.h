#pragma once
#include "ui/views/core/cPicture.h"
#include <boost/function.hpp>

// One fade of a cFadeEffect: the target alpha, the time in seconds and the callback at its
// end (empty for none).
struct sFadeParams
{
    ruk::Float target;
    ruk::Float time;
    boost::function<void()> callback;
};

// A picture whose alpha moves to a target at a constant rate; it calls back on the frame
// after the one that reached the target and, at 0, hides and disables itself.
class cFadeEffect : public ruk::cPicture
{
public:
    typedef boost::function<void()> tCallback;

    // At 0 or less hidden and disabled, else shown and enabled; the alpha is clamped to 0..1.
    explicit cFadeEffect(const ruk::Float _current_fade);
    ~cFadeEffect() override;

    void process() override;

    // Fades to the target (clamped to 0..1) in the time, at once when it is 0 or less;
    // replaces a running fade and its callback, which is dropped without a call.
    void start(ruk::Float target, ruk::Float time, const tCallback& callback);
    void start(const sFadeParams& params) { start(params.target, params.time, params.callback); }

    ruk::Bool isFinished() const { return m_finished; }
    ruk::Float getCurrentFade() const { return m_currentFade; }

private:
    // Alpha per second, negative downwards, 0 once the target is reached.
    ruk::Float m_speed;
    ruk::Float m_currentFade;
    ruk::Float m_target;
    tCallback m_callback;
    ruk::Bool m_finished;
};
