#pragma once
#include "core/rukTypes.h"
#include <OgreCommon.h>
#include <algorithm>
#include <array>

namespace ruk
{
// A few rectangles that together cover every change of a frame. Changes far apart (two
// swaying plants at either side of a menu) stay two small parts rather than one large
// rectangle around both; rectangles that meet become one. Past the capacity a new one
// joins the rectangle it enlarges least. Fixed size: filling it allocates nothing.
template <typename T> class cChangedAreas
{
public:
    typedef Ogre::TRect<T> tRect;
    static const size_t MOST_AREAS = 4;

    Bool empty() const { return m_count == 0; }
    size_t size() const { return m_count; }
    const tRect& operator[](size_t index) const { return m_areas[index]; }
    void clear() { m_count = 0; }

    void add(tRect area)
    {
        // Every rectangle the new one meets joins it, until it meets none.
        for (size_t i = 0; i < m_count;)
        {
            if (meet(m_areas[i], area))
            {
                area = joined(m_areas[i], area);
                remove(i);
                i = 0;
            }
            else
                ++i;
        }
        if (m_count < MOST_AREAS)
        {
            m_areas[m_count++] = area;
            return;
        }
        size_t cheapest = 0;
        for (size_t i = 1; i < m_count; ++i)
            if (growth(m_areas[i], area) < growth(m_areas[cheapest], area))
                cheapest = i;
        const tRect both = joined(m_areas[cheapest], area);
        remove(cheapest);
        add(both);
    }

    // The sum of the rectangles' areas.
    double totalArea() const
    {
        double total = 0;
        for (size_t i = 0; i < m_count; ++i)
            total += areaOf(m_areas[i]);
        return total;
    }

private:
    // Touching edges count: the two would be drawn as one part anyway.
    static Bool meet(const tRect& a, const tRect& b)
    {
        return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
    }
    static tRect joined(const tRect& a, const tRect& b)
    {
        return tRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                     std::max(a.bottom, b.bottom));
    }
    static double areaOf(const tRect& r) { return double(r.right - r.left) * double(r.bottom - r.top); }
    static double growth(const tRect& a, const tRect& b) { return areaOf(joined(a, b)) - areaOf(a); }
    void remove(size_t index) { m_areas[index] = m_areas[--m_count]; }

    std::array<tRect, MOST_AREAS> m_areas;
    size_t m_count = 0;
};
}
