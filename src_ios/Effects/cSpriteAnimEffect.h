#pragma once
#include "ui/views/core/cPicture.h"

// A one-shot picture: once started it fades in, holds at full alpha, fades out and then,
// with auto-destroy, discards itself. Owners load a prototype and play clones of it; each
// clone counts its own copy of the times down.
class cSpriteAnimEffect : public ruk::cPicture
{
public:
    explicit cSpriteAnimEffect(ruk::cView* parent);
    // Not started; with the prototype's times as they are now.
    cSpriteAnimEffect(const cSpriteAnimEffect& proto);
    ~cSpriteAnimEffect() override;

    void process() override;
    // The picture, then "Time", "ShowTime" and "HideTime"; a fade-in starts at alpha 0.
    void loadXML(ruk::iXml* xml_doc) override;

    virtual const ruk::Bool& isAutoDestroy() { return m_autoDestroy; }
    virtual void setAutoDestroy(const ruk::Bool& value) { m_autoDestroy = value; }
    virtual const ruk::Bool& isStarted() { return m_started; }
    virtual void setStarted(const ruk::Bool& value) { m_started = value; }

    // Stops, disables and hands the effect to the deferred deletion.
    void destroyMe();

private:
    ruk::Bool m_started;
    ruk::Bool m_autoDestroy;
    ruk::Float m_time;
    ruk::Float m_showTime;
    ruk::Float m_hideTime;
    ruk::Float m_showSpeed;
    ruk::Float m_hideSpeed;
};
