#pragma once
#include "ui/views/core/cView.h"
#include <map>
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

// Views by their serial: a walk takes them in the order they were made, the same on every
// build and heap. An order by address would let one view's work reach another within the
// same frame or only on the next, as the allocator placed them. The serial is kept in the
// key, so a view deleted during a pass is never read.
typedef std::map<ULong, cView*> tViewsBySerial;

// A set of views walked once per frame. While a pass walks it, additions and removals
// wait in pending sets and apply when the pass ends; the last call within a pass wins.
class cPassRegistry
{
public:
    void add(cView* view);
    void remove(cView* view);
    void beginPass() { m_passRunning = true; }
    void endPass();
    Bool isPendingRemoval(ULong serial) const { return m_pendingRemovals.count(serial) != 0; }
    const tViewsBySerial& getViews() const { return m_views; }

private:
    tViewsBySerial m_views;
    tViewsBySerial m_pendingAdditions;
    tViewsBySerial m_pendingRemovals;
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

    static const tViewsBySerial& getProcess() { return processRegistry().getViews(); }
    static void addToProcess(cView* view) { processRegistry().add(view); }
    static void removeFromProcess(cView* view) { processRegistry().remove(view); }
    static void beginProcessPass() { processRegistry().beginPass(); }
    static void endProcessPass() { processRegistry().endPass(); }
    static Bool isPendingProcessRemoval(ULong serial) { return processRegistry().isPendingRemoval(serial); }

    static const tViewsBySerial& getAbsolute() { return absoluteRegistry().getViews(); }
    static void addToAbsolute(cView* view) { absoluteRegistry().add(view); }
    static void removeFromAbsolute(cView* view) { absoluteRegistry().remove(view); }
    static void beginAbsolutePass() { absoluteRegistry().beginPass(); }
    static void endAbsolutePass() { absoluteRegistry().endPass(); }
    static Bool isPendingAbsoluteRemoval(ULong serial) { return absoluteRegistry().isPendingRemoval(serial); }

    // Calls the function for every effectively visible control of the render set in
    // its order; the others leave the set after the walk.
    static void forEachVisible(void (*function)(cControl*));

    static Bool isAlive(const cView* view) { return getAllViews().count(const_cast<cView*>(view)) != 0; }

private:
    static cPassRegistry& processRegistry();
    static cPassRegistry& absoluteRegistry();
};
}
