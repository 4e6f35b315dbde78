#pragma once
#include "ui/views/core/cControl.h"

namespace ruk
{
class cTextLine;
}

// Swells a text line once: its Multiplier follows half a sine wave over the period, up
// to (1 + amp) times its base, and returns to the base. The pulse waits while the line is
// not fully opaque. Draws nothing itself.
class cScaleEffect : public ruk::cControl
{
public:
    // The base multiplier is the object's present one.
    cScaleEffect(ruk::cView* parent, ruk::cTextLine* object);
    ~cScaleEffect() override;

    void process() override;
    // "amp" and "flash_period"; hides the view.
    void loadXML(ruk::iXml* xml_doc) override;

    // Takes the object's present Multiplier as the base again.
    void init();
    // Nothing when already running.
    void start();
    // The object returns to its base multiplier.
    void stop();

    ruk::Bool isRunning() const { return m_running; }

private:
    // Not owned.
    ruk::cTextLine* m_object;
    ruk::Bool m_running;
    ruk::Float m_flash_period;
    ruk::Float m_amp;
    ruk::Float m_elapsed;
    ruk::Float m_baseMultiplier;
};
