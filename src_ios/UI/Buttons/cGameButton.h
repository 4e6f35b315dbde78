#pragma once
#include "UI/Buttons/cButtonT.h"
#include "UI/Buttons/iClickShape.h"
#include "Util/cZoomObj.h"

// The button parts of unit view states: an animated button with the "Active" switch and
// no look of its own for it; it lives on the field as a cZoomObjT<cGameButton>. Given a
// shape, it takes the pointer only where its rectangle and the shape both do: a click
// elsewhere in the rectangle goes on to what lies under it.
class cGameButton : public cButtonT<ruk::cAnimButton>
{
public:
    explicit cGameButton(ruk::cView* parent) : cButtonT<ruk::cAnimButton>(parent) {}

    ruk::Bool pointInRect(const ruk::Vector2& point) override
    {
        return cButtonT<ruk::cAnimButton>::pointInRect(point) && (!m_shape || m_shape->takesPointAt(point));
    }
    // The shape lives at least as long as the button.
    void setShape(const iClickShape* shape) { m_shape = shape; }

private:
    const iClickShape* m_shape = nullptr;
};
