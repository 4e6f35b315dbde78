#pragma once
#include "Controllers/ActionItem.h"

namespace ruk
{
class cControl;
}

// Plays a control's frame animation for a time.
class PlayControlAnimAction : public ActionItem
{
public:
    PlayControlAnimAction();

    void start() override;
    void Update() override;
    void finish() override;

    ruk::cControl* m_control;
    // The control's animation flow bits: 2 forwards, 4 backwards, 1 turn round at the ends.
    ruk::Int m_animFlow;
    // Seconds left.
    ruk::Float m_time;
};
