#pragma once
#include "UI/Hud/cIconTextExt.h"
#include "Util/cZoomObj.h"

// A change of a unit parameter shown at a field point, in an icon text's ok or bad look:
// after its delay it appears at full alpha with its icon, rises along its direction,
// fades out and discards itself. Texts started together with growing delays show one
// after another. Built as a cZoomObjT<cFlyingIconTextExt> whose model position the
// caller has stored: the flight moves that model position.
class cFlyingIconTextExt : public cIconTextExt
{
public:
    explicit cFlyingIconTextExt(ruk::cView* parent);

    void process() override;
    // The icon text's attributes, then "fly_up_dir" and "fly_up_time".
    void loadXML(ruk::iXml* xml_doc) override;

    // Loads the layout xml_file and starts the wait of delay seconds at the screen point.
    void start(const ruk::Vector2& src_pos, const ruk::UTFString& txt, ruk::Float delay, const ruk::String& xml_file);

private:
    enum ePhase
    {
        PHASE_IDLE,
        PHASE_WAITING,
        PHASE_FLYING,
        PHASE_DONE
    };

    ruk::Vector2 m_fly_up_dir;
    // Counted down during the flight.
    ruk::Float m_fly_up_time;
    // Model units per second.
    ruk::Vector2 m_speed;
    // Alpha per second.
    ruk::Float m_fadeSpeed;
    // Counted down before the flight.
    ruk::Float m_delay;
    // The icon's position relative to the text, unzoomed, measured at start.
    ruk::Vector2 m_flightIconOffset;
    ePhase m_phase;
};
