#pragma once
#include "core/rukTypes.h"

// One step of the level loading screen. The screen calls processLoad once per frame until
// it returns true, then moves on to the next step; when the player continues, it calls
// onLoadFinish of its first step and deletes the steps that ask for it.
class iLoading
{
public:
    explicit iLoading(ruk::Bool delete_on_finish) : m_delete_on_finish(delete_on_finish) {}
    virtual ~iLoading() {}

    // True when the step is done.
    virtual ruk::Bool processLoad() = 0;
    virtual void onLoadFinish() = 0;

    // The loading screen deletes the step when loading ends.
    ruk::Bool m_delete_on_finish;
};
