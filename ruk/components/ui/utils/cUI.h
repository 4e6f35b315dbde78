#pragma once
#include "ui/views/core/cView.h"
#include <vector>

namespace ruk
{
class cControl;

// Orders the render set: ascending depth, equal depths in the order the controls were made.
struct renderLess
{
    bool operator()(const cControl* a, const cControl* b) const;
};
typedef std::set<cControl*, renderLess> tRenderSet;

// A set of views walked once per frame. While a pass walks it, additions and removals
// wait in pending sets and apply when the pass ends; the last call within a pass wins.
class cPassRegistry
{
public:
    void add(cView* view);
    void remove(cView* view);
    void beginPass() { m_passRunning = true; }
    void endPass();
    Bool isPendingRemoval(cView* view) const { return m_pendingRemovals.count(view) != 0; }
    const tViewSet& getViews() const { return m_views; }

private:
    tViewSet m_views;
    tViewSet m_pendingAdditions;
    tViewSet m_pendingRemovals;
    Bool m_passRunning = false;
};

// The registries through which the UI logic reaches views without walking the tree.
class cUI
{
public:
    static tViewSet& getAllViews();
    static tViewSet& getRoots();
    static tViewSet& getTransparenty();
    static tRenderSet& getRenderSet();

    static const tViewSet& getProcess() { return processRegistry().getViews(); }
    static void addToProcess(cView* view) { processRegistry().add(view); }
    static void removeFromProcess(cView* view) { processRegistry().remove(view); }
    static void beginProcessPass() { processRegistry().beginPass(); }
    static void endProcessPass() { processRegistry().endPass(); }
    static Bool isPendingProcessRemoval(cView* view) { return processRegistry().isPendingRemoval(view); }

    static const tViewSet& getAbsolute() { return absoluteRegistry().getViews(); }
    static void addToAbsolute(cView* view) { absoluteRegistry().add(view); }
    static void removeFromAbsolute(cView* view) { absoluteRegistry().remove(view); }
    static void beginAbsolutePass() { absoluteRegistry().beginPass(); }
    static void endAbsolutePass() { absoluteRegistry().endPass(); }
    static Bool isPendingAbsoluteRemoval(cView* view) { return absoluteRegistry().isPendingRemoval(view); }

    // Calls the function for every effectively visible control of the render set in
    // its order; the others leave the set after the walk.
    static void forEachVisible(void (*function)(cControl*));

    static Bool isAlive(const cView* view) { return getAllViews().count(const_cast<cView*>(view)) != 0; }

private:
    static cPassRegistry& processRegistry();
    static cPassRegistry& absoluteRegistry();
};
}
