/*
 * Rebuilds the text from nothing on each build, walking depth first from the roots of the
 * interface.
 */
#include "ui/utils/cUIDebugInfoBuilder.h"
#include "ui/utils/cUI.h"

namespace ruk
{
String cUIDebugInfoBuilder::getName()
{
    static const String name = "views_snapshot";
    return name;
}

void cUIDebugInfoBuilder::build()
{
    m_visited.clear();
    m_text.str(String());
    // Copies: a debug string must not be able to disturb the walk.
    const tViewSet roots = cUI::getRoots();
    for (cView* root : roots)
        write(root, 0);
}

void cUIDebugInfoBuilder::write(cView* view, UInt depth)
{
    // A view met again is skipped with its children, so even a cycle of views ends the recursion.
    if (!m_visited.insert(view).second)
        return;
    m_text << String(depth, '\t') << "|-" << view->getDebugString() << "\n";
    const tViewSet children = view->m_children;
    for (cView* child : children)
        write(child, depth + 1);
}
}
