#pragma once
#include "ui/views/core/cView.h"
#include <vector>

namespace ruk
{
class cControl;
}

// Runs the fades of the warning texts side by side on the engine clock: each text waits
// its showing time at full alpha, then its alpha falls from 1 to 0 on a sine ease-out.
// When the last running fade has ended it calls its finish callback. A parentless view,
// absolutely enabled, for its per-frame step only.
class cWarningFades : public ruk::cView
{
public:
    typedef void (*tFinished)(void*);

    cWarningFades(tFinished finished, void* data);

    void absoluteProcess() override;
    void add(ruk::cControl* text, ruk::Float delay, ruk::Float fadeTime);
    // Drops every fade; the texts stay as they are.
    void clear() { m_fades.clear(); }
    ruk::Bool isRunning() const;

private:
    struct sFade
    {
        ruk::cControl* text;
        ruk::Float delay;
        ruk::Float time;
        ruk::Float elapsed;
        ruk::Bool done;
    };
    std::vector<sFade> m_fades;
    tFinished m_finished;
    void* m_data;
};
