#pragma once
#include "core/rukTypes.h"

namespace ruk
{
// A subsystem's description of its current state, written by the snapshot manager.
class iDebugInfoBuilderInterface
{
public:
    // Also the base name of the snapshot file.
    virtual String getName() = 0;
    // Rebuilds the description from the current state.
    virtual void build() = 0;
    // The text of the last build.
    virtual String getText() = 0;
    virtual ~iDebugInfoBuilderInterface() {}
};
}
