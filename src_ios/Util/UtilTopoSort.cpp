// Depth-first topological sort of a draw layer along the units' edges.
#include "Units/cUnit.h"
#include "Util/Util.h"
#include "core/callStack.h"
#include <vector>

using namespace ruk;

namespace
{
// The search itself, on plain pointers: the layer holds every unit it reaches, and a
// handle per edge would cost two atomic operations each. finished collects the units in
// the order they are done.
Bool visit(cUnit* v, std::vector<cUnit*>& finished)
{
    if (v->m_sort_mark == 1)
        return true;
    if (v->m_sort_mark == 2)
        return false;
    v->m_sort_mark = 1;
    for (const cUnitView::sEdge& edge : v->m_edges)
        if (visit(edge.unit, finished))
            return true;
    finished.push_back(v);
    v->m_sort_mark = 2;
    return false;
}

// Kept between sorts so that a sort allocates nothing once it has grown.
std::vector<cUnit*>& finishedBuffer()
{
    static std::vector<cUnit*> buffer;
    return buffer;
}
}

Bool topological_sort(tUnitsPtrList& node_list)
{
    RUK_TRY
    std::vector<cUnit*>& finished = finishedBuffer();
    finished.clear();
    for (const cUnitPtr& v : node_list)
        if (visit(v.get(), finished))
        {
            finished.clear();
            return false;
        }
    // Finished last, drawn first: every unit comes before the units in front of it.
    Int index = 0;
    for (auto v = finished.rbegin(); v != finished.rend(); ++v)
        (*v)->m_sort_index = index++;
    finished.clear();
    return true;
    RUK_CATCH("ruk::Bool topological_sort( tUnitsPtrList& node_list )")
}

Bool dfs(cUnitPtr v, tUnitsPtrList& nodes_stack)
{
    RUK_TRY
    std::vector<cUnit*> finished;
    const Bool cycle = visit(v.get(), finished);
    for (cUnit* unit : finished)
        nodes_stack.push_front(unit->getUnit());
    return cycle;
    RUK_CATCH("ruk::Bool dfs( cUnitPtr v, tUnitsPtrList& nodes_stack )")
}
