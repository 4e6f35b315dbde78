#pragma once
#include "ui/views/core/cPicture.h"

namespace ruk
{
// A picture of which only the fraction current ÷ max shows: the rest is cut away from
// one side, in the quad and in its texture coordinates alike, so the part that shows
// keeps its texels. An optional lid picture rides on the moving edge. Owners write
// m_max_value and m_current_value and then call progressChanged.
class cProgressFloat : public cPicture
{
public:
    // The edge that moves as the value changes; the opposite edge stays.
    enum eSide
    {
        SIDE_LEFT = 0,
        SIDE_RIGHT = 1,
        SIDE_TOP = 2,
        SIDE_BOTTOM = 3
    };

    explicit cProgressFloat(cView* parent);
    cProgressFloat(const cProgressFloat& other);

    Int getType() override;
    void loadXML(iXml* xml_doc) override;
    void getDebugInfo(tDebugInfo& info) override;
    void makeTransform() override;

    virtual UInt& getSide() { return m_side; }
    // Takes effect at the next progressChanged.
    virtual void setSide(const UInt& side) { m_side = side; }

    // Rebuilds the quad at once and moves, shows or hides the lid.
    void progressChanged();
    cPicture* getLid() const { return m_lid; }

    Float m_max_value;
    Float m_current_value;

protected:
    UInt m_side;
    cPicture* m_lid;
};
}
