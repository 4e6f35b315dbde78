#pragma once
// Field views that follow the level's zoom and pan. Each one keeps an unscaled model
// position and size; zoom() places it at model position × scale + offset with model
// size × scale. The scale, the offset, the switch and the registry of every live field
// view are one process-wide set of statics. While the switch is off nothing moves.
#include "core/rukTypes.h"
#include "ui/views/core/cControl.h"
#include "ui/views/widgets/cPyroEffect.h"
#include "utils/cRect.h"
#include <set>
#include <type_traits>

namespace ruk
{
class cPicture;
class iXml;
}

class cZoomObj
{
public:
    // Ordered by address; walks go from the lowest to the highest.
    typedef std::set<cZoomObj*> tObjects;

    cZoomObj() : m_stored(false) {}
    // A copy is captured afresh.
    cZoomObj(const cZoomObj&) : m_stored(false) {}
    cZoomObj& operator=(const cZoomObj&) = delete;
    virtual ~cZoomObj() {}

    // Takes the model values from the view as it stands; the base only marks it done.
    virtual void storeModelPos() { m_stored = true; }
    // Re-applies the transform; the base has nothing to place.
    virtual void zoom() {}

    ruk::Bool isStored() const { return m_stored; }

    // Captures every registered object not captured yet.
    static void storeAllModelPos();
    // Re-places every registered object, when the switch is on.
    static void zoomAll();
    // The new scale keeps the field point under the screen point center where it is;
    // every object is re-placed at once. A scale of 0 or less is refused.
    static void setScale(const ruk::Vector2& center, const ruk::Float& scale);
    // Shifts the field by delta at once, or by delta × scroll sensitivity for a drag
    // step; every object is re-placed at once.
    static void scroll(const ruk::Vector2& delta, ruk::Bool immediate);
    // "speeding_time", "braking_time" and "scroll_sensitivity"; absent ones stay.
    static void loadScrollParams(ruk::iXml* node);
    // The field's extent in model coordinates, which the screen shows whole at scale 1:
    // from now on every scale and scroll keeps the field over the whole screen. Until it
    // is set, and after clearField, the offset is free.
    static void setField(const ruk::Vector2& top_left, const ruk::Vector2& bottom_right);
    static void clearField();
    // The screen point of a model point, each coordinate rounded half up.
    static ruk::Vector2 modelToScreen(const ruk::Vector2& model);

    static ruk::Bool s_enabled;
    static ruk::Float s_scale;
    static ruk::Vector2 s_offset;
    static tObjects s_objects;
    static ruk::Float s_scrollSensitivity;
    static ruk::Float s_speedingTime;
    static ruk::Float s_brakingTime;

protected:
    // Moves s_offset back within the field's bounds, when a field is set.
    static void keepFieldOnScreen();

    static ruk::Vector2 s_fieldTopLeft;
    static ruk::Vector2 s_fieldBottomRight;

    ruk::Bool m_stored;
};

// Whether two rectangles overlap, their edges first truncated to whole numbers;
// rectangles that only touch overlap.
ruk::Bool rectsIntersect(const ruk::cRect& a, const ruk::cRect& b);

// How a field view takes the transform: a control, a particle effect (its size is its
// particle scale), or a unit view, which is no control and is placed through its
// position and size fields (m_position, m_size) and its setPosition.
enum eZoomKind
{
    ZOOM_CONTROL,
    ZOOM_PARTICLE,
    ZOOM_UNIT
};

template <class T>
struct sZoomKindOf
{
    static const eZoomKind value = std::is_base_of<ruk::cPyroEffect, T>::value ? ZOOM_PARTICLE
                                   : std::is_base_of<ruk::cControl, T>::value  ? ZOOM_CONTROL
                                                                               : ZOOM_UNIT;
};

// The view class T as a field view: registered from construction to destruction.
template <class T>
class cZoomObjT : public cZoomObj, public T
{
public:
    typedef std::integral_constant<eZoomKind, sZoomKindOf<T>::value> tKind;

