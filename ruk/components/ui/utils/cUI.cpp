/*
 * Holds the shared view sets and the two pass registries, each made on first use inside its
 * accessor. A registry changes its map directly between passes and collects changes during one,
 * until endPass() applies them.
 */
#include "ui/utils/cUI.h"
#include "ui/views/core/cControl.h"

namespace ruk
{
bool renderLess::operator()(const cControl* a, const cControl* b) const
{
    if (a->getDeep() != b->getDeep())
        return a->getDeep() < b->getDeep();
    // Without the serial, std::set would take two controls of equal depth for duplicates and drop
    // one.
    return a->getSerial() < b->getSerial();
}

void cPassRegistry::add(cView* view)
{
    const ULong serial = view->getSerial();
    if (m_passRunning)
    {
        // Cancels an earlier removal from the same pass, so the last call wins.
        m_pendingRemovals.erase(serial);
        m_pendingAdditions.emplace(serial, view);
    }
    else
        m_views.emplace(serial, view);
}

void cPassRegistry::remove(cView* view)
{
    const ULong serial = view->getSerial();
    if (m_passRunning)
    {
        m_pendingAdditions.erase(serial);
        m_pendingRemovals.emplace(serial, view);
    }
    else
        m_views.erase(serial);
}

void cPassRegistry::endPass()
{
    // insert() leaves views already present untouched, so adding one twice is harmless.
    m_views.insert(m_pendingAdditions.begin(), m_pendingAdditions.end());
    for (const auto& entry : m_pendingRemovals)
        m_views.erase(entry.first);
    m_pendingAdditions.clear();
    m_pendingRemovals.clear();
    m_passRunning = false;
}

tViewSet& cUI::getAllViews()
{
    static tViewSet views;
    return views;
}

tViewSet& cUI::getRoots()
{
    static tViewSet views;
    return views;
}

tViewSet& cUI::getTransparenty()
{
    static tViewSet views;
    return views;
}

tRenderSet& cUI::getRenderSet()
{
    static tRenderSet controls;
    return controls;
}

cPassRegistry& cUI::processRegistry()
{
    static cPassRegistry registry;
    return registry;
}

cPassRegistry& cUI::absoluteRegistry()
{
    static cPassRegistry registry;
    return registry;
}

void cUI::forEachVisible(void (*function)(cControl*))
{
    static std::vector<cControl*> invisible;
    tRenderSet& controls = getRenderSet();
    for (cControl* control : controls)
    {
        if (control && control->isVisible())
            function(control);
        else
            invisible.push_back(control);
    }
    // Erasing waits until the walk is over, because it would invalidate the loop's iterator.
    for (cControl* control : invisible)
        controls.erase(control);
    invisible.clear();
}
}
