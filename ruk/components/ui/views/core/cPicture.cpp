/*
 * Runs a picture's frame: the owner's callback first, then the animation step if it is playing,
 * then the remaining callbacks and the base class. Showing and hiding go through the base class
 * before the owner is told, so its callback sees the finished change.
 */
#include "ui/views/core/cPicture.h"
#include "core/callStack.h"
#include "utils/iTime.h"

namespace ruk
{
cPicture::cPicture(cView* parent) : cControl(parent), m_onHid(nullptr), m_onShowed(nullptr), m_onProcess(nullptr) {}

cPicture::cPicture(const cPicture& other)
    : cControl(other), m_onHid(other.m_onHid), m_onShowed(other.m_onShowed), m_onProcess(other.m_onProcess)
{
}

cPicture::~cPicture() {}

Int cPicture::getKind() { return 2; }

Int cPicture::getType() { return VIEW_TYPE_PICTURE; }

void cPicture::process()
{
    // Called before the animation step, so a callback that stops playback holds the position in
    // this same frame.
    if (m_onProcess)
        m_onProcess(this);
    if (getPlayAnimation())
        rollAnimation(iTime::getSingletonPtr()->getLastFrameTime());
    runProcessCallbacks();
    cControl::process();
}

void cPicture::loadXML(iXml* xml)
{
    RUK_TRY
    cControl::loadXML(xml);
    RUK_CATCH("void cPicture::loadXML(iXML* xml_doc)")
}

void cPicture::getDebugInfo(tDebugInfo& info)
{
    cControl::getDebugInfo(info);
    info["Type"] = "16";
}

void cPicture::showed()
{
    cControl::showed();
    if (m_onShowed)
        m_onShowed(this);
}

void cPicture::hid()
{
    cControl::hid();
    if (m_onHid)
        m_onHid(this);
}
}
