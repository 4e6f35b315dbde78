#pragma once
#include "ui/views/core/cPicture.h"

// A picture whose alpha, and that of a linked control with all its children, sweeps
// between two bounds: one sweep (a half-wave) takes the flash period; it stops by itself
// after its number of half-waves, or runs until stopped when that is -1.
class cFlashEffect : public ruk::cPicture
{
public:
    // The prototype, loaded from a layout.
    explicit cFlashEffect(ruk::cView* parent);
    // A clone of a loaded prototype, idle, flashing the control with itself.
    cFlashEffect(const cFlashEffect& proto, ruk::cControl* control);
    ~cFlashEffect() override;

    void process() override;
    // "flash_period", "cycles", "min_alpha" and "max_alpha" (0 is taken as 1); hides the view.
    void loadXML(ruk::iXml* xml_doc) override;

    // Nothing when already flashing.
    void start();
    // Alpha 1 on the effect and the linked tree; the view is hidden.
    void stop();

    ruk::Bool isFlashing() const { return m_flashing; }
    void setLinkedControl(ruk::cControl* control) { m_linked = control; }

private:
    void setFlashAlpha(ruk::Float alpha);

    // Not owned.
    ruk::cControl* m_linked;
    ruk::Bool m_flashing;
    ruk::Float m_flash_period;
    ruk::Float m_elapsed;
    ruk::Int m_cycles;
    ruk::Float m_min_alpha;
    ruk::Float m_max_alpha;
    // Alpha per second; its sign flips at each bound.
    ruk::Float m_speed;
};
