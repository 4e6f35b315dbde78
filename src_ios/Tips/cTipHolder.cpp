/*
 * Keeps a tip under a button and discards itself through the scavenger once its last child leaves.
 */
#include "Tips/cTipHolder.h"
#include "Tips/cToolTip.h"
#include "core/callStack.h"
#include "ui/utils/uiScavenger.h"

using namespace ruk;

cTipHolder::cTipHolder(cView* anchor) : cView(anchor), m_dying(false)
{
    show();
    enable();
}

cTipHolder::~cTipHolder()
{
    // Set first, since each setHiding below leads back into removeChild, which must not discard a
    // holder already being deleted.
    m_dying = true;
    // Hiding a tip takes it out of the holder.
    const tViewSet held = m_children;
    for (cView* child : held)
        if (cToolTip* tip = dynamic_cast<cToolTip*>(child))
            tip->setHiding();
}

void cTipHolder::removeChild(cView* child)
{
    RUK_TRY
    cView::removeChild(child);
    if (m_children.empty() && !m_dying && !cScavenger::isInGarbage(this))
        cScavenger::discard(this);
    RUK_CATCH("void cTipHolder::removeChild( cView* child )")
}
