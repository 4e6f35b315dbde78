#pragma once
#include "Units/cUnitType.h"
#include "core/rukTypes.h"

// The cells a unit type covers around an anchor cell: a unit of odd size is centred on
// the anchor, one of even size reaches one cell further toward +x or +y. Sizes are taken
// as whole cells; a size below 1 covers nothing.
struct sFootprint
{
    ruk::Int x0;
    ruk::Int y0;
    ruk::Int w;
    ruk::Int h;

    sFootprint(const cUnitType& ut, const ruk::Vector2& anchor)
        : x0(static_cast<ruk::Int>(anchor.x) - static_cast<ruk::Int>((ut.m_size.x - 1) * 0.5f)),
          y0(static_cast<ruk::Int>(anchor.y) - static_cast<ruk::Int>((ut.m_size.y - 1) * 0.5f)),
          w(static_cast<ruk::Int>(ut.m_size.x)), h(static_cast<ruk::Int>(ut.m_size.y))
    {
    }
    ruk::Bool isEmpty() const { return w < 1 || h < 1; }
    ruk::Vector2 topLeft() const { return ruk::Vector2(ruk::Float(x0), ruk::Float(y0)); }
    ruk::Vector2 bottomRight() const { return ruk::Vector2(ruk::Float(x0 + w - 1), ruk::Float(y0 + h - 1)); }
    // Calls visit(cell) column by column, x upward and y upward within a column, until
    // visit returns false; true when every cell was visited.
    template <class Visit>
    ruk::Bool forEach(Visit visit) const
    {
        for (ruk::Int x = x0; x < x0 + w; ++x)
            for (ruk::Int y = y0; y < y0 + h; ++y)
                if (!visit(ruk::Vector2(ruk::Float(x), ruk::Float(y))))
                    return false;
        return true;
    }
};
