#pragma once
#include "sLevelInfo.h"
#include "ui/views/cView.h"
#include <vector>

class iLoading;

// Runs the steps that load a level, one processLoad call per frame, moving on when a step
// reports done. When the last step is done it calls onLoadFinish of the first step, deletes
// the steps that ask for it and discards itself. It shows nothing: the player goes on at
// once. A new screen runs the steps in the frames after it was made.
class cPreloader : public ruk::cView
{
public:
    explicit cPreloader(const sLevelInfo& info);
    ~cPreloader() override;

    // Appended after the steps already there; the screen owns a step whose flag asks it.
    void addLoading(iLoading* loading);
    void process() override;

    const sLevelInfo& getLevelInfo() const { return m_info; }
    ruk::Bool isFinished() const { return m_finished; }

private:
    void finish();

    sLevelInfo m_info;
    std::vector<iLoading*> m_steps;
    size_t m_current;
    ruk::Bool m_finished;
};
