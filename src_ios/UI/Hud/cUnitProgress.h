#pragma once
#include "Util/cZoomObj.h"
#include "ui/views/core/cPicture.h"
#include "ui/views/widgets/cProgressFloat.h"

// The small bar over a unit: the engine's linear bar with a background picture, the
// substrate, drawn under it with the bar's alpha, mirroring and angle. The value is in
// the units of the maximum, not a fraction. Field bars are copies of a prototype.
class cUnitProgress : public ruk::cProgressFloat
{
public:
    // The substrate is an empty picture under the bar, outside the zoom registry.
    explicit cUnitProgress(ruk::cView* parent);
    // Copies the bar and its substrate; the copied substrate stays out of the zoom registry.
    cUnitProgress(const cUnitProgress& _inst);
    // The substrate leaves the zoom registry with its own destruction, among the children.
    ~cUnitProgress() override;

    // The bar's attributes, then the child "Substrate", an ordinary picture.
    void loadXML(ruk::iXml* xml_doc) override;
    void setInverceX(const ruk::Bool& _flag) override;
    void setAlpha(const ruk::Float& v) override;
    void setAngle(const ruk::Float& angle) override;

    // Lowers the current value to a smaller maximum.
    virtual void setMaxValue(ruk::Float _val);
    // Never above the maximum; a value below 0 shows an empty bar and reads 0 afterwards.
    virtual void setCurrent(ruk::Float _val);
    virtual ruk::Float getCurrent() const;

    // With the configuration's zoom switch on, the substrate's size follows the zoom
    // from now on; its place follows the bar. Called once the bar stands where it belongs.
    void useZoom();

    cZoomObjT<ruk::cPicture>* getSubstrate() const { return m_substrate; }

protected:
    // A child of the bar.
    cZoomObjT<ruk::cPicture>* m_substrate;
};
