// Depth-first topological sort of a draw layer along the units' edges.
#include "Units/cUnit.h"
#include "Util.h"
#include "core/callStack.h"

using namespace ruk;

Bool topological_sort(tUnitsPtrList& node_list)
{
    RUK_TRY
    tUnitsPtrList nodes_stack;
    for (const cUnitPtr& v : node_list)
        if (dfs(v, nodes_stack))
            return false;
    Int index = 0;
    for (const cUnitPtr& v : nodes_stack)
        v->m_sort_index = index++;
    return true;
    RUK_CATCH("ruk::Bool topological_sort( tUnitsPtrList& node_list )")
}

Bool dfs(cUnitPtr v, tUnitsPtrList& nodes_stack)
{
    RUK_TRY
    if (v->m_sort_mark == 1)
        return true;
    if (v->m_sort_mark == 2)
        return false;
    v->m_sort_mark = 1;
    for (const cUnitWPtr& edge : v->m_edges)
        if (cUnitPtr w = edge.lock())
            if (dfs(w, nodes_stack))
                return true;
    // Finished last, drawn first: every unit comes before the units in front of it.
    nodes_stack.push_front(v);
    v->m_sort_mark = 2;
    return false;
    RUK_CATCH("ruk::Bool dfs( cUnitPtr v, tUnitsPtrList& nodes_stack )")
}
