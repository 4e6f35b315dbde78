#pragma once
#include "core/iXml.h"

namespace ruk
{
// Loads view from the child element of that name, when both exist.
template <class tView>
void loadChild(iXml* xml, const char* name, tView* view)
{
    iXml* child = nullptr;
    if (view && xml->getChild(name, child))
        view->loadXML(child);
}
}
