#pragma once
#include "Controllers/ActionItem.h"

namespace ruk
{
class cControl;
}

// Moves a control in a straight line from one position to another in a time.
class MoveControlAction : public ActionItem
{
public:
    MoveControlAction();

    void start() override;
    void Update() override;
    void finish() override;

    ruk::cControl* m_control;
    ruk::Vector2 m_from;
    ruk::Vector2 m_to;
    // Seconds left.
    ruk::Float m_time;
    // Set by start: the unit direction and the distance per second.
    ruk::Vector2 m_dir;
    ruk::Float m_speed;
};