    explicit cZoomObjT(ruk::cView* parent) : T(parent) { init(); }
    // Unit views are built without a parent.
    cZoomObjT() : T() { init(); }
    // Keeps the prototype's model values and keep flags; the copy is captured afresh.
    cZoomObjT(const cZoomObjT& proto)
        : cZoomObj(proto), T(proto), m_modelPos(proto.m_modelPos), m_modelSize(proto.m_modelSize),
          m_alignedPos(proto.m_alignedPos), m_keepPosition(proto.m_keepPosition), m_keepSize(proto.m_keepSize)
    {
        s_objects.insert(this);
    }
    ~cZoomObjT() override { s_objects.erase(this); }

    void storeModelPos() override { store(tKind()); }
    void zoom() override
    {
        if (s_enabled)
            place(tKind());
    }

    // Before the first capture the position is taken as it is, unscaled; afterwards it
    // is the new model position.
    void setModelPos(const ruk::Vector2& pos)
    {
        if (!m_stored)
        {
            T::setPosition(pos);
            return;
        }
        m_modelPos = pos;
        T::setPosition(pos * s_scale + s_offset);
    }
    const ruk::Vector2& getModelPos() const { return m_modelPos; }
    const ruk::Vector2& getModelSize() const { return m_modelSize; }

protected:
    ruk::Vector2 m_modelPos;
    ruk::Vector2 m_modelSize;
    // A screen-aligned control's own position, captured with m_modelPos.
    ruk::Vector2 m_alignedPos;

public:
    // Set by the owner: zoom() leaves the position or the size alone.
    ruk::Bool m_keepPosition;
    ruk::Bool m_keepSize;

private:
    typedef std::integral_constant<eZoomKind, ZOOM_CONTROL> tControl;
    typedef std::integral_constant<eZoomKind, ZOOM_PARTICLE> tParticle;
    typedef std::integral_constant<eZoomKind, ZOOM_UNIT> tUnit;

    void init()
    {
        m_modelPos = m_modelSize = m_alignedPos = ruk::Vector2::ZERO;
        m_keepPosition = m_keepSize = false;
        s_objects.insert(this);
    }

    ruk::Bool isAligned() { return T::getScreenAlign().flags != 0; }

    void storePosition()
    {
        m_stored = true;
        if (isAligned())
        {
            m_alignedPos = T::getPosition();
            m_modelPos = T::getScreenPosition();
        }
        else
            m_modelPos = T::getPosition();
    }
    void store(tControl)
    {
        storePosition();
        m_modelSize = T::getSize();
    }
    void store(tParticle)
    {
        storePosition();
        m_modelSize = T::getSize();
    }
    void store(tUnit)
    {
        m_stored = true;
        m_modelPos = T::m_position;
        m_modelSize = T::m_size;
    }

    ruk::Vector2 scaledPosition() const { return m_modelPos * s_scale + s_offset; }

    void place(tControl)
    {
        if (!m_keepSize)
            T::setSize(m_modelSize * s_scale);
        if (m_keepPosition)
            return;
        if (isAligned())
            T::setPosition(scaledPosition() + (m_alignedPos - m_modelPos));
        else
            T::m_position = scaledPosition();
        T::markChanged();
    }
    void place(tParticle)
    {
        if (!m_keepSize)
            T::setScale((m_modelSize * s_scale).x);
        if (m_keepPosition)
            return;
        T::setPosition(isAligned() ? scaledPosition() + (m_alignedPos - m_modelPos) : scaledPosition());
        T::markChanged();
    }
    void place(tUnit)
    {
        if (!m_keepSize)
            T::m_size = m_modelSize * s_scale;
        if (!m_keepPosition)
            T::m_position = scaledPosition();
    }
};

// A particle effect on the field is built without its effect file; its own layout names it.
template <>
inline cZoomObjT<ruk::cPyroEffect>::cZoomObjT(ruk::cView* parent) : ruk::cPyroEffect(parent, ruk::String())
{
    init();
}

// Moves a view that may have been built as a field view: its model position once captured,
// otherwise its screen position.
template <class T>
void moveFieldView(T* view, const ruk::Vector2& delta)
{
    auto* field = dynamic_cast<cZoomObjT<T>*>(view);
    if (field && field->isStored())
        field->setModelPos(field->getModelPos() + delta);
    else
        view->setPosition(view->getPosition() + delta);
}

// Lets a picture that its owner places follow the zoom: back in the registry, sized by the
// zoom at once and from now on, never moved by it. Returns false and does nothing while
// the configuration's "use_zoom" switch is off.
ruk::Bool scaleWithZoom(cZoomObjT<ruk::cPicture>* picture);
