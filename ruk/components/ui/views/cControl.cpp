/*
 * Keeps a control's membership of the shared render set in step with its visibility and marks it
 * changed when a setter alters what is drawn. Showing inserts it, hiding and destruction take it
 * out, and a depth change takes it out and puts it back.
 */
#include "ui/views/cControl.h"
#include "core/callStack.h"
#include "ui/utils/cUI.h"
#include <algorithm>

namespace ruk
{
cControl::cControl(cView* parent)
    : cView(parent), m_screenGeneration(0), m_changed(true), m_doubleAnimRender(false), m_multiSprites(false),
      m_color(1, 1, 1, 1), m_deep(0)
{
    m_alpha = 1;
}

cControl::~cControl()
{
    // In a destructor this runs cControl's own hid, not an override in a derived class.
    hid();
    cUI::getRenderSet().erase(this);
}

Int cControl::getKind() { return 1; }

Int cControl::getType() { return VIEW_TYPE_CONTROL; }

void cControl::showed()
{
    cUI::getRenderSet().insert(this);
    cView::showed();
}

void cControl::hid()
{
    cUI::getRenderSet().erase(this);
    cView::hid();
}

void cControl::parentTransparenty()
{
    markChanged();
    cView::parentTransparenty();
}

void cControl::setDoubleAnimRender(const Bool& value)
{
    if (m_doubleAnimRender != value)
        markChanged();
    m_doubleAnimRender = value;
}

void cControl::setColor(const Ogre::ColourValue& color)
{
    if (m_color != color)
        markChanged();
    m_color = color;
}

void cControl::setMultiSprites(Bool value)
{
    if (m_multiSprites != value)
        markChanged();
    m_multiSprites = value;
}

void cControl::setDeep(const Float& v)
{
    RUK_TRY
    const Float delta = v - m_deep;
    // Child controls move by the same difference, so their distance to this one stays: going from
    // 2 to 5 takes a child at 3 to 6.
    for (cView* child : m_children)
    {
        cControl* control = dynamic_cast<cControl*>(child);
        if (!control)
            continue;
        control->setDeep(control->getDeep() + delta);
        control->markChanged();
    }
    tRenderSet& controls = cUI::getRenderSet();
    // The set is kept in depth order, so the control must leave it under the old depth and return
    // under the new one.
    if (isVisible() && controls.erase(this))
    {
        m_deep = v;
        controls.insert(this);
    }
    m_deep = v;
    markChanged();
    RUK_CATCH("void cControl::setDeep(const Float& v)")
}

Float cControl::getAlpha() { return m_color.a; }

void cControl::setAlpha(const Float& v)
{
    RUK_TRY
    m_color.a = std::min(std::max(0.0f, v), 1.0f);
    markChanged();
    RUK_CATCH("void cControl::setAlpha(const Float &v, int Bool)")
}

Bool cControl::isInRenderSet() const { return cUI::getRenderSet().count(const_cast<cControl*>(this)) != 0; }
}
