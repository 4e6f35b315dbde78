#pragma once
#include "Controllers/ActionItem.h"

namespace ruk
{
class cView;
}

// Shows or hides a view at its start or, after a time, at its end.
class ShowAction : public ActionItem
{
public:
    ShowAction();

    void start() override;
    void Update() override;
    void finish() override;

    ruk::cView* m_view;
    // True shows the view, false hides it.
    ruk::Bool m_show;
    // True acts in start, false in finish.
    ruk::Bool m_atStart;
    // Seconds left; a time of 0 finishes at the first Update.
    ruk::Float m_time;
};
