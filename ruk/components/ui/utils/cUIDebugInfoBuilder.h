#pragma once
#include "debug/iDebugInfoBuilderInterface.h"
#include "ui/views/core/cView.h"
#include <sstream>

namespace ruk
{
// The views snapshot: the whole tree of views, one line per view, indented by one tab
// per level below its root, each line "|-" and the view's debug string.
class cUIDebugInfoBuilder : public iDebugInfoBuilderInterface
{
public:
    String getName() override;
    void build() override;
    String getText() override { return m_text.str(); }

private:
    void write(cView* view, UInt depth);

    std::ostringstream m_text;
    // The views written by the current build; a view reached twice is written once.
    tViewSet m_visited;
};
}
