#pragma once
#include "ui/views/core/cControl.h"

namespace ruk
{
// A control that plays its frame animation and runs its per-frame callbacks while it
// is processed; owners may attach callbacks for showing, hiding and each frame.
class cPicture : public cControl
{
public:
    typedef void (*fPictureCallback)(cPicture*);

    explicit cPicture(cView* parent);
    cPicture(const cPicture& other);
    ~cPicture() override;

    Int getKind() override;
    Int getType() override;
    void process() override;
    void loadXML(iXml* xml) override;
    void getDebugInfo(tDebugInfo& info) override;
    void showed() override;
    void hid() override;

    fPictureCallback m_onHid;
    fPictureCallback m_onShowed;
    fPictureCallback m_onProcess;
};
}
