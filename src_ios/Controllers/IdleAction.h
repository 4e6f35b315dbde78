#pragma once
#include "Controllers/ActionItem.h"

// Waits a time, then finishes.
class IdleAction : public ActionItem
{
public:
    IdleAction();

    void Update() override;
    void finish() override;

    // Seconds left to wait.
    ruk::Float m_time;
    // What finish does besides the base finish: 0 nothing, 1 the finish hook.
    ruk::Int m_finishMode;
};
